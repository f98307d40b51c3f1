import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvo.Globals

// One list of the versions page under its heading: a card-coloured box filled by a scrolling list whose rows
// are exactly as wide as the list, so only vertical scrolling is ever needed.
ColumnLayout {
    id: root

    property string heading: ""
    property alias model: list.model
    property alias delegate: list.delegate
    property alias view: list

    spacing: Metrics.space_xs

    Text {
        objectName: "heading"
        Layout.fillWidth: true
        text: root.heading
        textFormat: Text.PlainText
        font.pixelSize: Metrics.font_xs
        font.weight: 700
        color: Theme.text_muted
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.NoWrap
        // The heading is never cut: it sets the column's least width.
        Layout.minimumWidth: implicitWidth
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Rectangle {
        objectName: "list_box"
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Theme.surface
        radius: Metrics.radius

        ListView {
            id: list
            objectName: "list"
            anchors.fill: parent
            // Rows scrolled out of the box must not paint over the heading or the log below.
            clip: true
            Accessible.role: Accessible.List
            NoDragPan { view: list }

            // Each bar is drawn for as long as there is something to scroll, not only while it is used (a finger,
            // which cannot drag the rows, must see where to scroll them), and off otherwise: an undrawn bar still
            // lies over the edge of the rows and takes their taps.
            ScrollBar.vertical: ScrollBar {
                policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            ScrollBar.horizontal: ScrollBar {
                policy: list.contentWidth > list.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
        }
    }
}
