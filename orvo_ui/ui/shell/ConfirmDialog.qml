import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// A modal confirmation over the dialog's whole area: the modal panel with a title, a message, "Abbrechen" and
// a confirm button. It never hides itself; its user removes it. Both buttons take the keyboard focus from a
// field being typed into before they answer.
ModalPanel {
    id: root

    property string confirm_text: "Bestätigen"
    property bool danger: false

    signal accepted()
    signal cancelled()

    accent: root.danger ? Theme.danger : Theme.warning

    RowLayout {
        id: buttonRow

        // Each button gets its preferred width plus an equal share of what is left (negative when
        // the row is too narrow).
        readonly property real share: (root.content_width - spacing - cancelButton.implicitWidth - confirmButton.implicitWidth) / 2

        spacing: Metrics.space_s
        Layout.fillWidth: true

        TouchButton {
            id: cancelButton
            objectName: "cancelButton"
            Layout.preferredWidth: Math.max(0, implicitWidth + buttonRow.share)
            text: "Abbrechen"
            onClicked: {
                root.forceActiveFocus();
                root.cancelled();
            }
        }

        TouchButton {
            id: confirmButton
            objectName: "confirmButton"
            Layout.preferredWidth: Math.max(0, implicitWidth + buttonRow.share)
            text: root.confirm_text
            primary: true
            danger: root.danger
            onClicked: {
                root.forceActiveFocus();
                root.accepted();
            }
        }
    }
}
