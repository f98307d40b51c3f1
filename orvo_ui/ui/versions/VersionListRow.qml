import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// One row of the channel or release list: a title line over a detail line, both single lines cut at the end.
// The texts come from the branch mirror or the download server, so they are shown as plain text and never
// widen the row. The row only reports a tap; its highlight follows the controller's selection, never the tap.
Rectangle {
    id: root

    property string title: ""
    property string subtitle: ""
    property bool selected: false

    signal tapped()

    height: Metrics.touch_size
    color: root.selected ? Theme.surface_selected : "transparent"

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        // Taps while a version operation runs are dropped, not queued.
        enabled: !VersionView.busy
        onClicked: root.tapped()
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Metrics.space_s
        anchors.rightMargin: Metrics.space_s
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Text {
            objectName: "title_text"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_s
            font.weight: 600
            color: Theme.text
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: "detail_text"
            Layout.fillWidth: true
            // An empty detail (every channel row) still takes one line's height: both lists share one row layout.
            text: root.subtitle
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_xs
            color: Theme.text_muted
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
