pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// Picks one of a few options shown side by side. options is a list of {key, label} objects (SegmentOption
// records); the cell whose key equals value is highlighted. A tap reports the cell's key through select; the
// control never changes value itself.
Rectangle {
    id: root

    property var options: []
    property string value: ""

    signal select(string key)

    readonly property real inset: 2 * Metrics.scale

    color: Theme.background_alt
    radius: Metrics.radius
    implicitWidth: cells.implicitWidth + 2 * root.inset
    implicitHeight: Math.max(Metrics.compact_height, cells.implicitHeight + 2 * root.inset)

    RowLayout {
        id: cells
        x: root.inset
        y: root.inset
        width: Math.max(0, root.width - 2 * root.inset)
        height: Math.max(0, root.height - 2 * root.inset)
        spacing: root.inset

        Repeater {
            model: root.options

            delegate: Rectangle {
                id: cell

                required property var modelData
                readonly property bool selected: cell.modelData.key === root.value

                objectName: "segment_" + cell.modelData.key
                radius: Metrics.radius
                color: cell.selected ? Theme.surface_selected : "transparent"
                implicitWidth: Math.max(0, label.implicitWidth)
                implicitHeight: label.implicitHeight
                Layout.fillWidth: true
                Layout.fillHeight: true

                MouseArea {
                    anchors.fill: parent
                    enabled: root.enabled
                    onClicked: root.select(cell.modelData.key)
                }

                Text {
                    id: label
                    objectName: "label"
                    anchors.fill: parent
                    text: cell.modelData.label
                    textFormat: Text.PlainText
                    font.pixelSize: Metrics.font_s
                    font.weight: cell.selected ? 700 : 500
                    color: !root.enabled ? Theme.text_dim : cell.selected ? Theme.text : Theme.text_muted
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.NoWrap
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }
    }
}
