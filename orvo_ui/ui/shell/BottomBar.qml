import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// The last row of the window: "Zurück" at the left and, on the two pages whose edits are saved explicitly,
// the save button at the right. Each button first takes the keyboard focus from a field being typed into, so
// the field commits its text before the callback runs.
Item {
    id: root

    implicitHeight: row.implicitHeight
    implicitWidth: row.implicitWidth

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: Metrics.space_s

        TouchButton {
            objectName: "backButton"
            text: "Zurück"
            Layout.fillWidth: false
            Layout.minimumWidth: 220 * Metrics.scale
            Layout.preferredWidth: 220 * Metrics.scale
            Layout.maximumWidth: 220 * Metrics.scale
            onClicked: {
                root.forceActiveFocus();
                Navigation.back();
            }
        }

        Item {
            Layout.fillWidth: true
        }

        TouchButton {
            objectName: "saveProgramButton"
            visible: Navigation.current_page === AppPage.ProgramEdit
            text: "Speichern"
            primary: true
            Layout.fillWidth: false
            Layout.minimumWidth: 260 * Metrics.scale
            Layout.preferredWidth: 260 * Metrics.scale
            Layout.maximumWidth: 260 * Metrics.scale
            onClicked: {
                root.forceActiveFocus();
                ProgramEditor.save();
            }
        }

        TouchButton {
            objectName: "saveSettingsButton"
            visible: Navigation.current_page === AppPage.Settings
            text: "Einstellungen speichern"
            primary: true
            Layout.fillWidth: false
            Layout.minimumWidth: 320 * Metrics.scale
            Layout.preferredWidth: 320 * Metrics.scale
            Layout.maximumWidth: 320 * Metrics.scale
            onClicked: {
                root.forceActiveFocus();
                SettingsView.save();
            }
        }
    }
}
