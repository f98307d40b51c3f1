import QtQuick
import Orvo.Globals

// The message strip: one message, wrapped over as many lines as it needs, framed and written in one tone.
// It has no touch handling; the message goes only when whoever set it clears it. The strip grows with the
// message up to the whole lines that fit in an eighth of the canvas height (at least one); a longer message
// scrolls inside it, so that it never pushes the page below it off a low screen.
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

    BoundedMessage {
        id: message
        objectName: "message"
        x: Metrics.space_s
        y: Metrics.space_s
        width: Math.max(0, root.width - 2 * Metrics.space_s)
        height: Math.max(0, root.height - 2 * Metrics.space_s)
        maximum_height: message.line_height * Math.max(1, Math.floor((Metrics.canvas_height / 8 - 2 * Metrics.space_s)
                                                                     / Math.max(1, message.line_height)))
        text: root.text
        color: root.tone
        font.pixelSize: Metrics.font_s
        horizontalAlignment: Text.AlignLeft
    }
}
