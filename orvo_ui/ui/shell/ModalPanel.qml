import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// What every dialog of the window stands on: it darkens and blocks all that lies underneath and shows a
// centred panel with the dialog's title over its message. The items a dialog declares inside it (its buttons)
// follow the message in the panel's column. It never hides itself; its user removes it. The panel grows with
// its message up to the area's height less a margin; a longer message (a version's commit subject has no
// limit) scrolls inside the panel, so the buttons always stay in the area.
Item {
    id: root

    property string title: ""
    property string message: ""
    // The colour of the panel's border and of the title.
    property color accent: Theme.warning
    // The area the panel is centred in: the panel's own area unless the dialog names another.
    property real area_width: width
    property real area_height: height
    // The width of the panel's column, which the buttons share.
    readonly property real content_width: content.width

    default property alias content_items: content.data

    Rectangle {
        anchors.fill: parent
        color: "#C0000000"
    }

    // Takes every touch outside the buttons, so nothing underneath receives it.
    MouseArea {
        objectName: "touchGuard"
        anchors.fill: parent
    }

    Rectangle {
        id: panel
        objectName: "panel"
        width: Math.min(560 * Metrics.scale, root.area_width - 2 * Metrics.space_l)
        height: Math.min(content.implicitHeight, root.area_height - 4 * Metrics.space_l) + 2 * Metrics.space_l
        x: (root.area_width - width) / 2
        y: (root.area_height - height) / 2
        color: Theme.surface_raised
        border.width: 2 * Metrics.scale
        border.color: root.accent
        radius: Metrics.radius

        ColumnLayout {
            id: content
            x: Metrics.space_l
            y: Metrics.space_l
            width: Math.max(0, panel.width - 2 * Metrics.space_l)
            height: Math.max(0, panel.height - 2 * Metrics.space_l)
            spacing: Metrics.space_m

            Text {
                objectName: "title"
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: Metrics.font_l
                font.weight: 700
                color: root.accent
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                Layout.fillWidth: true
                Layout.minimumHeight: implicitHeight
            }

            // The only cell that gives way when the panel is held to the area's height.
            BoundedMessage {
                objectName: "message"
                text: root.message
                font.pixelSize: Metrics.font_m
                color: Theme.text
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: Math.min(implicitHeight, line_height)
            }
        }
    }
}
