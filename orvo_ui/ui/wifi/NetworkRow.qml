pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// One network of the last scan: its SSID (on one line, cut at the row's end), the detail line and three
// signal bars. A tap asks for the network's selection; the highlight follows only what the controller then
// selects.
Rectangle {
    id: root

    // The network shown, by the fields of its row in the network list.
    required property bool active
    required property int bars
    required property string detail
    // The name as shown; `ssid` is the name itself, which the tap hands back.
    required property string label
    required property string ssid
    property bool selected: false

    implicitHeight: Metrics.touch_size
    height: Metrics.touch_size
    color: root.selected ? Theme.surface_selected : "transparent"

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        enabled: !WifiView.busy
        onClicked: WifiView.select(root.ssid)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Metrics.space_s
        anchors.rightMargin: Metrics.space_s
        spacing: Metrics.space_s

        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.alignment: Qt.AlignVCenter
            spacing: 0

            SsidLine {
                id: ssid_text
                objectName: "ssid_text"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                ssid: root.label
                font.pixelSize: Metrics.font_s
                font.weight: 600
                color: Theme.text
                elide: Text.ElideRight
            }

            Text {
                id: detail_text
                objectName: "detail_text"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                text: root.detail
                textFormat: Text.PlainText
                font.pixelSize: Metrics.font_xs
                color: root.active ? Theme.success : Theme.text_muted
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        RowLayout {
            objectName: "signal_strip"
            Layout.fillHeight: true
            Layout.minimumWidth: 24 * Metrics.scale
            Layout.preferredWidth: 24 * Metrics.scale
            Layout.maximumWidth: 24 * Metrics.scale
            spacing: 2 * Metrics.scale

            Repeater {
                model: [1, 2, 3]

                delegate: ColumnLayout {
                    id: bar_column

                    required property int modelData
                    required property int index

                    Layout.fillHeight: true
                    Layout.minimumWidth: 5 * Metrics.scale
                    Layout.preferredWidth: 5 * Metrics.scale
                    Layout.maximumWidth: 5 * Metrics.scale
                    spacing: 0

                    Item {
                        Layout.fillHeight: true
                    }

                    Rectangle {
                        objectName: "bar" + bar_column.modelData
                        Layout.fillWidth: true
                        Layout.preferredHeight: (0.4 + 0.3 * bar_column.index) * 15 * Metrics.scale
                        radius: Metrics.unit
                        color: root.bars >= bar_column.modelData ? Theme.text : Theme.surface_raised
                    }

                    Item {
                        Layout.fillHeight: true
                    }
                }
            }
        }
    }
}
