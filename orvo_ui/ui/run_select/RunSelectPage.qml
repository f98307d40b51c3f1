import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvo.Globals

// Choosing the program to fire: a muted heading above a card with one row per stored program, each with its
// "Start" button. A tap starts at once; the controller loads and starts the program and opens the run page, or
// reports in the banner why it cannot.
ColumnLayout {
    id: run_select_page
    spacing: Metrics.space_s

    Text {
        id: heading
        objectName: "heading"
        Layout.fillWidth: true
        text: "Programm zum Starten wählen"
        font.pixelSize: Metrics.font_s
        color: Theme.text_muted
        wrapMode: Text.NoWrap
    }

    Rectangle {
        id: program_card
        objectName: "program_card"
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Theme.surface
        radius: Metrics.radius

        // The list does not pan under a dragging finger or pointer: it scrolls by its bar and the wheel, so a
        // drag that starts on a Start button never moves the row away from it.
        ScrollView {
            id: program_scroller
            objectName: "program_scroller"
            anchors.fill: parent
            ScrollBar.vertical.policy: program_list.contentHeight > program_list.height ? ScrollBar.AlwaysOn
                                                                                        : ScrollBar.AlwaysOff
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            ListView {
                id: program_list
                objectName: "program_list"
                // Rows scrolled out of the card must not paint over the heading above it.
                clip: true
                model: ProgramList.programs
                Accessible.role: Accessible.List

                NoDragPan { view: program_scroller }

                delegate: Item {
                    id: program_row
                    required property string name
                    required property string detail
                    required property string id

                    objectName: "program_row"
                    width: ListView.view.width
                    height: Metrics.touch_size * 1.2

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Metrics.space_m
                        anchors.rightMargin: Metrics.space_m
                        anchors.topMargin: Metrics.space_xs
                        anchors.bottomMargin: Metrics.space_xs
                        spacing: Metrics.space_s

                        ColumnLayout {
                            id: program_texts
                            objectName: "program_texts"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            spacing: 0

                            Item { Layout.fillHeight: true }
                            Text {
                                id: program_name_text
                                objectName: "program_name_text"
                                Layout.fillWidth: true
                                text: program_row.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: Metrics.font_m
                                font.weight: 600
                                color: Theme.text
                            }
                            Text {
                                id: program_detail_text
                                objectName: "program_detail_text"
                                Layout.fillWidth: true
                                text: program_row.detail
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: Metrics.font_xs
                                color: Theme.text_muted
                            }
                            Item { Layout.fillHeight: true }
                        }

                        TouchButton {
                            id: start_button
                            objectName: "start_button"
                            Layout.fillWidth: false
                            Layout.fillHeight: true
                            Layout.minimumWidth: 140 * Metrics.scale
                            Layout.preferredWidth: 140 * Metrics.scale
                            Layout.maximumWidth: 140 * Metrics.scale
                            text: "Start"
                            primary: true
                            small: true
                            onClicked: ProgramList.start(program_row.id)
                        }
                    }
                }
            }
        }
    }
}
