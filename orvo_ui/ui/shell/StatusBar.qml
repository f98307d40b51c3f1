import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// The right part of the top row: "Programm läuft" while a program runs, the network, the kiln temperature
// and the time of day. It only shows what the controller wrote.
Item {
    id: root

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        objectName: "row"
        // Packed against the right end: a cell that appears pushes the others' left neighbours, not the clock.
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: Metrics.space_m

        StatusItem {
            objectName: "runningItem"
            visible: RunView.running
            text: "Programm läuft"
            color: Theme.heater_on
            Layout.fillHeight: true
        }

        RowLayout {
            spacing: Metrics.space_xs
            Layout.fillHeight: true

            SignalBars {
                objectName: "signalBars"
                level: SystemStatus.signal_bars
                connected: SystemStatus.connected
                Layout.preferredWidth: 22 * Metrics.scale
                Layout.fillHeight: true
            }

            StatusItem {
                objectName: "networkItem"
                text: SystemStatus.network_text
                Layout.fillHeight: true
            }
        }

        StatusItem {
            objectName: "temperatureItem"
            text: SystemStatus.temperature_text
            color: Theme.text
            Layout.fillHeight: true
        }

        StatusItem {
            objectName: "clockItem"
            text: SystemStatus.clock_text
            color: Theme.text
            Layout.fillHeight: true
        }
    }
}
