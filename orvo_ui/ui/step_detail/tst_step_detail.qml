import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

// The step panel with the view-model written as the controller would write it.
Item {
    id: root
    width: 900
    height: 900

    Component {
        id: panel_component
        StepDetail {}
    }

    // Takes the keyboard focus away from the panel, as the keyboard's "Fertig" does.
    Item {
        id: focus_sink
        focus: true
    }

    // Whether any text input of the window has the keyboard focus (the window shows the keyboard while it has).
    TextInputFocus {
        id: text_focus
        window: root.Window.window
    }

    // Every callback of the panel in the order it was raised, with the step the panel showed at that moment.
    property var calls: []
    Connections {
        target: ProgramEditor
        function onSet_step_kind(key) { root.log("set_step_kind " + key) }
        function onSet_ramp_mode(key) { root.log("set_ramp_mode " + key) }
        function onSet_time_unit(key) { root.log("set_time_unit " + key) }
        function onSet_notify(on) { root.log("set_notify " + on) }
        function onAdjust_value(field, delta) { root.log("adjust_value " + field + " " + delta) }
        function onCommit_value(field, text) { root.log("commit_value " + field + " " + text) }
        function onCommit_note(text) { root.log("commit_note " + text) }
    }
    function log(call) {
        calls.push(call + " @" + ProgramEditor.step_kind + "/" + ProgramEditor.step_ramp_mode)
    }

    TestCase {
        id: test_case
        name: "StepDetail"
        when: windowShown

        // What the controller writes for one selected step.
        function show(step) {
            const s = Object.assign({ index: 1, kind: "heat", mode: "rate", unit: "minutes", target: "200",
                                      rate: "60", duration: "10", hold: "30", note: "", notify: false,
                                      summary: "", warning: "" }, step)
            const props = { selected_index: s.index, step_kind: s.kind, step_ramp_mode: s.mode,
                            step_time_unit: s.unit, step_target: s.target, step_rate: s.rate,
                            step_duration: s.duration, step_hold: s.hold, step_note: s.note,
                            step_notify: s.notify, step_band_summary: s.summary, step_warning: s.warning }
            for (const name in props)
                verify(ViewModelTest.set("ProgramEditor." + name, props[name]), name)
        }

        function make_panel(width, height) {
            const panel = createTemporaryObject(panel_component, root,
                                                { width: width || 460, height: height || 820 })
            verify(panel)
            waitForRendering(panel)
            return panel
        }

        function at(item, panel) { return item.mapToItem(panel, 0, 0) }

        // The cells of the editor stack that exist, top down.
        function cells(panel) {
            const stack = findChild(panel, "editor_stack")
            verify(stack)
            return Array.from(stack.children).filter(c => c.visible).sort((a, b) => a.y - b.y)
        }

        function entry_of(panel, name) {
            const field = findChild(panel, name)
            verify(field, name)
            return findChild(field, "entry")
        }

        function type_text(text) {
            for (const ch of text)
                keyClick(ch)
        }

        function init() {
            focus_sink.forceActiveFocus()
            ViewModelTest.reset()
            ViewModelTest.set_metrics(1024, 800, 1.0)
            root.calls = []
        }

        // Heading always; below it the hint while nothing is selected (any negative index), else the editor.
        function test_heading_over_hint_or_editor() {
            show({ index: -1, kind: "" })
            const panel = make_panel(460, 400)
            const heading = findChild(panel, "step_detail_heading")
            compare(heading.text, "Ausgewählter Schritt")
            compare(heading.font.pixelSize, 13)
            compare(heading.font.weight, 700)
            compare(at(heading, panel).x, 14)
            compare(at(heading, panel).y, 14)
            const hint = findChild(panel, "step_detail_placeholder")
            compare(hint.text, "Links einen Schritt auswählen.")
            compare(findChild(panel, "editor_slot").item, null)
            // The spare height is shared by the two cells: the hint is centred in the lower one.
            const free = 400 - 28 - heading.implicitHeight - 8 - hint.implicitHeight
            fuzzyCompare(hint.mapToItem(panel, 0, (hint.height - hint.contentHeight) / 2).y,
                         14 + heading.implicitHeight + free / 2 + 8 + free / 4, 1)
            verify(panel.Layout.minimumWidth >= heading.implicitWidth + 28)

            ViewModelTest.set("ProgramEditor.selected_index", 0)
            compare(findChild(panel, "placeholder_slot").item, null)
            const area = findChild(panel, "editor_slot").item
            verify(area)
            waitForRendering(panel)
            compare(at(area, panel).x, 14)
            compare(area.width, 460 - 28)
            fuzzyCompare(at(area, panel).y + area.height, 400 - 14, 0.5)
            // Another step keeps the editor; any negative index brings the hint back.
            ViewModelTest.set("ProgramEditor.selected_index", 3)
            compare(findChild(panel, "editor_slot").item, area)
            ViewModelTest.set("ProgramEditor.selected_index", -7)
            verify(findChild(panel, "placeholder_slot").item)
            compare(findChild(panel, "editor_slot").item, null)
        }

        function test_cells_by_kind_and_mode_data() {
            const summary = "20 °C → 200 °C · +180 °C · 3 min · 60 °C/min"
            return [
                { tag: "start", step: { kind: "start", mode: "auto" }, cells: ["note_slot", "notify_box"] },
                { tag: "end with a warning", step: { kind: "end", mode: "auto", warning: "!" },
                  cells: ["note_slot", "warning_slot", "notify_box"] },
                { tag: "heat by rate", step: { kind: "heat", mode: "rate", summary: summary },
                  cells: ["kind_slot", "target_slot", "ramp_mode_slot", "rate_slot", "time_unit_slot",
                          "summary_slot", "notify_box"] },
                { tag: "heat by time, no effect", step: { kind: "heat", mode: "duration", summary: "x", warning: "y" },
                  cells: ["kind_slot", "target_slot", "ramp_mode_slot", "duration_slot", "time_unit_slot",
                          "summary_slot", "warning_slot", "notify_box"] },
                { tag: "heat automatic", step: { kind: "heat", mode: "auto" },
                  cells: ["kind_slot", "target_slot", "ramp_mode_slot", "time_unit_slot", "notify_box"] },
                { tag: "cool automatic", step: { kind: "cool", mode: "auto", summary: "x" },
                  cells: ["kind_slot", "target_slot", "ramp_mode_slot", "time_unit_slot", "summary_slot",
                          "notify_box"] },
                // A mode left over from another kind shows no ramp field on a hold.
                { tag: "hold", step: { kind: "hold", mode: "rate", summary: "hält 200 °C · 30 min" },
                  cells: ["kind_slot", "hold_hint_slot", "hold_slot", "time_unit_slot", "summary_slot",
                          "notify_box"] },
                { tag: "unknown kind", step: { kind: "glaze", mode: "rate" },
                  cells: ["kind_slot", "time_unit_slot", "notify_box"] },
            ]
        }

        // The present cells stand in table order from the top, one spacing apart, as wide as the viewport.
        function test_cells_by_kind_and_mode(data) {
            show(data.step)
            const panel = make_panel()
            const present = cells(panel)
            compare(present.map(c => c.objectName), data.cells)
            const viewport = findChild(panel, "editor_area")
            compare(present[0].y, 0)
            for (let i = 0; i < present.length; ++i) {
                compare(present[i].x, 0)
                compare(present[i].width, viewport.width)
                if (i > 0)
                    fuzzyCompare(present[i].y, present[i - 1].y + present[i - 1].height + 8, 0.5)
            }
        }

        function test_selectors_offer_their_options_and_raise_every_tap_data() {
            return [
                { tag: "kind", name: "kind_selector", property: "step_kind", shown: "hold",
                  call: "set_step_kind", keys: ["heat", "hold", "cool"], labels: ["Heizen", "Halten", "Abkühlen"] },
                { tag: "ramp mode", name: "ramp_mode_selector", property: "step_ramp_mode", shown: "rate",
                  call: "set_ramp_mode", keys: ["rate", "duration", "auto"], labels: ["Rate", "Zeit", "Automatisch"],
                  caption: "Vorgabe" },
                { tag: "time unit", name: "time_unit_selector", property: "step_time_unit", shown: "minutes",
                  call: "set_time_unit", keys: ["seconds", "minutes", "hours"],
                  labels: ["Sekunden", "Minuten", "Stunden"], caption: "Zeiteinheit" },
            ]
        }

        // The highlight follows the view-model only; every tap, on the highlighted segment too, is one callback.
        function test_selectors_offer_their_options_and_raise_every_tap(data) {
            show({ kind: data.tag === "kind" ? "hold" : "heat", mode: "rate", unit: "minutes" })
            const panel = make_panel()
            const selector = findChild(panel, data.name)
            verify(selector)
            if (data.caption) {
                compare(findChild(selector, "caption").text, data.caption)
                compare(findChild(selector, "caption").font.weight, 600)
            }
            const segments = data.keys.map(k => findChild(selector, "segment_" + k))
            compare(segments.map(s => findChild(s, "label").text), data.labels)
            compare(segments.map(s => s.selected), data.keys.map(k => k === data.shown))
            for (const s of segments)
                mouseClick(s)
            compare(root.calls.map(c => c.split(" @")[0]), data.keys.map(k => data.call + " " + k))
            compare(segments.map(s => s.selected), data.keys.map(k => k === data.shown))
            verify(ViewModelTest.set("ProgramEditor." + data.property, data.keys[2]))
            compare(segments.map(s => s.selected), [false, false, true])
        }

        // The box shows the controller's flag and asks for its negation; it changes only when the flag does.
        function test_check_box_asks_for_the_other_state() {
            show({ kind: "end", mode: "auto", notify: true })
            const panel = make_panel()
            const box = findChild(panel, "notify_box")
            compare(box.text, "Vor diesem Schritt bestätigen lassen")
            compare(box.checked, true)
            mouseClick(box)
            compare(root.calls, ["set_notify false @end/auto"])
            compare(box.checked, true)
            ViewModelTest.set("ProgramEditor.step_notify", false)
            compare(box.checked, false)
            mouseClick(box)
            compare(root.calls[1], "set_notify true @end/auto")
            verify(box.height >= 58)
        }

        function test_number_fields_data() {
            return [
                { tag: "target", show: { kind: "heat", mode: "rate" }, name: "target_field", key: "target",
                  property: "step_target", label: "Zieltemperatur", units: ["°C", "°C", "°C"] },
                { tag: "rate", show: { kind: "cool", mode: "rate" }, name: "rate_field", key: "rate",
                  property: "step_rate", label: "Rate", units: ["°C / s", "°C / min", "°C / h"] },
                { tag: "ramp time", show: { kind: "heat", mode: "duration" }, name: "duration_field", key: "duration",
                  property: "step_duration", label: "Gesamtzeit bis Zieltemperatur", units: ["s", "min", "h"] },
                { tag: "hold time", show: { kind: "hold", mode: "auto" }, name: "hold_field", key: "hold",
                  property: "step_hold", label: "Haltedauer", units: ["s", "min", "h"] },
            ]
        }

        // Each field shows its view-model text in the step's unit, writes every edit back at once, and reports
        // its steppers and its text (on Return, keeping the focus, and on losing the focus) under its key.
        function test_number_fields(data) {
            show(data.show)
            ViewModelTest.set("ProgramEditor." + data.property, "12.5")
            const panel = make_panel()
            const field = findChild(panel, data.name)
            compare(field.label, data.label)
            const units = ["seconds", "minutes", "hours"]
            for (let i = 0; i < units.length; ++i) {
                ViewModelTest.set("ProgramEditor.step_time_unit", units[i])
                compare(field.unit, data.units[i])
            }
            const entry = entry_of(panel, data.name)
            compare(entry.text, "12.5")

            Keyboard.numeric = false
            mouseClick(entry)
            verify(entry.activeFocus)
            compare(Keyboard.numeric, true)
            entry.cursorPosition = entry.length
            keyClick(Qt.Key_Backspace)
            type_text("75")
            compare(ProgramEditor[data.property], "12.75")
            keyClick(Qt.Key_Return)
            verify(entry.activeFocus)
            mouseClick(findChild(field, "plus_button"))
            mouseClick(findChild(field, "minus_button"))
            verify(entry.activeFocus)
            focus_sink.forceActiveFocus()
            const at_step = " @" + ProgramEditor.step_kind + "/" + ProgramEditor.step_ramp_mode
            compare(root.calls, ["commit_value " + data.key + " 12.75", "adjust_value " + data.key + " 1",
                                 "adjust_value " + data.key + " -1", "commit_value " + data.key + " 12.75"]
                                .map(c => c + at_step))
            // The controller's write replaces the text.
            ViewModelTest.set("ProgramEditor." + data.property, "13")
            compare(entry.text, "13")
        }

        function test_note_field() {
            show({ kind: "end", mode: "auto", note: "Fertig" })
            const panel = make_panel()
            const slot = findChild(panel, "note_slot")
            compare(findChild(slot, "caption").text, "Notiz")
            const entry = findChild(panel, "note_entry")
            const frame = findChild(panel, "note_frame")
            compare(entry.text, "Fertig")
            verify(Qt.colorEqual(frame.border.color, "#313C46"))
            verify(frame.height >= 58)

            Keyboard.numeric = true
            mouseClick(entry)
            verify(entry.activeFocus)
            compare(Keyboard.numeric, false)
            verify(Qt.colorEqual(frame.border.color, "#64B5F6"))
            entry.cursorPosition = entry.length
            type_text(" !")
            compare(ProgramEditor.step_note, "Fertig !")
            keyClick(Qt.Key_Return)
            verify(entry.activeFocus)
            focus_sink.forceActiveFocus()
            verify(Qt.colorEqual(frame.border.color, "#313C46"))
            compare(root.calls, ["commit_note Fertig ! @end/auto", "commit_note Fertig ! @end/auto"])

            // Another marker keeps the field and shows its note; the controller's write replaces the text.
            ViewModelTest.set("ProgramEditor.step_kind", "start")
            ViewModelTest.set("ProgramEditor.step_note", "")
            compare(findChild(panel, "note_entry"), entry)
            compare(entry.text, "")
            // An accessibility write only changes the text.
            entry.text = "<b>Ofen</b>"
            compare(ProgramEditor.step_note, "<b>Ofen</b>")
            compare(root.calls.length, 2)
        }

        // A note wider than the entry shows its beginning whenever it is not typed into: as the entry comes, when
        // the typing ends and when the controller writes another note; while typing, the cursor stays in sight.
        function test_a_long_note_shows_its_beginning_when_not_typed_into() {
            const long_note = "Ofen beladen, Abluftklappe schließen und die Glasurproben ins Spionloch legen ".repeat(3)
            show({ kind: "start", mode: "auto", note: long_note })
            const panel = make_panel()
            const entry = findChild(panel, "note_entry")
            const start_x = () => entry.positionToRectangle(0).x
            verify(entry.contentWidth > entry.width, "the note is wider than the entry")
            compare(start_x(), 0, "as the entry comes")

            mouseClick(entry)
            entry.cursorPosition = entry.length
            type_text(" Ende")
            verify(entry.positionToRectangle(entry.length).x <= entry.width, "the end while typing")
            verify(start_x() < 0)
            focus_sink.forceActiveFocus()
            compare(start_x(), 0, "when the typing ends")

            mouseClick(entry)
            entry.cursorPosition = entry.length
            focus_sink.forceActiveFocus()
            ViewModelTest.set("ProgramEditor.step_note", "Anderer Text: " + long_note)
            compare(entry.text, "Anderer Text: " + long_note)
            compare(start_x(), 0, "after the controller's write")
        }

        function test_summary_and_warning_boxes() {
            const warning = "Ohne Wirkung: hier sind schon 200 °C erreicht. Ziel höher setzen oder Schritt verschieben."
            show({ kind: "heat", mode: "auto", summary: "200 °C → 200 °C · +0 °C", warning: warning })
            const panel = make_panel(460)
            const summary = findChild(panel, "summary_box")
            const box = findChild(panel, "warning_box")
            compare(findChild(summary, "box_text").text, "200 °C → 200 °C · +0 °C")
            compare(summary.border.width, 0)
            verify(Qt.colorEqual(summary.color, "#242B33"))
            verify(Qt.colorEqual(findChild(summary, "box_text").color, "#F2F5F8"))
            compare(box.border.width, 1)
            verify(Qt.colorEqual(box.border.color, "#F0C674"))
            const text = findChild(box, "box_text")
            verify(Qt.colorEqual(text.color, "#F0C674"))
            compare(text.textFormat, Text.PlainText)
            compare(at(text, box).x, 8)
            compare(at(text, box).y, 8)
            compare(text.width, box.width - 16)
            // The warning wraps at word boundaries; the box holds every line.
            verify(text.lineCount > 1)
            compare(box.height, text.contentHeight + 16)
            const two_lines = box.height

            // Narrower: more lines, a taller box, and still no sideways scrolling.
            panel.width = 260
            waitForRendering(panel)
            verify(text.lineCount > 2)
            verify(box.height > two_lines)
            compare(box.height, text.contentHeight + 16)
            const viewport = findChild(panel, "editor_area")
            compare(viewport.contentWidth, viewport.width)

            // A single space is a text too; the empty text removes the box and its gap.
            ViewModelTest.set("ProgramEditor.step_warning", " ")
            verify(findChild(panel, "warning_box"))
            ViewModelTest.set("ProgramEditor.step_warning", "")
            ViewModelTest.set("ProgramEditor.step_band_summary", "")
            compare(cells(panel).map(c => c.objectName).slice(-2), ["time_unit_slot", "notify_box"])
        }

        // A short area scrolls by wheel and bar, never by dragging, and shows a shorter step from the top.
        function test_scrolling() {
            show({ kind: "heat", mode: "rate", summary: "x", warning: "y" })
            const panel = make_panel(460, 300)
            const area = findChild(panel, "editor_area")
            const viewport = findChild(panel, "editor_area")
            verify(viewport.contentHeight > viewport.height)
            verify(area.ScrollBar.vertical.visible)
            compare(area.ScrollBar.vertical.policy, ScrollBar.AlwaysOn)
            compare(area.ScrollBar.horizontal.policy, ScrollBar.AlwaysOff)
            compare(findChild(panel, "notify_box").height, 58)
            compare(findChild(panel, "kind_selector").height, 44)

            mouseDrag(findChild(panel, "ramp_mode_selector"), 100, 30, 0, -120)
            compare(viewport.contentY, 0)
            mouseWheel(area, 100, 100, 0, -240)
            verify(viewport.contentY > 0)
            mouseWheel(area, 100, 100, 0, -100000)
            fuzzyCompare(viewport.contentY, viewport.contentHeight - viewport.height, 0.5)

            show({ kind: "end", mode: "auto", summary: "", warning: "" })
            tryCompare(viewport, "contentY", 0)
            compare(area.ScrollBar.vertical.policy, ScrollBar.AlwaysOff)

            // Narrower than the widest field: the stack keeps the field's width and scrolls sideways.
            show({ kind: "heat", mode: "duration" })
            panel.width = 150
            waitForRendering(panel)
            const field = findChild(panel, "duration_field")
            compare(viewport.contentWidth, field.implicitWidth)
            verify(viewport.contentWidth > viewport.width)
            compare(area.ScrollBar.horizontal.policy, ScrollBar.AlwaysOn)
        }

        function test_a_tap_ends_the_typing_before_it_changes_the_step_data() {
            return [
                { tag: "rate, then the ramp mode", show: { kind: "heat", mode: "rate" }, field: "rate_field",
                  tap: "ramp_mode_selector/segment_duration",
                  calls: ["commit_value rate 607 @heat/rate", "set_ramp_mode duration @heat/rate"] },
                { tag: "target, then the kind", show: { kind: "heat", mode: "duration" }, field: "target_field",
                  tap: "kind_selector/segment_hold",
                  calls: ["commit_value target 2007 @heat/duration", "set_step_kind hold @heat/duration"] },
                { tag: "hold, then the time unit", show: { kind: "hold", mode: "auto" }, field: "hold_field",
                  tap: "time_unit_selector/segment_hours",
                  calls: ["commit_value hold 307 @hold/auto", "set_time_unit hours @hold/auto"] },
                { tag: "ramp time, then the check box", show: { kind: "cool", mode: "duration" },
                  field: "duration_field", tap: "notify_box",
                  calls: ["commit_value duration 107 @cool/duration", "set_notify true @cool/duration"] },
                { tag: "note, then the check box", show: { kind: "start", mode: "auto", note: "Ofen" },
                  field: "note_slot", tap: "notify_box",
                  calls: ["commit_note Ofen7 @start/auto", "set_notify true @start/auto"] },
            ]
        }

        // The field being typed into commits while the panel still shows the step it was typed for; the
        // keyboard goes, since no text input keeps the focus.
        function test_a_tap_ends_the_typing_before_it_changes_the_step(data) {
            show(data.show)
            const panel = make_panel()
            const entry = data.field === "note_slot" ? findChild(panel, "note_entry") : entry_of(panel, data.field)
            mouseClick(entry)
            entry.cursorPosition = entry.length
            keyClick("7")
            verify(text_focus.active)
            let target = panel
            for (const name of data.tap.split("/"))
                target = findChild(target, name)
            mouseClick(target)
            compare(root.calls, data.calls)
            verify(!entry.activeFocus)
            verify(!text_focus.active)
        }

        // A field that goes with its condition takes the focus with it.
        function test_a_removed_field_does_not_keep_the_focus() {
            show({ kind: "heat", mode: "rate" })
            const panel = make_panel()
            mouseClick(entry_of(panel, "rate_field"))
            verify(text_focus.active)
            ViewModelTest.set("ProgramEditor.step_ramp_mode", "duration")
            compare(findChild(panel, "rate_slot").item, null)
            verify(!text_focus.active)
            const duration = entry_of(panel, "duration_field")
            verify(!duration.activeFocus)
            compare(duration.text, "10")
        }
    }
}
