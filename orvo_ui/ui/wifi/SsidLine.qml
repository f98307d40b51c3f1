import QtQuick
import Orvo.Globals

// A network name on one line. The name is whatever a station in radio range broadcasts: it is shown as plain
// text, and a line break inside it (a line feed, or the Unicode line and paragraph separators, which survive
// the network manager's line-based output) is drawn as a pilcrow instead of breaking the line, so the line
// never silently shows only the part before it. The pilcrow is a Latin-1 sign: every font that draws German
// has it.
Text {
    id: root

    property string ssid: ""
    // Text in front of the name (the password caption's "Passwort für ").
    property string prefix: ""

    text: root.prefix + root.ssid.replace(/[\n\r\v\f\u0085\u2028\u2029]/g, "\u00B6")
    textFormat: Text.PlainText
    wrapMode: Text.NoWrap
    maximumLineCount: 1
    horizontalAlignment: Text.AlignLeft
    color: Theme.text
}
