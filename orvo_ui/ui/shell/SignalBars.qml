pragma ComponentBehavior: Bound
import QtQuick
import Orvo.Globals

// Three signal bars of rising height; the first level bars are lit while connected.
Item {
    id: root

    property int level: 0
    property bool connected: false

    implicitWidth: 22 * Metrics.scale
    implicitHeight: 15 * Metrics.scale

    Row {
        anchors.centerIn: parent
        height: 15 * Metrics.scale
        spacing: 2 * Metrics.scale

        Repeater {
            model: [1, 2, 3]

            delegate: Item {
                id: cell

                required property int modelData
                required property int index

                width: 5 * Metrics.scale
                height: 15 * Metrics.scale

                Rectangle {
                    objectName: "bar" + cell.modelData
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: (0.4 + 0.3 * cell.index) * 15 * Metrics.scale
                    radius: Metrics.unit
                    color: root.connected && root.level >= cell.modelData ? Theme.success : Theme.surface_raised
                }
            }
        }
    }
}
