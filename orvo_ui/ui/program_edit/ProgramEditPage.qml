pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvo.Globals

// Editing one program: its name and total duration, the step list with the step buttons beside the step
// detail panel, and the planned profile below. The page decides nothing: the buttons raise ProgramEditor's
// callbacks and the controller pushes the whole editor view back. Only the name is written here, at every
// keystroke, so that saving and the unsaved-changes check see what is typed. The step buttons change the
// selection, so each first takes the keyboard focus from a field being typed into: the field commits into
// the step it belongs to before the step list changes.
ColumnLayout {
    id: program_edit_page
    spacing: Metrics.space_s

    RowLayout {
        id: name_row
        Layout.fillWidth: true
        Layout.fillHeight: false
        spacing: Metrics.space_s

        Rectangle {
            id: name_box
            objectName: "name_box"
            Layout.fillWidth: true
            Layout.minimumHeight: Metrics.compact_height
            Layout.preferredHeight: Metrics.compact_height
            Layout.maximumHeight: Metrics.compact_height
            color: Theme.surface
            radius: Metrics.radius
            border.width: Metrics.unit
            border.color: name_input.activeFocus ? Theme.accent : Theme.border

            TextInput {
                id: name_input
                objectName: "name_input"
                x: Metrics.space_m
                width: Math.max(0, parent.width - 2 * Metrics.space_m)
                height: Metrics.compact_height
                clip: true
                text: ProgramEditor.program_name
                font.pixelSize: Metrics.font_m
                font.weight: 600
                color: Theme.text
                verticalAlignment: TextInput.AlignVCenter

                // The other half of the two-way binding: whatever changes the text (typing, the on-screen
                // keyboard, an accessibility write) lands in the view-model at once.
                onTextChanged: {
                    if (text !== ProgramEditor.program_name)
                        ProgramEditor.program_name = text
                }
                onActiveFocusChanged: {
                    if (activeFocus)
                        Keyboard.numeric = false
                }
            }
        }

        Text {
            id: total_label
            objectName: "total_label"
            Layout.fillHeight: true
            Layout.fillWidth: false
            Layout.minimumWidth: implicitWidth
            text: ProgramEditor.total_text
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Metrics.font_s
            font.weight: 600
            color: Theme.text_muted
        }
    }

    RowLayout {
        id: editor_row
        objectName: "editor_row"
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: Metrics.space_s

        // The step list and the detail panel share the row half and half. The halves come from the page's
        // width, which the window fixes, not from the row's own width, which the layout is still computing.
        readonly property real half_width: Math.max(0, (program_edit_page.width - Metrics.space_s) / 2)

        ColumnLayout {
            id: step_column
            objectName: "step_column"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: editor_row.half_width
            spacing: Metrics.space_s

            Rectangle {
                id: step_list_box
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: Theme.surface
                radius: Metrics.radius

                ListView {
                    id: step_list
                    objectName: "step_list"
                    anchors.fill: parent
                    clip: true
                    // ProgramEditor.steps stays one model object whose rows are replaced in place, so the
                    // list keeps its scroll position when the controller pushes the editor view.
                    model: ProgramEditor.steps
                    Accessible.role: Accessible.List

                    NoDragPan { view: step_list }
                    ScrollBar.vertical: ScrollBar {
                        id: step_list_vbar
                        objectName: "step_list_vbar"
                        policy: ScrollBar.AlwaysOn
                    }
                    // Off, not merely undrawn, while there is nothing to scroll sideways: an undrawn bar still lies
                    // over the bottom of the rows and takes their taps.
                    ScrollBar.horizontal: ScrollBar {
                        policy: step_list.contentWidth > step_list.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }

                    delegate: StepRow {
                        id: step_row

                        required property string detail
                        required property bool editable
                        required property int index
                        required property string kind
                        required property bool notify
                        required property string title

                        objectName: "step_row"
                        // The rows leave the always-shown scroll bar its own strip.
                        width: Math.max(0, ListView.view.width - step_list_vbar.width)
                        item: ({ title: step_row.title, detail: step_row.detail, kind: step_row.kind,
                                 index: step_row.index, notify: step_row.notify, editable: step_row.editable })
                        selected: step_row.index === ProgramEditor.selected_index
                    }
                }
            }

            RowLayout {
                id: step_button_row
                objectName: "step_button_row"
                Layout.fillWidth: true
                Layout.fillHeight: false
                spacing: Metrics.space_xs

                // Five equal shares, whatever the captions' own widths.
                readonly property real share: Math.max(0, (editor_row.half_width - 4 * Metrics.space_xs) / 5)

                TouchButton {
                    id: add_step_button
                    objectName: "add_step_button"
                    Layout.fillWidth: true
                    Layout.preferredWidth: step_button_row.share
                    text: "Neu"
                    small: true
                    onClicked: {
                        program_edit_page.forceActiveFocus();
                        ProgramEditor.add_step();
                    }
                }
                TouchButton {
                    id: copy_step_button
                    objectName: "copy_step_button"
                    Layout.fillWidth: true
                    Layout.preferredWidth: step_button_row.share
                    text: "Kopie"
                    small: true
                    enabled: ProgramEditor.selected_editable
                    onClicked: {
                        program_edit_page.forceActiveFocus();
                        ProgramEditor.duplicate_step();
                    }
                }
                TouchButton {
                    id: step_up_button
                    objectName: "step_up_button"
                    Layout.fillWidth: true
                    Layout.preferredWidth: step_button_row.share
                    text: "▲"
                    small: true
                    enabled: ProgramEditor.selected_editable
                    onClicked: {
                        program_edit_page.forceActiveFocus();
                        ProgramEditor.move_step_up();
                    }
                }
                TouchButton {
                    id: step_down_button
                    objectName: "step_down_button"
                    Layout.fillWidth: true
                    Layout.preferredWidth: step_button_row.share
                    text: "▼"
                    small: true
                    enabled: ProgramEditor.selected_editable
                    onClicked: {
                        program_edit_page.forceActiveFocus();
                        ProgramEditor.move_step_down();
                    }
                }
                TouchButton {
                    id: delete_step_button
                    objectName: "delete_step_button"
                    Layout.fillWidth: true
                    Layout.preferredWidth: step_button_row.share
                    text: "Löschen"
                    small: true
                    danger: true
                    enabled: ProgramEditor.selected_editable
                    onClicked: {
                        program_edit_page.forceActiveFocus();
                        ProgramEditor.remove_step();
                    }
                }
            }
        }

        // The step detail panel, the row's right half.
        StepDetail {
            id: step_detail
            objectName: "step_detail"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: editor_row.half_width
        }
    }

    TemperatureGraph {
        id: profile_graph
        objectName: "profile_graph"
        Layout.fillWidth: true
        Layout.minimumHeight: 0.16 * Metrics.design_height * Metrics.scale
        Layout.preferredHeight: 0.16 * Metrics.design_height * Metrics.scale
        Layout.maximumHeight: 0.16 * Metrics.design_height * Metrics.scale
        title: "Soll-Profil"
        show_actual: false
    }
}
