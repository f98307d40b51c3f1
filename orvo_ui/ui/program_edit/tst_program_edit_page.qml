import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

Item {
    id: root
    width: 980
    height: 640

    Component {
        id: page_component
        ProgramEditPage {}
    }

    SignalSpy { id: select_spy; target: ProgramEditor; signalName: "select_step" }
    SignalSpy { id: add_spy; target: ProgramEditor; signalName: "add_step" }
    SignalSpy { id: duplicate_spy; target: ProgramEditor; signalName: "duplicate_step" }
    SignalSpy { id: up_spy; target: ProgramEditor; signalName: "move_step_up" }
    SignalSpy { id: down_spy; target: ProgramEditor; signalName: "move_step_down" }
    SignalSpy { id: remove_spy; target: ProgramEditor; signalName: "remove_step" }

    // Takes the keyboard focus away from the page, as the keyboard's "Fertig" does.
    Item {
        id: focus_sink
        focus: true
    }

    // The step panel's commits and the page's selection changes, in the order they were raised.
    property var calls: []
    Connections {
        target: ProgramEditor
        function onCommit_value(field, text) { root.calls.push("commit_value " + field + " " + text) }
        function onSelect_step(index) { root.calls.push("select_step " + index) }
        function onAdd_step() { root.calls.push("add_step") }
        function onDuplicate_step() { root.calls.push("duplicate_step") }
        function onMove_step_up() { root.calls.push("move_step_up") }
        function onMove_step_down() { root.calls.push("move_step_down") }
        function onRemove_step() { root.calls.push("remove_step") }
    }

    TestCase {
        id: test_case
        name: "ProgramEditPage"
        when: windowShown

        // The step rows the controller builds for the sample program.
        readonly property var sample_steps: [
            { title: "1. Start", detail: "· Ofen beladen", kind: "start", index: 0, notify: true, editable: false },
            { title: "2. Heizen", detail: "→ 200 °C @ 60 °C/min", kind: "heat", index: 1, notify: false,
              editable: true },
            { title: "3. Halten", detail: "1 min", kind: "hold", index: 2, notify: true, editable: true },
            { title: "4. Abkühlen", detail: "→ 80 °C", kind: "cool", index: 3, notify: false, editable: true },
            { title: "5. Ende", detail: "· Fertig", kind: "end", index: 4, notify: true, editable: false },
        ]

        // Plays the controller's push of the editor view.
        function push(steps, selected, editable) {
            verify(ViewModelTest.set("ProgramEditor.steps", steps))
            verify(ViewModelTest.set("ProgramEditor.selected_index", selected))
            verify(ViewModelTest.set("ProgramEditor.selected_editable", editable))
            verify(ViewModelTest.set("ProgramEditor.total_text", "Gesamt 9:30"))
        }

        function make_page() {
            const page = createTemporaryObject(page_component, root, { width: root.width, height: root.height })
            verify(page)
            tryCompare(findChild(page, "step_list"), "count", ProgramEditor.steps.count)
            return page
        }

        function rows_of(page) {
            const list = findChild(page, "step_list")
            list.forceLayout()
            const rows = []
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                verify(row, "row " + i)
                rows.push(row)
            }
            return rows
        }

        // Reset before each test, not after: the page of the last test still lives during its cleanup.
        function init() {
            focus_sink.forceActiveFocus()
            ViewModelTest.reset()
            for (const spy of [select_spy, add_spy, duplicate_spy, up_spy, down_spy, remove_spy])
                spy.clear()
            root.calls = []
        }

        function test_a_selection_change_ends_the_typing_first_data() {
            return [
                { tag: "row", target: "row 4", call: "select_step 4" },
                { tag: "Neu", target: "add_step_button", call: "add_step" },
                { tag: "Kopie", target: "copy_step_button", call: "duplicate_step" },
                { tag: "up", target: "step_up_button", call: "move_step_up" },
                { tag: "down", target: "step_down_button", call: "move_step_down" },
                { tag: "Löschen", target: "delete_step_button", call: "remove_step" },
            ]
        }

        // A tap that can change the selected step takes the focus from the panel's field being typed into, so
        // the field commits into the step it was typed for before the selection changes.
        function test_a_selection_change_ends_the_typing_first(data) {
            push(sample_steps, 1, true)
            verify(ViewModelTest.set("ProgramEditor.step_kind", "heat"))
            verify(ViewModelTest.set("ProgramEditor.step_ramp_mode", "rate"))
            verify(ViewModelTest.set("ProgramEditor.step_rate", "60"))
            const page = make_page()
            const entry = findChild(findChild(page, "rate_field"), "entry")
            mouseClick(entry)
            entry.cursorPosition = entry.length
            keyClick("5")
            mouseClick(data.target === "row 4" ? rows_of(page)[4] : findChild(page, data.target))
            compare(root.calls, ["commit_value rate 605", data.call])
            verify(!entry.activeFocus)
        }

        function test_rows_and_highlight_follow_the_view_model() {
            push(sample_steps, -1, false)
            const page = make_page()
            let rows = rows_of(page)
            compare(rows.map(r => r.item.title), sample_steps.map(s => s.title))
            compare(rows.map(r => r.item.detail), sample_steps.map(s => s.detail))
            compare(rows.map(r => r.selected), [false, false, false, false, false])
            compare(rows[1].y, rows[0].y + 56)

            push(sample_steps, 2, true)
            rows = rows_of(page)
            compare(rows.map(r => r.selected), [false, false, true, false, false])
            verify(Qt.colorEqual(rows[2].color, "#2F4A5E"))
            verify(Qt.colorEqual(rows[1].color, "transparent"))

            // A push that adds a step after the selection moves the highlight to the new row.
            const grown = sample_steps.slice(0, 3).concat(
                [{ title: "4. Heizen", detail: "→ 300 °C @ 5 °C/min", kind: "heat", index: 3, notify: false,
                   editable: true }],
                sample_steps.slice(3).map(s => Object.assign({}, s, {
                    index: s.index + 1, title: (s.index + 2) + s.title.slice(1) })))
            push(grown, 3, true)
            tryCompare(findChild(page, "step_list"), "count", 6)
            rows = rows_of(page)
            compare(rows.map(r => r.item.title),
                    ["1. Start", "2. Heizen", "3. Halten", "4. Heizen", "5. Abkühlen", "6. Ende"])
            compare(rows.map(r => r.selected), [false, false, false, true, false, false])
        }

        function test_tap_on_a_row_asks_the_controller_to_select_it() {
            push(sample_steps, -1, false)
            const page = make_page()
            const rows = rows_of(page)
            mouseClick(rows[2])
            mouseClick(rows[4], 3, 3)
            compare(select_spy.count, 2)
            compare(select_spy.signalArguments[0][0], 2)
            compare(select_spy.signalArguments[1][0], 4)
            // The highlight waits for the controller's answer.
            compare(rows[2].selected, false)
        }

        // "Neu" always works; the other four follow ProgramEditor.selected_editable.
        function test_step_buttons_follow_selected_editable_data() {
            return [
                { tag: "no selection", selected: -1, editable: false },
                { tag: "start selected", selected: 0, editable: false },
                { tag: "end selected", selected: 4, editable: false },
                { tag: "hold selected", selected: 2, editable: true },
            ]
        }

        function test_step_buttons_follow_selected_editable(data) {
            push(sample_steps, data.selected, data.editable)
            const page = make_page()
            const buttons = [
                { name: "add_step_button", text: "Neu", spy: add_spy, always: true },
                { name: "copy_step_button", text: "Kopie", spy: duplicate_spy, always: false },
                { name: "step_up_button", text: "▲", spy: up_spy, always: false },
                { name: "step_down_button", text: "▼", spy: down_spy, always: false },
                { name: "delete_step_button", text: "Löschen", spy: remove_spy, always: false },
            ]
            const spies = buttons.map(b => b.spy)
            for (let i = 0; i < buttons.length; ++i) {
                const button = findChild(page, buttons[i].name)
                compare(button.text, buttons[i].text)
                const expected = buttons[i].always || data.editable
                compare(button.enabled, expected, buttons[i].name)
                mouseClick(button)
                compare(spies[i].count, expected ? 1 : 0, buttons[i].name)
            }
            // One click, one callback: no button raises another's.
            compare(spies.reduce((n, s) => n + s.count, 0), data.editable ? 5 : 1)
            verify(findChild(page, "delete_step_button").danger)
        }

        function test_name_field_is_two_way_and_asks_for_the_text_keyboard() {
            push(sample_steps, -1, false)
            ProgramEditor.program_name = "Beispiel Glasur"
            const page = make_page()
            const input = findChild(page, "name_input")
            const box = findChild(page, "name_box")
            compare(input.text, "Beispiel Glasur")
            verify(Qt.colorEqual(box.border.color, "#313C46"))

            Keyboard.numeric = true
            mouseClick(input)
            verify(input.activeFocus)
            compare(Keyboard.numeric, false)
            verify(Qt.colorEqual(box.border.color, "#64B5F6"))

            input.cursorPosition = input.length
            keyClick(Qt.Key_2)
            compare(ProgramEditor.program_name, "Beispiel Glasur2")
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            compare(ProgramEditor.program_name, "Beispiel Glasu")

            // A tap on the field that already has the focus leaves the keyboard layout alone.
            Keyboard.numeric = true
            mouseClick(input)
            compare(Keyboard.numeric, true)

            // The controller's write (opening another program) shows in the field.
            ProgramEditor.program_name = "Schrühbrand"
            compare(input.text, "Schrühbrand")
            input.cursorPosition = input.length
            keyClick("x")
            compare(ProgramEditor.program_name, "Schrühbrandx")

            focus_sink.forceActiveFocus()
            verify(!input.activeFocus)
            verify(Qt.colorEqual(box.border.color, "#313C46"))
            compare(Keyboard.numeric, true)
        }

        function test_step_list_keeps_its_scroll_position_when_the_rows_are_rewritten() {
            const many = []
            for (let i = 0; i < 30; ++i)
                many.push({ title: (i + 1) + ". Halten", detail: i + " min", kind: "hold", index: i, notify: false,
                            editable: i > 0 && i < 29 })
            push(many, -1, false)
            const page = make_page()
            const list = findChild(page, "step_list")
            list.contentY = 600
            compare(list.contentY, 600)

            // Selecting a row pushes the whole step list again, one detail changed.
            const changed = many.map(s => Object.assign({}, s))
            changed[14].detail = "15 min, bearbeitet"
            push(changed, 14, true)
            compare(list.contentY, 600)
            list.forceLayout()
            const row = list.itemAtIndex(14)
            verify(row)
            compare(row.item.detail, "15 min, bearbeitet")
            verify(row.selected)

            // A push that removes a row keeps the position as well.
            push(changed.slice(0, 29), -1, false)
            tryCompare(list, "count", 29)
            compare(list.contentY, 600)
        }

        function test_vertical_scroll_bar_shows_when_nothing_can_scroll() {
            push([sample_steps[0], sample_steps[4]], -1, false)
            const page = make_page()
            const list = findChild(page, "step_list")
            verify(list.contentHeight < list.height)
            const bar = findChild(list, "step_list_vbar")
            verify(bar.visible)
            verify(bar.contentItem.opacity > 0)
            // The rows leave the bar its strip.
            const row = rows_of(page)[0]
            compare(row.width + bar.width, list.width)
        }

        function test_graph_shows_the_planned_profile_only() {
            push(sample_steps, -1, false)
            const page = make_page()
            const graph = findChild(page, "profile_graph")
            compare(graph.title, "Soll-Profil")
            compare(graph.show_actual, false)
        }

        function test_layout_follows_the_scale_data() {
            return [
                { tag: "scale 1", scale: 1.0 },
                { tag: "scale 1.5", scale: 1.5 },
            ]
        }

        function test_layout_follows_the_scale(data) {
            push(sample_steps, 2, true)
            ViewModelTest.set_metrics(1024, 800, data.scale)
            const s = data.scale
            const page = make_page()
            const box = findChild(page, "name_box")
            const total = findChild(page, "total_label")
            const graph = findChild(page, "profile_graph")
            const list = findChild(page, "step_list")
            const slot = findChild(page, "step_detail")
            tryCompare(graph, "height", 0.16 * 800 * s)
            const at = item => item.mapToItem(page, 0, 0)

            compare(at(box).y, 0)
            compare(box.height, 44 * s)
            compare(box.radius, 10 * s)
            compare(total.text, "Gesamt 9:30")
            fuzzyCompare(at(total).x + total.width, page.width, 0.5)
            fuzzyCompare(at(total).x, box.width + 8 * s, 0.5)

            fuzzyCompare(at(graph).y + graph.height, page.height, 0.5)
            compare(graph.width, page.width)

            // Step list and detail panel halve the middle band.
            fuzzyCompare(list.parent.width, (page.width - 8 * s) / 2, 0.5)
            fuzzyCompare(slot.width, (page.width - 8 * s) / 2, 0.5)
            fuzzyCompare(at(list).y, 44 * s + 8 * s, 0.5)
            fuzzyCompare(at(slot).y + slot.height + 8 * s, at(graph).y, 0.5)

            // Five buttons of one width below the list.
            const names = ["add_step_button", "copy_step_button", "step_up_button", "step_down_button",
                           "delete_step_button"]
            const buttons = names.map(n => findChild(page, n))
            const share = (list.parent.width - 4 * 4 * s) / 5
            for (const b of buttons) {
                fuzzyCompare(b.width, share, 1)
                compare(b.height, 44 * s)
                fuzzyCompare(at(b).y + b.height + 8 * s, at(graph).y, 0.5)
            }
            fuzzyCompare(at(buttons[0]).y - 8 * s, at(list).y + list.height, 0.5)
            list.forceLayout()
            compare(list.itemAtIndex(0).height, 56 * s)
        }
    }
}
