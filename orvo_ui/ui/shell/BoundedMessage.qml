import QtQuick
import QtQuick.Controls.Basic

// A message wrapped over as many lines as it needs, in an area no higher than maximum_height. A longer message
// scrolls inside the area, by its bar (shown exactly then, over the text's right edge) and the mouse wheel; a
// drag on the text does not move it. Names, notes and tool output reach it, so it is plain text, and a word
// wider than the area is broken inside. A new message starts at its top.
ScrollView {
    id: root

    property string text: ""
    property color color: "white"
    property int horizontalAlignment: Text.AlignLeft
    // No limit unless the user sets one.
    property real maximum_height: Infinity

    // The height of one line of the message (every line is as high) and of the whole message.
    readonly property real line_height: Math.ceil(line_metrics.height)
    readonly property real content_height: message.implicitHeight
    readonly property alias lineCount: message.lineCount
    readonly property alias textFormat: message.textFormat
    readonly property bool scrolls: content_height > height

    implicitWidth: message.implicitWidth
    implicitHeight: Math.min(content_height, maximum_height)
    padding: 0
    ScrollBar.vertical.policy: root.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    onTextChanged: flick.contentY = 0

    Flickable {
        id: flick
        objectName: "message_flick"
        clip: true
        contentWidth: width
        contentHeight: root.content_height
        boundsBehavior: Flickable.StopAtBounds

        NoDragPan { view: root }

        Text {
            id: message
            width: flick.width
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.color
            wrapMode: Text.Wrap
            horizontalAlignment: root.horizontalAlignment
            verticalAlignment: Text.AlignTop

            FontMetrics {
                id: line_metrics
                font: message.font
            }
        }
    }
}
