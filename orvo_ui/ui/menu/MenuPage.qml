import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// The main menu: the heading and one tile per area, as a block centred in the page. While a program runs the
// first tile leads back to it instead of offering a new run.
Item {
    id: root

    ColumnLayout {
        anchors.fill: parent
        spacing: Metrics.space_m

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        Text {
            objectName: "heading"
            text: "RIR Uvoduzorurave"
            color: Theme.text_muted
            font.pixelSize: Metrics.font_l
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            Layout.fillWidth: true
        }

        TouchButton {
            objectName: "runTile"
            text: RunView.running ? "Laufendes Programm ansehen" : "Programm ablaufen lassen"
            primary: true
            // The target is read when the tap completes, not when the label was last drawn.
            onClicked: Navigation.navigate(RunView.running ? AppPage.Run : AppPage.RunSelect)
        }

        TouchButton {
            objectName: "programsTile"
            text: "Programme"
            onClicked: Navigation.navigate(AppPage.Programs)
        }

        TouchButton {
            objectName: "protocolsTile"
            text: "Protokolle"
            onClicked: Navigation.navigate(AppPage.Protocols)
        }

        TouchButton {
            objectName: "settingsTile"
            text: "Einstellungen"
            onClicked: Navigation.navigate(AppPage.Settings)
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
