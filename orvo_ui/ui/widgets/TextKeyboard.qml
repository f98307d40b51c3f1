import QtQuick
import Orvo.Globals

// The German text keyboard: a digit row, three QWERTZ letter rows (shift and backspace beside the third)
// and a row with the space bar and "Fertig". The free width of a row goes one share per key; the space bar
// takes four.
//
// The five rows share the keyboard's height equally. A row is meant to be at least as high as a key's
// minimum (field_height), but on a low display (800 × 480) five such rows do not fit into the panel; they
// then share what there is, so that every key, "Fertig" included, stays on the screen and the keyboard can
// be closed.
Item {
    id: root

    // The keyboard's one-shot shift: the letter rows show and send upper case while it is on.
    property bool shift: false

    // A key was tapped; the keyboard handles it.
    signal tapped(string key)

    readonly property real padding: Metrics.space_s
    readonly property real spacing: Metrics.space_xs
    readonly property int row_count: 5
    readonly property real row_height: Math.max(0, (height - 2 * padding - (row_count - 1) * spacing) / row_count)

    Column {
        id: rows
        x: root.padding
        y: root.padding
        width: Math.max(0, root.width - 2 * root.padding)
        spacing: root.spacing

        KeyRow {
            objectName: "digit_row"
            width: rows.width
            height: root.row_height
            keys: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ",", "."]
            onTapped: key => root.tapped(key)
        }

        KeyRow {
            objectName: "upper_letter_row"
            width: rows.width
            height: root.row_height
            keys: ["q", "w", "e", "r", "t", "z", "u", "i", "o", "p", "ü"]
            shift: root.shift
            onTapped: key => root.tapped(key)
        }

        KeyRow {
            objectName: "middle_letter_row"
            width: rows.width
            height: root.row_height
            keys: ["a", "s", "d", "f", "g", "h", "j", "k", "l", "ö", "ä"]
            shift: root.shift
            onTapped: key => root.tapped(key)
        }

        Item {
            id: shift_row
            width: rows.width
            height: root.row_height

            readonly property real share: (width - 2 * root.spacing - shift_key.implicitWidth
                                           - lower_letters.implicitWidth - backspace_key.implicitWidth)
                                          / (shift_key.stretch + lower_letters.stretch + backspace_key.stretch)

            KeyCap {
                id: shift_key
                objectName: "shift_key"
                width: Math.max(0, implicitWidth + shift_row.share * stretch)
                height: parent.height
                key: "shift"
                label: "⇧"
                highlighted: root.shift
                onTapped: key => root.tapped(key)
            }

            KeyRow {
                id: lower_letters
                objectName: "lower_letter_row"
                x: shift_key.width + root.spacing
                width: Math.max(0, implicitWidth + shift_row.share * stretch)
                height: parent.height
                keys: ["y", "x", "c", "v", "b", "n", "m", "-", "ß"]
                shift: root.shift
                onTapped: key => root.tapped(key)
            }

            KeyCap {
                id: backspace_key
                objectName: "backspace_key"
                x: lower_letters.x + lower_letters.width + root.spacing
                width: Math.max(0, implicitWidth + shift_row.share * stretch)
                height: parent.height
                key: "backspace"
                label: "⌫"
                onTapped: key => root.tapped(key)
            }
        }

        Item {
            id: space_row
            width: rows.width
            height: root.row_height

            readonly property real share: (width - root.spacing - space_key.implicitWidth - done_key.implicitWidth)
                                          / (space_key.stretch + done_key.stretch)

            KeyCap {
                id: space_key
                objectName: "space_key"
                width: Math.max(0, implicitWidth + space_row.share * stretch)
                height: parent.height
                key: "space"
                label: "Leerzeichen"
                wide: true
                onTapped: key => root.tapped(key)
            }

            KeyCap {
                id: done_key
                objectName: "done_key"
                x: space_key.width + root.spacing
                width: Math.max(0, implicitWidth + space_row.share * stretch)
                height: parent.height
                key: "done"
                label: "Fertig"
                highlighted: true
                onTapped: key => root.tapped(key)
            }
        }
    }
}
