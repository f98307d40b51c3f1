import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// A titled group of facts and controls on the settings and Wi-Fi pages: a rounded surface with a small bold
// heading above its content, which is laid out as a column spanning the card's inner width. The card is as
// high as its content needs.
Rectangle {
    id: root

    property string title: ""
    // The card's elements, below the title.
    default property alias content: column.data

    color: Theme.surface
    radius: Metrics.radius
    implicitWidth: column.implicitWidth + 2 * Metrics.space_m
    implicitHeight: column.implicitHeight + 2 * Metrics.space_m

    ColumnLayout {
        id: column
        x: Metrics.space_m
        y: Metrics.space_m
        width: Math.max(0, root.width - 2 * Metrics.space_m)
        spacing: Metrics.space_s

        Text {
            objectName: "card_title"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_xs
            font.weight: 700
            color: Theme.text_muted
            wrapMode: Text.NoWrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
