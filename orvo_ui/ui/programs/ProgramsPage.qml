import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvo.Globals

// The library of stored programs: "Neues Programm" above a card with one row per program. The page only
// shows ProgramList.programs and raises its callbacks; the controller creates, opens and deletes.
ColumnLayout {
    id: programs_page
    spacing: Metrics.space_s

    TouchButton {
        id: new_program_button
        objectName: "new_program_button"
        Layout.fillWidth: true
        text: "Neues Programm"
        primary: true
        onClicked: ProgramList.create()
    }

    Rectangle {
        id: program_card
        objectName: "program_card"
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Theme.surface
        radius: Metrics.radius

        ListView {
            id: program_list
            objectName: "program_list"
            anchors.fill: parent
            // Rows scrolled out of the card must not paint over the button above it.
            clip: true
            model: ProgramList.programs
            Accessible.role: Accessible.List

            // A drag on the rows does not pan them, so a finger scrolls the list by its bar, shown while the rows
            // do not all fit.
            NoDragPan { view: program_list }
            ScrollBar.vertical: ScrollBar {
                policy: program_list.contentHeight > program_list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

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
                        id: edit_button
                        objectName: "edit_button"
                        Layout.fillWidth: false
                        Layout.fillHeight: true
                        Layout.minimumWidth: 150 * Metrics.scale
                        Layout.preferredWidth: 150 * Metrics.scale
                        Layout.maximumWidth: 150 * Metrics.scale
                        text: "Bearbeiten"
                        small: true
                        onClicked: ProgramList.open(program_row.id)
                    }

                    TouchButton {
                        id: delete_button
                        objectName: "delete_button"
                        Layout.fillWidth: false
                        Layout.fillHeight: true
                        Layout.minimumWidth: 130 * Metrics.scale
                        Layout.preferredWidth: 130 * Metrics.scale
                        Layout.maximumWidth: 130 * Metrics.scale
                        text: "Löschen"
                        small: true
                        danger: true
                        onClicked: ProgramList.remove(program_row.id)
                    }
                }
            }
        }
    }
}
