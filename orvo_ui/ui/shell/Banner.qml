import QtQuick
import Orvo.Globals

// The message strip: one message, wrapped over as many lines as it needs, framed and written in one tone.
// It has no touch handling; the message goes only when whoever set it clears it.
Rectangle {
    id: root

    property string text: ""
    property color tone: Theme.warning

    color: Theme.surface_raised
    border.width: Metrics.unit
    border.color: root.tone
    radius: Metrics.radius
    implicitWidth: message.implicitWidth + 2 * Metrics.space_s
    implicitHeight: message.implicitHeight + 2 * Metrics.space_s

    Text {
        id: message
        objectName: "message"
        x: Metrics.space_s
        y: Metrics.space_s
        width: Math.max(0, root.width - 2 * Metrics.space_s)
        height: Math.max(0, root.height - 2 * Metrics.space_s)
        text: root.text
        textFormat: Text.PlainText
        color: root.tone
        font.pixelSize: Metrics.font_s
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
    }
}
