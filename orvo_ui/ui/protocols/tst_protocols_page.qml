import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

Item {
    id: root
    width: 980
    height: 600

    Component {
        id: page_component
        ProtocolsPage {}
    }

    SignalSpy { id: open_spy; target: ProtocolView; signalName: "open" }

    TestCase {
        id: test_case
        name: "ProtocolsPage"
        when: windowShown

        readonly property var newest: ({
            id: "3b241101-e2bb-4255-8caf-4136c566a962",
            title: "Beispiel Glasur — abgebrochen",
            detail: "05.03.2025 14:07 · 23 Ereignisse",
        })
        readonly property var older: ({
            id: "7c9e6679-7425-40de-944b-e07fc1f90ae7",
            title: "Beispiel Glasur — fertig",
            detail: "05.03.2025 13:50 · 41 Ereignisse",
        })

        function make_page(rows) {
            verify(ViewModelTest.set("ProtocolView.protocols", rows))
            const page = createTemporaryObject(page_component, root, { width: root.width, height: root.height })
            verify(page)
            tryCompare(findChild(page, "protocol_list"), "count", rows.length)
            waitForItemPolished(page)
            return page
        }

        function row_at(page, index) {
            const list = findChild(page, "protocol_list")
            list.forceLayout()
            const row = list.itemAtIndex(index)
            verify(row, "row " + index)
            return row
        }

        function init() {
            ViewModelTest.reset()
            open_spy.clear()
        }

        // One panel filling the page; rows 67.2 high, edge to edge, in model order; the two lines 14 in from
        // either side, 4 apart and centred together in the row.
        function test_rows_show_title_and_detail_in_model_order() {
            const page = make_page([newest, older])
            const card = findChild(page, "protocol_card")
            compare(card.x, 0)
            compare(card.y, 0)
            compare(card.width, page.width)
            compare(card.height, page.height)
            compare(card.color, Theme.surface)
            compare(card.radius, 10)
            const first = row_at(page, 0)
            const title = findChild(first, "protocol_title_text")
            const detail = findChild(first, "protocol_detail_text")
            compare(title.text, "Beispiel Glasur — abgebrochen")
            compare(detail.text, "05.03.2025 14:07 · 23 Ereignisse")
            compare(title.font.pixelSize, 18)
            compare(title.font.weight, 600)
            compare(detail.font.pixelSize, 13)
            compare(detail.color, Theme.text_muted)
            const y1 = title.mapToItem(first, 0, 0).y
            fuzzyCompare(y1, (67.2 - (title.height + 4 + detail.height)) / 2, 0.5)
            fuzzyCompare(detail.mapToItem(first, 0, 0).y, y1 + title.height + 4, 0.5)
            compare(title.mapToItem(first, 0, 0).x, 14)
            compare(title.width, first.width - 28)
            compare(detail.width, first.width - 28)
            const second = row_at(page, 1)
            compare(findChild(second, "protocol_title_text").text, "Beispiel Glasur — fertig")
            compare(second.y, first.y + 67.2)
            compare(first.width, page.width)
        }

        // The whole row is the touch area: left of the texts, right of them, on a line and between the lines.
        function test_a_tap_anywhere_in_a_row_opens_its_protocol_data() {
            return [
                { tag: "left edge", x: 2, y: 0.5 },
                { tag: "right edge", x: -2, y: 0.5 },
                { tag: "first line", x: 30, y: -1 },
                { tag: "between the lines", x: 30, y: 0 },
                { tag: "bottom edge", x: 200, y: 0.97 },
            ]
        }

        function test_a_tap_anywhere_in_a_row_opens_its_protocol(data) {
            const page = make_page([newest, older])
            const row = row_at(page, 1)
            const title = findChild(row, "protocol_title_text")
            const x = data.x < 0 ? row.width + data.x : data.x
            // y: a fraction of the row, -1 for the middle of the first line, 0 for the gap below it.
            const y = data.y === -1 ? title.y + title.height / 2
                    : data.y === 0 ? title.mapToItem(row, 0, 0).y + title.height + 2
                    : row.height * data.y
            mouseClick(row, x, y)
            compare(open_spy.count, 1)
            compare(open_spy.signalArguments[0][0], older.id)
        }

        function test_long_lines_elide_on_one_line() {
            const long_title = "Porzellan Glattbrand mit langsamer Abkühlung und zwei Haltestufen — abgebrochen ".repeat(2)
            const page = make_page([{ id: newest.id, title: long_title, detail: long_title }, older])
            const row = row_at(page, 0)
            for (const name of ["protocol_title_text", "protocol_detail_text"]) {
                const text = findChild(row, name)
                verify(text.truncated, name)
                compare(text.lineCount, 1, name)
                compare(text.width, row.width - 28, name)
                compare(text.textFormat, Text.PlainText, name)
            }
            compare(row.height, 67.2)
            compare(row_at(page, 1).y, 67.2)
        }

        function test_an_empty_list_is_an_empty_panel() {
            const page = make_page([])
            compare(findChild(page, "protocol_list").count, 0)
            mouseClick(findChild(page, "protocol_card"))
            compare(open_spy.count, 0)
        }

        function test_rows_follow_a_new_model() {
            const page = make_page([newest, older])
            verify(ViewModelTest.set("ProtocolView.protocols", [older]))
            tryCompare(findChild(page, "protocol_list"), "count", 1)
            compare(findChild(row_at(page, 0), "protocol_title_text").text, "Beispiel Glasur — fertig")
        }

        function test_lengths_follow_the_scale() {
            const page = make_page([newest, older])
            ViewModelTest.set_metrics(1024, 800, 1.5)
            waitForItemPolished(page)
            const row = row_at(page, 0)
            fuzzyCompare(row.height, 100.8, 0.001)
            fuzzyCompare(row_at(page, 1).y, 100.8, 0.001)
            const title = findChild(row, "protocol_title_text")
            tryVerify(() => title.mapToItem(row, 0, 0).x === 21)
            compare(title.font.pixelSize, 27)
            compare(findChild(row, "protocol_detail_text").font.pixelSize, 20)
            compare(findChild(page, "protocol_card").radius, 15)
        }
    }
}
