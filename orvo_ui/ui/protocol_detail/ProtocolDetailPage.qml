import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvo.Globals

// One stored protocol as text: its header lines, an empty line and one line per event, in one panel that
// scrolls by its bar and the wheel. A protocol of a long firing is one tall text, not a list of rows.
ColumnLayout {
    id: protocol_detail_page
    spacing: 0

    Rectangle {
        id: detail_card
        objectName: "detail_card"
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Theme.surface
        radius: Metrics.radius

        ScrollView {
            id: detail_scroller
            objectName: "detail_scroller"
            anchors.fill: parent
            // As wide as the panel, so lines wrap instead of scrolling sideways, and as tall as the text with its
            // inset; a shorter text leaves the view unscrolled, so the content is never smaller than the panel.
            contentWidth: availableWidth
            contentHeight: Math.ceil(detail_text.implicitHeight) + 2 * Metrics.space_m
            ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            Item {
                id: detail_content
                objectName: "detail_content"
                width: detail_scroller.availableWidth
                height: detail_scroller.contentHeight

                NoDragPan { view: detail_scroller }

                Text {
                    id: detail_text
                    objectName: "detail_text"
                    x: Metrics.space_m
                    y: Metrics.space_m
                    width: Math.max(0, detail_content.width - 2 * Metrics.space_m)
                    text: ProtocolView.detail_text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignTop
                    font.pixelSize: Metrics.font_s
                    color: Theme.text
                }
            }
        }
    }
}
