import QtQuick
import Orvo.Globals

// One line of the status bar.
Text {
    color: Theme.text_muted
    textFormat: Text.PlainText
    font.pixelSize: Metrics.font_s
    font.weight: 600
    wrapMode: Text.NoWrap
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignLeft
}
