pragma ComponentBehavior: Bound
import QtQuick
import Orvo.Globals

// A row of character keys, one per string of `keys`. Each key first gets the width its label needs; the
// width left over is shared equally among the keys (one share each), with a gap of space_xs between them.
Item {
    id: root

    property var keys: []
    // While true every key shows and sends its string upper-cased (full case mapping: "ß" becomes "SS").
    property bool shift: false

    signal tapped(string key)

    // Shares of the free width of an enclosing row: one per key.
    readonly property real stretch: keys.length
    readonly property real spacing: Metrics.space_xs
    readonly property real gaps: Math.max(0, keys.length - 1) * spacing
    // One key's part of the free width; negative when the row is narrower than its labels.
    readonly property real share: keys.length > 0 ? (width - gaps - labels_width) / keys.length : 0
    property real labels_width: 0

    implicitWidth: labels_width + gaps
    implicitHeight: Metrics.field_height

    // The labels' widths change with the shift state and the scale; each key reports its change here.
    function measure() {
        let sum = 0;
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i);
            if (item)
                sum += item.implicitWidth;
        }
        labels_width = sum;
    }

    Row {
        anchors.fill: parent
        spacing: root.spacing

        Repeater {
            id: repeater
            objectName: "key_caps"
            model: root.keys
            onItemAdded: root.measure()
            onItemRemoved: root.measure()
            onCountChanged: root.measure()

            delegate: KeyCap {
                id: cap
                required property string modelData
                label: root.shift ? cap.modelData.toUpperCase() : cap.modelData
                width: Math.max(0, cap.implicitWidth + root.share)
                height: root.height
                onImplicitWidthChanged: root.measure()
                onTapped: key => root.tapped(key)
            }
        }
    }
}
