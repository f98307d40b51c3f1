import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

Item {
    id: root
    // The page area of the 1024 × 800 window, which shows no bar on this page.
    width: 980
    height: 702

    Component {
        id: page_component
        RunPage {}
    }

    SignalSpy { id: abort_spy; target: RunView; signalName: "abort" }
    SignalSpy { id: skip_spy; target: RunView; signalName: "skip" }
    SignalSpy { id: finish_spy; target: RunView; signalName: "finish" }
    SignalSpy { id: confirm_spy; target: RunView; signalName: "confirm_ack" }

    TestCase {
        id: test_case
        name: "RunPage"
        when: windowShown

        // The run view as the controller writes it while heating.
        readonly property var heating: ({
            program_name: "Beispiel Glasur",
            step_text: "Schritt 2 von 5: Heizen",
            temperature_text: "119 °C",
            heater_on: true,
            state_text: "Läuft",
            elapsed_text: "1:40",
            remaining_text: "",
            waiting_ack: false,
            ack_message: "",
            can_skip: true,
        })

        function write_run_view(values) {
            for (const key in values)
                verify(ViewModelTest.set("RunView." + key, values[key]), key)
        }

        function make_page(values, size) {
            write_run_view(values)
            const page = createTemporaryObject(page_component, root,
                                               size || { width: root.width, height: root.height })
            verify(page)
            waitForItemPolished(page)
            return page
        }

        function part(page, name) {
            const found = findChild(page, name)
            verify(found, name)
            return found
        }

        function settle(page) {
            waitForItemPolished(page)
            waitForItemPolished(part(page, "status_rows"))
            waitForItemPolished(page)
        }

        function init() {
            ViewModelTest.reset()
            abort_spy.clear()
            skip_spy.clear()
            finish_spy.clear()
            confirm_spy.clear()
        }

        function test_texts_per_runner_state_data() {
            return [
                { tag: "heating", values: heating, heater: "Heizung an", remaining: "", prompt: "", skip: true },
                { tag: "holding", values: Object.assign({}, heating, {
                      step_text: "Schritt 3 von 5: Halten", temperature_text: "199.5 °C", heater_on: false,
                      elapsed_text: "3:21", remaining_text: "Restzeit 0:40" }),
                  heater: "Heizung aus", remaining: "Restzeit 0:40", prompt: "", skip: true },
                { tag: "waiting", values: Object.assign({}, heating, {
                      step_text: "Schritt 3 von 5: Halten", heater_on: false, state_text: "Warte auf Bestätigung",
                      waiting_ack: true, ack_message: "Schritt „Halten“ bestätigen" }),
                  heater: "Heizung aus", remaining: "", prompt: "Schritt „Halten“ bestätigen", skip: true },
                { tag: "finished", values: Object.assign({}, heating, {
                      step_text: "Schritt 5 von 5: Ende", heater_on: false, state_text: "Fertig", can_skip: false }),
                  heater: "Heizung aus", remaining: "", prompt: "", skip: false },
                { tag: "aborted", values: Object.assign({}, heating, { state_text: "Abgebrochen", heater_on: false,
                      can_skip: false }),
                  heater: "Heizung aus", remaining: "", prompt: "", skip: false },
                // Nothing written yet: both cards, their labels, the graph and the buttons are still there.
                { tag: "no program", values: {}, heater: "Heizung aus", remaining: "", prompt: "", skip: false },
            ]
        }

        function test_texts_per_runner_state(data) {
            const page = make_page(data.values)
            const v = data.values
            compare(part(page, "program_name_text").text, v.program_name || "")
            compare(part(page, "step_text").text, v.step_text || "")
            compare(part(page, "temperature_text").text, v.temperature_text || "")
            compare(part(page, "temperature_text").color, Theme.heater_on, "the temperature ignores the heater")
            const heater = part(page, "heater_text")
            compare(heater.text, data.heater)
            compare(heater.color, v.heater_on ? Theme.heater_on : Theme.text_muted)
            compare(findChild(part(page, "state_row"), "label").text, "Status")
            compare(part(page, "state_row").value, v.state_text || "")
            compare(findChild(part(page, "elapsed_row"), "label").text, "Laufzeit")
            compare(part(page, "elapsed_row").value, v.elapsed_text || "")

            const remaining = part(page, "remaining_slot")
            compare(remaining.active, data.remaining !== "")
            if (data.remaining !== "") {
                compare(remaining.item.label, "Schritt")
                compare(remaining.item.value, data.remaining)
            }
            const prompt = part(page, "ack_slot")
            compare(prompt.active, data.prompt !== "")
            if (data.prompt !== "")
                compare(findChild(prompt.item, "ack_message").text, data.prompt)

            compare(part(page, "skip_button").enabled, data.skip)
            verify(part(page, "stop_button").enabled)
            verify(part(page, "menu_button").enabled)
            verify(part(page, "graph").show_actual)
            compare(part(page, "graph").title, "Verlauf")
        }

        // Names, steps, reasons and prompts come from files and typing: markup in them stays text.
        function test_texts_showing_data_are_plain() {
            const markup = "<b>fett</b> &amp; <i>kursiv</i>"
            const page = make_page({ program_name: markup, step_text: markup, temperature_text: markup,
                                     state_text: markup, elapsed_text: markup, remaining_text: markup,
                                     waiting_ack: true, ack_message: markup })
            const texts = [part(page, "program_name_text"), part(page, "step_text"), part(page, "temperature_text"),
                           findChild(part(page, "state_row"), "value"),
                           findChild(part(page, "elapsed_row"), "value"),
                           findChild(part(page, "remaining_slot").item, "value"),
                           findChild(part(page, "ack_slot").item, "ack_message")]
            for (const text of texts) {
                compare(text.textFormat, Text.PlainText, text.objectName)
                compare(text.text, markup)
            }
        }

        function test_buttons_raise_their_callbacks_data() {
            return [
                { tag: "Stop", button: "stop_button", spy: "abort", caption: "Stop" },
                { tag: "Schritt überspringen", button: "skip_button", spy: "skip", caption: "Schritt überspringen" },
                { tag: "Zum Menü", button: "menu_button", spy: "finish", caption: "Zum Menü" },
                { tag: "Bestätigen", button: "confirm_button", spy: "confirm", caption: "Bestätigen" },
            ]
        }

        function test_buttons_raise_their_callbacks(data) {
            const page = make_page(Object.assign({}, heating, { waiting_ack: true, ack_message: "Start: Ofen beladen" }))
            const button = part(page, data.button)
            compare(button.text, data.caption)
            mouseClick(button)
            const spies = { abort: abort_spy, skip: skip_spy, finish: finish_spy, confirm: confirm_spy }
            for (const name in spies)
                compare(spies[name].count, name === data.spy ? 1 : 0, name)
        }

        // After the end "Schritt überspringen" is dim and deaf; "Stop" and "Zum Menü" still answer.
        function test_a_run_that_has_ended_cannot_be_skipped() {
            const page = make_page(Object.assign({}, heating, { state_text: "Fertig", can_skip: false }))
            const skip = part(page, "skip_button")
            compare(findChild(skip, "label").color, Theme.text_dim)
            mouseClick(skip)
            compare(skip_spy.count, 0)
            mouseClick(part(page, "stop_button"))
            mouseClick(part(page, "menu_button"))
            compare(abort_spy.count, 1)
            compare(finish_spy.count, 1)
            verify(part(page, "stop_button").danger)
        }

        // The column from the top: summary card, status card, graph, prompt, buttons, 8 apart; the remaining time
        // row and the prompt take their height, with one gap, from the graph alone.
        function test_conditional_elements_take_their_room_from_the_graph() {
            const page = make_page(heating)
            const graph = part(page, "graph")
            const status = part(page, "status_card")
            const buttons = part(page, "button_row")
            const graph_height = graph.height
            const status_height = status.height
            compare(part(page, "summary_card").y, 0)
            compare(status.y, part(page, "summary_card").height + 8)
            compare(graph.y, status.y + status.height + 8)
            compare(buttons.y, graph.y + graph.height + 8)
            compare(buttons.y + buttons.height, page.height)
            compare(buttons.height, 58)

            ViewModelTest.set("RunView.remaining_text", "Restzeit 0:59")
            settle(page)
            const row = part(page, "remaining_slot")
            verify(row.height > 0)
            compare(status.height, status_height + 4 + row.height)
            compare(graph.height, graph_height - 4 - row.height)
            compare(row.y, part(page, "elapsed_row").y + part(page, "elapsed_row").height + 4)

            ViewModelTest.set("RunView.waiting_ack", true)
            ViewModelTest.set("RunView.ack_message", "Schritt „Halten“ bestätigen")
            settle(page)
            const prompt = part(page, "ack_slot")
            compare(prompt.y, graph.y + graph.height + 8)
            compare(buttons.y, prompt.y + prompt.height + 8)
            compare(graph.height, graph_height - 4 - row.height - 8 - prompt.height)

            ViewModelTest.set("RunView.remaining_text", "")
            ViewModelTest.set("RunView.waiting_ack", false)
            settle(page)
            compare(status.height, status_height)
            compare(graph.height, graph_height)
            compare(buttons.y + buttons.height, page.height)
        }

        // The prompt: the message centred and wrapped over the inner width, never cut; the button below it.
        function test_a_long_prompt_wraps_and_makes_the_box_taller() {
            const long_message = "Schritt „Halten“ bestätigen, sobald die Glasurproben aus dem Spion genommen "
                               + "und die Abluftklappe geschlossen ist; erst dann geht der Brand weiter."
            const page = make_page(Object.assign({}, heating, { waiting_ack: true, ack_message: "kurz" }))
            const box = part(page, "ack_slot")
            const short_height = box.height
            ViewModelTest.set("RunView.ack_message", long_message)
            settle(page)
            const message = findChild(box.item, "ack_message")
            const button = findChild(box.item, "confirm_button")
            verify(message.lineCount > 1)
            verify(!message.scrolls)
            compare(message.height, message.content_height)
            compare(message.horizontalAlignment, Text.AlignHCenter)
            compare(message.x, 14)
            compare(message.y, 14)
            compare(message.width, page.width - 28)
            compare(button.x, 14)
            compare(button.width, page.width - 28)
            compare(button.y, 14 + message.height + 8)
            verify(button.primary)
            compare(box.height, 14 + message.height + 8 + 58 + 14)
            verify(box.height > short_height)
            compare(box.item.border.width, 2)
            compare(box.item.border.color, Theme.warning)
            compare(part(page, "button_row").y + part(page, "button_row").height, page.height)
        }

        // On a low screen the graph yields before anything else: the prompt and the buttons stay on the page.
        function test_a_low_page_keeps_the_prompt_and_the_buttons() {
            const page = make_page(Object.assign({}, heating, { waiting_ack: true,
                                                                ack_message: "Schritt „Halten“ bestätigen" }),
                                   { width: 756, height: 382 })
            settle(page)
            const buttons = part(page, "button_row")
            compare(buttons.y + buttons.height, page.height)
            const prompt = part(page, "ack_slot")
            compare(buttons.y, prompt.y + prompt.height + 8)
            const graph = part(page, "graph")
            verify(graph.height < graph.implicitHeight, "the graph is below its own minimum")
            compare(prompt.y, graph.y + graph.height + 8)
            verify(graph.clip)
        }

        // A note of about `length` characters, in words, as the operator types them.
        function note(length) {
            const words = "Ofen beladen, Abluftklappe schließen und die Glasurproben ins Spionloch legen. "
            return "Start: " + words.repeat(Math.ceil(length / words.length)).slice(0, length).trim()
        }

        // An item's rectangle on the page.
        function on_page(page, item) {
            const corner = item.mapToItem(page, 0, 0)
            return { x: corner.x, y: corner.y, right: corner.x + item.width, bottom: corner.y + item.height }
        }

        // However long the prompt, "Bestätigen" and the three buttons stay whole on the page and the graph keeps
        // its minimum: the message takes at most six lines or the room above the graph's minimum, and scrolls
        // inside the box when it is longer. On the low page "Bestätigen" stands beside the message.
        function test_a_long_prompt_keeps_every_button_on_the_page_data() {
            return [
                { tag: "design page, short", width: 980, height: 702, length: 30, beside: false, scrolls: false },
                { tag: "design page, 200", width: 980, height: 702, length: 200, beside: false, scrolls: false },
                { tag: "design page, 1600", width: 980, height: 702, length: 1600, beside: false, scrolls: true },
                { tag: "low page, short", width: 756, height: 382, length: 30, beside: true, scrolls: false },
                { tag: "low page, 200", width: 756, height: 382, length: 200, beside: true, scrolls: true },
                { tag: "low page, 1600", width: 756, height: 382, length: 1600, beside: true, scrolls: true },
                // Under a banner the graph gives way and the cards are cut, never the prompt or the buttons.
                { tag: "low page under a banner", width: 756, height: 316, length: 1600, beside: true, scrolls: true,
                  graph_yields: true },
            ]
        }

        function test_a_long_prompt_keeps_every_button_on_the_page(data) {
            const page = make_page(Object.assign({}, heating, { waiting_ack: true, ack_message: note(data.length) }),
                                   { width: data.width, height: data.height })
            settle(page)
            const box = part(page, "ack_slot").item
            const message = findChild(box, "ack_message")
            const confirm = findChild(box, "confirm_button")
            for (const button of [confirm, part(page, "stop_button"), part(page, "skip_button"),
                                  part(page, "menu_button")]) {
                const r = on_page(page, button)
                verify(r.x >= 0 && r.y >= 0 && r.right <= page.width + 0.5 && r.bottom <= page.height + 0.5,
                       button.objectName + " " + JSON.stringify(r))
                compare(button.height, 58, button.objectName)
            }
            const buttons = part(page, "button_row")
            compare(buttons.y + buttons.height, page.height)
            compare(buttons.y, part(page, "ack_slot").y + part(page, "ack_slot").height + 8)

            compare(message.scrolls, data.scrolls)
            compare(message.ScrollBar.vertical.visible, data.scrolls)
            verify(message.height <= 6 * 21)
            compare(message.height % 21, 0, "whole lines")
            if (data.beside) {
                verify(confirm.x >= message.x + message.width + 8, "beside the message")
                fuzzyCompare(confirm.y + confirm.height / 2, message.y + message.height / 2, 0.5)
            } else {
                compare(confirm.y, message.y + message.height + 8, "below the message")
                compare(confirm.width, message.width)
            }
            const graph = part(page, "graph")
            if (data.graph_yields) {
                compare(graph.height, 0)
                verify(part(page, "upper_part").clip)
            } else {
                verify(graph.height >= 50, "the graph keeps its minimum: " + graph.height)
            }
        }

        // The message scrolls by the wheel, not by a drag; "Bestätigen" still answers afterwards.
        function test_a_long_prompt_scrolls_by_the_wheel_only() {
            const page = make_page(Object.assign({}, heating, { waiting_ack: true, ack_message: note(1600) }))
            settle(page)
            const box = part(page, "ack_slot").item
            const message = findChild(box, "ack_message")
            const flick = findChild(message, "message_flick")
            verify(message.scrolls)
            mouseDrag(message, 200, message.height - 5, 0, -message.height + 10)
            compare(flick.contentY, 0, "a drag does not move the text")
            mouseWheel(message, 200, 20, 0, -120)
            tryVerify(() => flick.contentY > 0, 1000, "the wheel scrolls it")
            mouseWheel(message, 200, 20, 0, -100000)
            tryVerify(() => Math.abs(flick.contentY - (flick.contentHeight - flick.height)) < 0.5, 1000, "to its end")
            mouseClick(findChild(box, "confirm_button"))
            compare(confirm_spy.count, 1)
        }

        // A long name or step is cut at its end; the temperature column keeps its width and its place.
        function test_long_texts_elide_and_the_temperature_stays() {
            const page = make_page(heating)
            const column = part(page, "temperature_column")
            const column_x = column.mapToItem(page, 0, 0).x
            const column_width = column.width
            fuzzyCompare(column_x + column_width, page.width - 14, 0.5)
            const long_text = "Glasurbrand Steinzeug 1240 °C mit langsamer Abkühlung und zwei Haltestufen ".repeat(3)
            ViewModelTest.set("RunView.program_name", long_text)
            ViewModelTest.set("RunView.step_text", long_text)
            settle(page)
            verify(part(page, "program_name_text").truncated)
            verify(part(page, "step_text").truncated)
            compare(column.mapToItem(page, 0, 0).x, column_x)
            compare(column.width, column_width)
            const name = part(page, "program_name_text")
            compare(name.mapToItem(page, 0, 0).x, 14)
            fuzzyCompare(name.width, page.width - 3 * 14 - column_width, 0.5)
            compare(part(page, "heater_text").horizontalAlignment, Text.AlignRight)
        }

        // Each button keeps its caption's width and gets an equal share of the rest; Stop, skip, menu.
        function test_buttons_share_the_spare_width_equally() {
            const page = make_page(heating)
            const buttons = [part(page, "stop_button"), part(page, "skip_button"), part(page, "menu_button")]
            const extra = []
            for (const button of buttons)
                extra.push(button.width - button.implicitWidth)
            fuzzyCompare(extra[1], extra[0], 1)
            fuzzyCompare(extra[2], extra[0], 1)
            verify(buttons[0].x < buttons[1].x && buttons[1].x < buttons[2].x)
            fuzzyCompare(buttons[2].x + buttons[2].width, page.width, 0.5)
            fuzzyCompare(buttons[1].x, buttons[0].x + buttons[0].width + 8, 0.5)
        }

        function test_lengths_follow_the_scale() {
            const page = make_page(Object.assign({}, heating, { waiting_ack: true, ack_message: "kurz" }))
            ViewModelTest.set_metrics(1024, 800, 1.5)
            settle(page)
            compare(part(page, "program_name_text").font.pixelSize, 32)
            compare(part(page, "temperature_text").font.pixelSize, 51)
            compare(part(page, "heater_text").font.pixelSize, 20)
            compare(part(page, "summary_card").radius, 15)
            compare(part(page, "status_card").y, part(page, "summary_card").height + 12)
            compare(part(page, "button_row").height, 87)
            compare(part(page, "ack_slot").item.border.width, 3)
            compare(findChild(part(page, "ack_slot").item, "ack_message").x, 21)
            compare(part(page, "program_name_text").mapToItem(page, 0, 0).x, 21)
        }
    }
}
