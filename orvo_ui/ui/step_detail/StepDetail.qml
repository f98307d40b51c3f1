import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvo.Globals

// The card beside the step list that edits the selected step: a heading over either a hint to pick a step or
// the editor of the selected step. The editor is a scrolled stack of cells, each present only for the kinds and
// ramp modes it serves; every cell shows ProgramEditor's texts and reports the operator's actions through
// ProgramEditor's callbacks, and the controller writes the new texts back. The panel keeps no value of its own.
//
// Every tap in the panel that asks the controller for a change, except the number fields' own steppers, first
// takes the keyboard focus from a field being typed into: the field then commits its text into the step, kind
// and mode it was typed for, and only then does the tap change them. A field that goes with the change has
// therefore lost the focus before it goes, and the controller answers one callback after the other.
Rectangle {
    id: step_detail

    // The options of the three selectors; the keys are what the controller receives and what it writes back.
    // The selectors live in Loader-made cells and reach these lists by the panel's id, which qmllint cannot
    // follow there (it could with the Bound component pragma, but Qt 6.4's Loader refuses bound components),
    // hence the three "qmllint disable" marks.
    readonly property var kind_options: [
        { key: "heat", label: "Heizen" },
        { key: "hold", label: "Halten" },
        { key: "cool", label: "Abkühlen" },
    ]
    readonly property var ramp_mode_options: [
        { key: "rate", label: "Rate" },
        { key: "duration", label: "Zeit" },
        { key: "auto", label: "Automatisch" },
    ]
    readonly property var time_unit_options: [
        { key: "seconds", label: "Sekunden" },
        { key: "minutes", label: "Minuten" },
        { key: "hours", label: "Stunden" },
    ]

    // Ends the typing in a field of the panel (it commits on losing the focus); the keyboard closes.
    function take_focus() {
        step_detail.forceActiveFocus();
    }

    color: Theme.surface
    radius: Metrics.radius

    // The editor area's cell is at least 50 px each way, a fixed size that does not scale.
    readonly property real editor_minimum: 50
    // With the hint, neither cell stretches: the spare height is split equally between the heading's cell
    // (its text at the top) and the hint's (its text centred), so the hint stands in the middle of the lower part.
    readonly property real spare_height: placeholder_slot.active
        ? Math.max(0, panel_column.height - heading.implicitHeight - placeholder_slot.implicitHeight
                   - panel_column.spacing)
        : 0

    implicitWidth: panel_column.implicitWidth + 2 * Metrics.space_m
    implicitHeight: panel_column.implicitHeight + 2 * Metrics.space_m
    Layout.minimumWidth: Math.max(heading.implicitWidth,
                                  placeholder_slot.active ? placeholder_slot.implicitWidth : 0,
                                  editor_slot.active ? step_detail.editor_minimum : 0) + 2 * Metrics.space_m
    Layout.minimumHeight: heading.implicitHeight + Metrics.space_s + 2 * Metrics.space_m
                          + (placeholder_slot.active ? placeholder_slot.implicitHeight
                                                     : step_detail.editor_minimum)

    ColumnLayout {
        id: panel_column
        anchors.fill: parent
        anchors.margins: Metrics.space_m
        spacing: Metrics.space_s

        Text {
            id: heading
            objectName: "step_detail_heading"
            Layout.fillWidth: true
            Layout.minimumWidth: implicitWidth
            Layout.minimumHeight: implicitHeight
            Layout.preferredHeight: implicitHeight + step_detail.spare_height / 2
            Layout.alignment: Qt.AlignLeft | Qt.AlignTop
            text: "Ausgewählter Schritt"
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_xs
            font.weight: 700
            color: Theme.text_muted
            wrapMode: Text.NoWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Loader {
            id: placeholder_slot
            objectName: "placeholder_slot"
            active: ProgramEditor.selected_index < 0
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: implicitWidth
            Layout.minimumHeight: implicitHeight
            sourceComponent: Text {
                objectName: "step_detail_placeholder"
                text: "Links einen Schritt auswählen."
                textFormat: Text.PlainText
                font.pixelSize: Metrics.font_s
                color: Theme.text_muted
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.NoWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Loader {
            id: editor_slot
            objectName: "editor_slot"
            active: ProgramEditor.selected_index >= 0
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: step_detail.editor_minimum
            Layout.minimumHeight: step_detail.editor_minimum
            sourceComponent: editor_area_component
        }
    }

    Component {
        id: editor_area_component

        // A drag on a field must never scroll the stack away from under the finger, so the area does not pan;
        // its bars, which lie over the content and show exactly while there is something to scroll to, and the
        // mouse wheel scroll it.
        Flickable {
            id: viewport
            objectName: "editor_area"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // The viewport is never smaller than the visible area, and never narrower than the widest field.
            contentWidth: Math.max(width, stack.minimum_width)
            contentHeight: Math.max(height, stack.implicitHeight)

            ScrollBar.vertical: ScrollBar {
                objectName: "editor_vbar"
                policy: viewport.contentHeight > viewport.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            ScrollBar.horizontal: ScrollBar {
                objectName: "editor_hbar"
                policy: viewport.contentWidth > viewport.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            // Content that shrank (another step, another mode) pulls the offset back into range, so content
            // that fits is shown from the top.
            function keep_in_range() {
                contentY = Math.max(0, Math.min(contentY, contentHeight - height));
                contentX = Math.max(0, Math.min(contentX, contentWidth - width));
            }
            onContentHeightChanged: keep_in_range()
            onContentWidthChanged: keep_in_range()
            onHeightChanged: keep_in_range()
            onWidthChanged: keep_in_range()

            NoDragPan { view: viewport }

            ColumnLayout {
                id: stack
                objectName: "editor_stack"

                // The widest number field decides how narrow the stack may become before it scrolls
                // sideways; every other cell wraps or shrinks.
                readonly property real minimum_width: Math.max(target_slot.Layout.minimumWidth,
                                                               rate_slot.Layout.minimumWidth,
                                                               duration_slot.Layout.minimumWidth,
                                                               hold_slot.Layout.minimumWidth)

                width: viewport.contentWidth
                // Cells stand at their own heights from the top, one spacing apart, however tall the area.
                height: implicitHeight
                spacing: Metrics.space_s

                Loader {
                    id: kind_slot
                    objectName: "kind_slot"
                    active: !ProgramEditor.is_marker
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: SegmentedControl {
                        objectName: "kind_selector"
                        options: step_detail.kind_options // qmllint disable unqualified
                        value: ProgramEditor.step_kind
                        onSelect: key => {
                            step_detail.take_focus();
                            ProgramEditor.set_step_kind(key);
                        }
                    }
                }

                Loader {
                    id: target_slot
                    objectName: "target_slot"
                    active: ProgramEditor.is_ramp
                    visible: active
                    Layout.fillWidth: true
                    Layout.minimumWidth: active ? implicitWidth : 0
                    sourceComponent: NumberField {
                        objectName: "target_field"
                        label: "Zieltemperatur"
                        unit: "°C"
                        value: ProgramEditor.step_target
                        onValueChanged: ProgramEditor.step_target = value
                        onAdjust: delta => ProgramEditor.adjust_value("target", delta)
                        onCommit: text => ProgramEditor.commit_value("target", text)
                    }
                }

                Loader {
                    id: ramp_mode_slot
                    objectName: "ramp_mode_slot"
                    active: ProgramEditor.is_ramp
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: CaptionedSelector {
                        objectName: "ramp_mode_selector"
                        caption: "Vorgabe"
                        options: step_detail.ramp_mode_options // qmllint disable unqualified
                        value: ProgramEditor.step_ramp_mode
                        onSelect: key => {
                            step_detail.take_focus();
                            ProgramEditor.set_ramp_mode(key);
                        }
                    }
                }

                Loader {
                    id: rate_slot
                    objectName: "rate_slot"
                    active: ProgramEditor.is_ramp && ProgramEditor.step_ramp_mode === "rate"
                    visible: active
                    Layout.fillWidth: true
                    Layout.minimumWidth: active ? implicitWidth : 0
                    sourceComponent: NumberField {
                        objectName: "rate_field"
                        label: "Rate"
                        unit: "°C / " + ProgramEditor.step_unit_label
                        value: ProgramEditor.step_rate
                        onValueChanged: ProgramEditor.step_rate = value
                        onAdjust: delta => ProgramEditor.adjust_value("rate", delta)
                        onCommit: text => ProgramEditor.commit_value("rate", text)
                    }
                }

                Loader {
                    id: duration_slot
                    objectName: "duration_slot"
                    active: ProgramEditor.is_ramp && ProgramEditor.step_ramp_mode === "duration"
                    visible: active
                    Layout.fillWidth: true
                    Layout.minimumWidth: active ? implicitWidth : 0
                    sourceComponent: NumberField {
                        objectName: "duration_field"
                        label: "Gesamtzeit bis Zieltemperatur"
                        unit: ProgramEditor.step_unit_label
                        value: ProgramEditor.step_duration
                        onValueChanged: ProgramEditor.step_duration = value
                        onAdjust: delta => ProgramEditor.adjust_value("duration", delta)
                        onCommit: text => ProgramEditor.commit_value("duration", text)
                    }
                }

                Loader {
                    id: hold_hint_slot
                    objectName: "hold_hint_slot"
                    active: ProgramEditor.is_hold
                    visible: active
                    // A wrapped text's own height follows the width the cell gives it.
                    Layout.fillWidth: true
                    sourceComponent: Text {
                        objectName: "hold_hint"
                        text: "Gehalten wird die Temperatur, die der Schritt davor erreicht."
                        textFormat: Text.PlainText
                        font.pixelSize: Metrics.font_xs
                        color: Theme.text_muted
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                Loader {
                    id: hold_slot
                    objectName: "hold_slot"
                    active: ProgramEditor.is_hold
                    visible: active
                    Layout.fillWidth: true
                    Layout.minimumWidth: active ? implicitWidth : 0
                    sourceComponent: NumberField {
                        objectName: "hold_field"
                        label: "Haltedauer"
                        unit: ProgramEditor.step_unit_label
                        value: ProgramEditor.step_hold
                        onValueChanged: ProgramEditor.step_hold = value
                        onAdjust: delta => ProgramEditor.adjust_value("hold", delta)
                        onCommit: text => ProgramEditor.commit_value("hold", text)
                    }
                }

                Loader {
                    id: time_unit_slot
                    objectName: "time_unit_slot"
                    active: !ProgramEditor.is_marker
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: CaptionedSelector {
                        objectName: "time_unit_selector"
                        caption: "Zeiteinheit"
                        options: step_detail.time_unit_options // qmllint disable unqualified
                        value: ProgramEditor.step_time_unit
                        onSelect: key => {
                            step_detail.take_focus();
                            ProgramEditor.set_time_unit(key);
                        }
                    }
                }

                Loader {
                    id: note_slot
                    objectName: "note_slot"
                    active: ProgramEditor.is_marker
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: NoteField {}
                }

                Loader {
                    id: summary_slot
                    objectName: "summary_slot"
                    active: ProgramEditor.step_band_summary !== ""
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: InfoBox {
                        objectName: "summary_box"
                        text: ProgramEditor.step_band_summary
                        text_color: Theme.text
                        border.width: 0
                    }
                }

                Loader {
                    id: warning_slot
                    objectName: "warning_slot"
                    active: ProgramEditor.step_warning !== ""
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: InfoBox {
                        objectName: "warning_box"
                        text: ProgramEditor.step_warning
                        text_color: Theme.warning
                        border.width: Metrics.unit
                        border.color: Theme.warning
                    }
                }

                TouchCheckBox {
                    id: notify_box
                    objectName: "notify_box"
                    Layout.fillWidth: true
                    Layout.minimumHeight: implicitHeight
                    text: "Vor diesem Schritt bestätigen lassen"
                    checked: ProgramEditor.step_notify
                    onToggled: wanted => {
                        step_detail.take_focus();
                        ProgramEditor.set_notify(wanted);
                    }
                }
            }
        }
    }

    // A caption over a segmented control, as the ramp mode and the time unit are chosen.
    component CaptionedSelector: ColumnLayout {
        id: captioned

        property string caption: ""
        property var options: []
        property string value: ""

        signal select(string key)

        spacing: Metrics.space_xs

        Text {
            objectName: "caption"
            Layout.fillWidth: true
            text: captioned.caption
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_xs
            font.weight: 600
            color: Theme.text_muted
            wrapMode: Text.NoWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        SegmentedControl {
            objectName: "segments"
            Layout.fillWidth: true
            Layout.minimumHeight: implicitHeight
            options: captioned.options
            value: captioned.value
            onSelect: key => captioned.select(key)
        }
    }

    // The note of a start or end step: a caption over a framed one-line entry, linked both ways to
    // ProgramEditor.step_note and handed to the controller on Return and when the entry loses the focus. A note
    // longer than the entry shows its beginning whenever it is not being typed into.
    component NoteField: ColumnLayout {
        spacing: Metrics.space_xs

        Text {
            objectName: "caption"
            Layout.fillWidth: true
            text: "Notiz"
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_xs
            font.weight: 600
            color: Theme.text_muted
            wrapMode: Text.NoWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Rectangle {
            id: note_frame
            objectName: "note_frame"
            Layout.fillWidth: true
            Layout.minimumHeight: Metrics.field_height
            Layout.preferredHeight: Math.max(Metrics.field_height, note_entry.implicitHeight + 2 * Metrics.space_s)
            color: Theme.background_alt
            radius: Metrics.radius
            border.width: Metrics.unit
            border.color: note_entry.activeFocus ? Theme.accent : Theme.border

            TextInput {
                id: note_entry
                objectName: "note_entry"
                x: Metrics.space_m
                y: Metrics.space_s
                width: Math.max(0, note_frame.width - 2 * Metrics.space_m)
                height: Math.max(0, note_frame.height - 2 * Metrics.space_s)
                clip: true
                text: ProgramEditor.step_note
                font.pixelSize: Metrics.font_m
                color: Theme.text
                verticalAlignment: TextInput.AlignVCenter
                Accessible.role: Accessible.EditableText
                Accessible.editable: true

                // Setting a text puts the cursor, and with it the visible part, at the text's end.
                function show_beginning() {
                    if (!activeFocus)
                        cursorPosition = 0;
                }
                Component.onCompleted: show_beginning()

                // The other half of the two-way link: every edit, also an accessibility write, lands at once.
                onTextChanged: {
                    if (text !== ProgramEditor.step_note)
                        ProgramEditor.step_note = text;
                    show_beginning();
                }
                onAccepted: ProgramEditor.commit_note(ProgramEditor.step_note)
                onActiveFocusChanged: {
                    if (activeFocus) {
                        Keyboard.numeric = false;
                    } else {
                        ProgramEditor.commit_note(ProgramEditor.step_note);
                        show_beginning();
                    }
                }
            }
        }
    }

    // A text box of the editor: the band summary, or the warning with its outline.
    component InfoBox: Rectangle {
        id: box

        property string text: ""
        property color text_color: Theme.text

        color: Theme.surface_raised
        radius: Metrics.radius
        implicitWidth: box_text.implicitWidth + 2 * Metrics.space_s
        // The height of the text wrapped at the box's inner width; the box never makes the stack scroll sideways.
        implicitHeight: box_text.contentHeight + 2 * Metrics.space_s
        Layout.minimumWidth: 2 * Metrics.space_s

        Text {
            id: box_text
            objectName: "box_text"
            x: Metrics.space_s
            y: Metrics.space_s
            width: Math.max(0, box.width - 2 * Metrics.space_s)
            text: box.text
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_s
            color: box.text_color
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
