import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvo.Globals

// The stored firing protocols, newest first as the controller lists them: one row per run with the program and
// its outcome above the start time and the number of events. A tap anywhere in a row opens that protocol.
ColumnLayout {
    id: protocols_page
    spacing: 0

    Rectangle {
        id: protocol_card
        objectName: "protocol_card"
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Theme.surface
        radius: Metrics.radius

        // The list does not pan under a dragging finger or pointer (bar and wheel scroll it), so a drag never
        // turns into the tap of another row.
        ScrollView {
            id: protocol_scroller
            objectName: "protocol_scroller"
            anchors.fill: parent
            ScrollBar.vertical.policy: protocol_list.contentHeight > protocol_list.height ? ScrollBar.AlwaysOn
                                                                                          : ScrollBar.AlwaysOff
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            ListView {
                id: protocol_list
                objectName: "protocol_list"
                clip: true
                model: ProtocolView.protocols
                Accessible.role: Accessible.List

                NoDragPan { view: protocol_scroller }

                delegate: Item {
                    id: protocol_row
                    required property string title
                    required property string detail
                    required property string id

                    objectName: "protocol_row"
                    width: ListView.view.width
                    height: Metrics.touch_size * 1.2

                    MouseArea {
                        id: protocol_touch
                        objectName: "protocol_touch"
                        anchors.fill: parent
                        onClicked: ProtocolView.open(protocol_row.id)

                        ColumnLayout {
                            anchors.fill: parent
                            anchors.leftMargin: Metrics.space_m
                            anchors.rightMargin: Metrics.space_m
                            spacing: Metrics.space_xs

                            // The two fillers centre the pair of lines in the row.
                            Item { Layout.fillHeight: true }
                            Text {
                                id: protocol_title_text
                                objectName: "protocol_title_text"
                                Layout.fillWidth: true
                                text: protocol_row.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                wrapMode: Text.NoWrap
                                font.pixelSize: Metrics.font_m
                                font.weight: 600
                                color: Theme.text
                            }
                            Text {
                                id: protocol_detail_text
                                objectName: "protocol_detail_text"
                                Layout.fillWidth: true
                                text: protocol_row.detail
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                wrapMode: Text.NoWrap
                                font.pixelSize: Metrics.font_xs
                                color: Theme.text_muted
                            }
                            Item { Layout.fillHeight: true }
                        }
                    }
                }
            }
        }
    }
}
