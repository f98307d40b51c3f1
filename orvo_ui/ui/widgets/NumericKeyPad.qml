pragma ComponentBehavior: Bound
import QtQuick
import Orvo.Globals

// The numeric key pad: digits and the decimal comma, with backspace, cursor left and right and "Fertig".
// Each row is a row of character keys and one special key; the free width of a row goes one share per key,
// "Fertig" taking two.
//
// The four rows share the pad's height equally. A row is meant to be at least as high as a key's minimum
// (field_height), but on a low display (800 × 480) four such rows do not fit into the panel; they then share
// what there is, so that every key, "Fertig" included, stays on the screen and the keyboard can be closed.
Item {
    id: root

    // A key was tapped; the keyboard handles it.
    signal tapped(string key)

    readonly property real padding: Metrics.space_s
    readonly property real spacing: Metrics.space_xs
    readonly property int row_count: 4
    readonly property real row_height: Math.max(0, (height - 2 * padding - (row_count - 1) * spacing) / row_count)

    Column {
        x: root.padding
        y: root.padding
        width: Math.max(0, root.width - 2 * root.padding)
        spacing: root.spacing

        Repeater {
            model: [
                { keys: ["7", "8", "9"], key: "backspace", label: "⌫", stretch: 1, highlighted: false },
                { keys: ["4", "5", "6"], key: "left", label: "◀", stretch: 1, highlighted: false },
                { keys: ["1", "2", "3"], key: "right", label: "▶", stretch: 1, highlighted: false },
                { keys: ["0", ","], key: "done", label: "Fertig", stretch: 2, highlighted: true }
            ]

            Item {
                id: pad_row
                required property var modelData
                required property int index
                objectName: "pad_row_" + index
                width: parent.width
                height: root.row_height

                readonly property real share: (width - root.spacing - characters.implicitWidth - special.implicitWidth)
                                              / (characters.stretch + special.stretch)

                KeyRow {
                    id: characters
                    objectName: "characters"
                    keys: pad_row.modelData.keys
                    width: Math.max(0, implicitWidth + pad_row.share * stretch)
                    height: parent.height
                    onTapped: key => root.tapped(key)
                }

                KeyCap {
                    id: special
                    objectName: "special"
                    x: characters.width + root.spacing
                    width: Math.max(0, implicitWidth + pad_row.share * stretch)
                    height: parent.height
                    key: pad_row.modelData.key
                    label: pad_row.modelData.label
                    stretch: pad_row.modelData.stretch
                    highlighted: pad_row.modelData.highlighted
                    onTapped: key => root.tapped(key)
                }
            }
        }
    }
}
