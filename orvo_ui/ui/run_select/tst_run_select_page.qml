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
        RunSelectPage {}
    }

    SignalSpy { id: start_spy; target: ProgramList; signalName: "start" }

    TestCase {
        id: test_case
        name: "RunSelectPage"
        when: windowShown

        readonly property var sample: ({
            id: "0f8fad5b-d9cb-469f-a165-70867728950e",
            name: "Beispiel Glasur",
            detail: "5 Schritte · Dauer 9:30",
        })
        readonly property var second: ({
            id: "6f1c1c2e-6b1f-4d0e-9a53-2b7c2a0c9b11",
            name: "Schrühbrand",
            detail: "4 Schritte · Dauer 1:05:00",
        })

        function make_page(rows) {
            verify(ViewModelTest.set("ProgramList.programs", rows))
            const page = createTemporaryObject(page_component, root, { width: root.width, height: root.height })
            verify(page)
            tryCompare(findChild(page, "program_list"), "count", rows.length)
            waitForItemPolished(page)
            return page
        }

        function row_at(page, index) {
            const list = findChild(page, "program_list")
            list.forceLayout()
            const row = list.itemAtIndex(index)
            verify(row, "row " + index)
            return row
        }

        // Reset before each test, not after: the page of the last test still lives during its cleanup.
        function init() {
            ViewModelTest.reset()
            start_spy.clear()
        }

        function test_heading_above_the_card_and_rows_in_model_order() {
            const page = make_page([sample, second])
            const heading = findChild(page, "heading")
            compare(heading.text, "Programm zum Starten wählen")
            compare(heading.color, Theme.text_muted)
            compare(heading.font.pixelSize, 15)
            const card = findChild(page, "program_card")
            compare(card.y, heading.height + 8)
            compare(card.height, page.height - heading.height - 8)
            compare(card.color, Theme.surface)
            const first = row_at(page, 0)
            compare(findChild(first, "program_name_text").text, "Beispiel Glasur")
            compare(findChild(first, "program_detail_text").text, "5 Schritte · Dauer 9:30")
            const next = row_at(page, 1)
            compare(findChild(next, "program_name_text").text, "Schrühbrand")
            compare(next.y, first.y + 67.2)
            compare(next.width, card.width)
            const start = findChild(first, "start_button")
            compare(start.text, "Start")
            verify(start.primary && start.small && start.enabled)
        }

        function test_start_raises_the_id_of_its_own_row_data() {
            return [
                { tag: "first", row: 0, id: sample.id },
                { tag: "second", row: 1, id: second.id },
            ]
        }

        function test_start_raises_the_id_of_its_own_row(data) {
            const page = make_page([sample, second])
            mouseClick(findChild(row_at(page, data.row), "start_button"))
            compare(start_spy.count, 1)
            compare(start_spy.signalArguments[0][0], data.id)
        }

        function test_taps_beside_the_button_do_nothing() {
            const page = make_page([sample])
            const row = row_at(page, 0)
            mouseClick(row, 5, row.height / 2)
            mouseClick(findChild(row, "program_name_text"))
            mouseClick(findChild(row, "program_detail_text"))
            mouseClick(findChild(page, "program_card"), page.width / 2, page.height - 100)
            compare(start_spy.count, 0)
        }

        // The button keeps 140 at the row's right end; the texts take the rest and are cut with an ellipsis.
        function test_long_texts_elide_and_the_button_stays_whole() {
            const long_name = "Glasurbrand mit sehr langem Namen, der nicht in eine Zeile passt ".repeat(3)
            const page = make_page([{ id: sample.id, name: long_name, detail: long_name }])
            const row = row_at(page, 0)
            const name = findChild(row, "program_name_text")
            const detail = findChild(row, "program_detail_text")
            verify(name.truncated)
            verify(detail.truncated)
            compare(name.textFormat, Text.PlainText)
            compare(detail.textFormat, Text.PlainText)
            const button = findChild(row, "start_button")
            const at = button.mapToItem(row, 0, 0)
            compare(button.width, 140)
            compare(at.x, row.width - 14 - 140)
            compare(at.y, 4)
            fuzzyCompare(button.height, 59.2, 0.5)
            compare(row.height, 67.2)
            const texts = findChild(row, "program_texts")
            compare(texts.mapToItem(row, 0, 0).x, 14)
            compare(texts.width, row.width - 28 - 8 - 140)
            // The pair of lines sits together in the middle of the row.
            const name_y = name.mapToItem(row, 0, 0).y
            compare(detail.mapToItem(row, 0, 0).y, name_y + name.height)
            fuzzyCompare(name_y - 4, 59.2 - (name_y - 4) - name.height - detail.height, 1)
        }

        function test_rows_follow_a_new_model() {
            const page = make_page([sample, second])
            verify(ViewModelTest.set("ProgramList.programs", [second]))
            tryCompare(findChild(page, "program_list"), "count", 1)
            compare(findChild(row_at(page, 0), "program_name_text").text, "Schrühbrand")
        }

        function test_lengths_follow_the_scale() {
            const page = make_page([sample, second, sample])
            ViewModelTest.set_metrics(1024, 800, 1.5)
            waitForItemPolished(page)
            const row = row_at(page, 0)
            fuzzyCompare(row.height, 100.8, 0.001)
            fuzzyCompare(row_at(page, 2).y, 201.6, 0.001)
            const button = findChild(row, "start_button")
            tryCompare(button, "width", 210)
            fuzzyCompare(button.mapToItem(row, 0, 0).x + 210, row.width - 21, 0.5)
            compare(findChild(row, "program_name_text").font.pixelSize, 27)
            compare(findChild(page, "heading").font.pixelSize, 23)
            compare(findChild(page, "program_card").radius, 15)
        }
    }
}
