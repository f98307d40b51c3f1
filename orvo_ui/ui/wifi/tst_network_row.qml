import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

// The network list of the Wi-Fi page and its rows: texts, highlight, signal bars and the selection request.
// SSIDs are what any station in radio range broadcasts, so several cases feed names that look like markup or
// hold line breaks.
Item {
    id: root
    width: 980
    height: 600

    Component {
        id: page_component
        WifiPage {}
    }

    SignalSpy { id: select_spy; target: WifiView; signalName: "select" }

    TestCase {
        name: "NetworkRow"
        when: windowShown

        // The controller's label of a plain name is the name itself (up to its invisible isolation).
        function network(ssid, fields) {
            const row = { active: false, bars: 2, detail: "gesichert · 50 %", label: ssid, saved: false, secured: true,
                          ssid: ssid }
            for (const key in fields || {})
                row[key] = fields[key]
            return row
        }

        readonly property var sample: [
            network("Werkstatt", { active: true, bars: 3, detail: "verbunden · gespeichert · gesichert · 72 %", saved: true }),
            network("Töpferei Müller", { bars: 2, detail: "gesichert · 58 %" }),
            network("Gast", { bars: 1, detail: "offen · 15 %", secured: false }),
        ]

        function make_list(rows) {
            verify(ViewModelTest.set("WifiView.networks", rows))
            const page = createTemporaryObject(page_component, root, { width: root.width, height: root.height })
            verify(page)
            const list = findChild(page, "network_list")
            tryCompare(list, "count", rows.length)
            return list
        }

        function row_at(list, index) {
            list.forceLayout()
            const row = list.itemAtIndex(index)
            verify(row, "row " + index)
            return row
        }

        function lit_bars(row) {
            let lit = 0
            for (let level = 1; level <= 3; ++level)
                lit += Qt.colorEqual(findChild(row, "bar" + level).color, Theme.text) ? 1 : 0
            return lit
        }

        // Reset before each test, not after: the page of the last test still lives during its cleanup.
        function init() {
            ViewModelTest.reset()
            ViewModelTest.set("WifiView.available", true)
            select_spy.clear()
        }

        function test_rows_in_model_order() {
            const list = make_list(sample)
            compare(list.Accessible.role, Accessible.List)
            sample.forEach((entry, i) => {
                const row = row_at(list, i)
                compare(findChild(row, "ssid_text").text, entry.ssid)
                compare(findChild(row, "detail_text").text, entry.detail)
                compare(row.y, 56 * i, "stacked without gaps")
                compare(row.height, 56)
                compare(row.width, list.width)
            })
        }

        function test_empty_list_keeps_the_card() {
            const list = make_list([])
            compare(list.count, 0)
            const card = list.parent
            verify(card.height > 0)
            compare(list.height, card.height)
            compare(list.width, card.width)
        }

        // Highlighted exactly while the row's SSID equals the selection; the active network only by its colour.
        function test_highlight_data() {
            return [
                { tag: "first", selected: "Werkstatt", row: 0 },
                { tag: "second", selected: "Töpferei Müller", row: 1 },
                { tag: "none", selected: "", row: -1 },
                { tag: "not listed", selected: "Nachbar", row: -1 },
                { tag: "prefix", selected: "Werk", row: -1 },
                { tag: "longer", selected: "Werkstatt ", row: -1 },
                { tag: "letter case", selected: "werkstatt", row: -1 },
            ]
        }

        function test_highlight(data) {
            ViewModelTest.set("WifiView.selected_ssid", data.selected)
            const list = make_list(sample)
            for (let i = 0; i < sample.length; ++i) {
                const row = row_at(list, i)
                compare(row.color, i === data.row ? Theme.surface_selected : Qt.rgba(0, 0, 0, 0), "row " + i)
                const detail = findChild(row, "detail_text")
                compare(detail.color, sample[i].active ? Theme.success : Theme.text_muted, "row " + i)
            }
        }

        function test_highlight_follows_the_selection() {
            const list = make_list(sample)
            ViewModelTest.set("WifiView.selected_ssid", "Gast")
            compare(row_at(list, 2).color, Theme.surface_selected)
            ViewModelTest.set("WifiView.selected_ssid", "Werkstatt")
            compare(row_at(list, 2).color, Qt.rgba(0, 0, 0, 0))
            compare(row_at(list, 0).color, Theme.surface_selected)
            compare(findChild(row_at(list, 0), "detail_text").color, Theme.success)
        }

        // Bars are lit from the shortest one; unlit bars stay drawn in the raised surface colour.
        function test_bars_data() {
            return [
                { tag: "none", bars: 0, lit: 0 },
                { tag: "one", bars: 1, lit: 1 },
                { tag: "two", bars: 2, lit: 2 },
                { tag: "three", bars: 3, lit: 3 },
            ]
        }

        function test_bars(data) {
            const list = make_list([network("Werkstatt", { bars: data.bars })])
            const row = row_at(list, 0)
            compare(lit_bars(row), data.lit)
            const heights = [6, 10.5, 15]
            for (let level = 1; level <= 3; ++level) {
                const bar = findChild(row, "bar" + level)
                compare(bar.color, level <= data.lit ? Theme.text : Theme.surface_raised, "bar " + level)
                compare(bar.width, 5)
                fuzzyCompare(bar.height, heights[level - 1], 0.001)
                const centre = bar.mapToItem(row, 0, bar.height / 2).y
                fuzzyCompare(centre, row.height / 2, 0.5, "bar " + level + " centred")
            }
            ViewModelTest.set("WifiView.networks", [network("Werkstatt", { bars: 3 })])
            compare(lit_bars(row_at(list, 0)), 3)
        }

        // A tap asks for exactly the stored SSID, also for the row already selected; the highlight waits for
        // the controller.
        function test_tap_raises_select_data() {
            return [
                { tag: "plain", ssid: "Werkstatt" },
                { tag: "umlauts and blanks", ssid: "Töpferei Müller" },
                { tag: "markup", ssid: "<b>Gast</b> &amp; Café" },
                { tag: "line break", ssid: "zwei\nZeilen" },
                { tag: "options", ssid: "--ask -- -x" },
                // The row shows the controller's label and hands back the name itself.
                { tag: "label of a hostile name", ssid: "\u202eNetzGast", label: "\u2068\\u202eNetzGast\u2069" },
            ]
        }

        function test_tap_raises_select(data) {
            const list = make_list([network("Erstes"), network(data.ssid, { label: data.label || data.ssid })])
            const row = row_at(list, 1)
            if (data.label)
                compare(findChild(row, "ssid_text").text, data.label)
            mouseClick(row)
            compare(select_spy.count, 1)
            compare(select_spy.signalArguments[0][0], data.ssid)
            compare(row.color, Qt.rgba(0, 0, 0, 0), "the row does not highlight itself")
            ViewModelTest.set("WifiView.selected_ssid", data.ssid)
            compare(row.color, Theme.surface_selected)
            mouseClick(row)
            compare(select_spy.count, 2)
            compare(select_spy.signalArguments[1][0], data.ssid)
        }

        function test_busy_rows_ignore_taps() {
            ViewModelTest.set("WifiView.selected_ssid", "Werkstatt")
            ViewModelTest.set("WifiView.busy", true)
            const list = make_list(sample)
            mouseClick(row_at(list, 0))
            mouseClick(row_at(list, 1))
            compare(select_spy.count, 0)
            compare(row_at(list, 0).color, Theme.surface_selected, "rows keep their highlight while busy")
            ViewModelTest.set("WifiView.busy", false)
            mouseClick(row_at(list, 1))
            compare(select_spy.count, 1)
            compare(select_spy.signalArguments[0][0], "Töpferei Müller")
        }

        // Names are plain text on one line: markup is shown as typed, a line break as a visible mark, and a
        // name wider than the row is cut with an ellipsis while the bars keep their place.
        function test_names_stay_one_plain_line_data() {
            return [
                { tag: "markup", ssid: "<b>Gast</b> &amp; Café", shown: "<b>Gast</b> &amp; Café", truncated: false },
                { tag: "line feed", ssid: "Werkstatt\nGast", shown: "Werkstatt¶Gast", truncated: false },
                { tag: "line separator", ssid: "Werkstatt\u2028Gast", shown: "Werkstatt¶Gast", truncated: false },
                { tag: "paragraph separator", ssid: "A\u2029B\r\nC", shown: "A¶B¶¶C", truncated: false },
                { tag: "too long", ssid: "Ein sehr langer Netzwerkname ".repeat(6), shown: "Ein sehr langer Netzwerkname ".repeat(6), truncated: true },
            ]
        }

        function test_names_stay_one_plain_line(data) {
            const list = make_list([network(data.ssid, { detail: data.truncated ? data.ssid : "offen · 15 %" })])
            const row = row_at(list, 0)
            const ssid = findChild(row, "ssid_text")
            compare(ssid.textFormat, Text.PlainText)
            compare(ssid.text, data.shown)
            compare(ssid.lineCount, 1)
            compare(ssid.truncated, data.truncated)
            compare(findChild(row, "detail_text").truncated, data.truncated)
            compare(findChild(row, "detail_text").textFormat, Text.PlainText)
            const strip = findChild(row, "signal_strip")
            compare(strip.width, 24)
            compare(strip.mapToItem(row, 0, 0).x + 24, row.width - 8)
            compare(ssid.mapToItem(row, 0, 0).x, 8)
            compare(ssid.width, row.width - 8 - 8 - 24 - 8)
        }

        function test_lengths_follow_the_scale() {
            const list = make_list(sample)
            ViewModelTest.set_metrics(1024, 800, 2)
            waitForRendering(list)
            const row = row_at(list, 0)
            compare(row.height, 112)
            compare(findChild(row, "signal_strip").width, 48)
            compare(findChild(row, "bar3").height, 30)
            compare(findChild(row, "bar1").width, 10)
            compare(findChild(row, "ssid_text").font.pixelSize, 30)
            compare(findChild(row, "detail_text").font.pixelSize, 26)
            compare(row_at(list, 1).y, 112)
        }
    }
}
