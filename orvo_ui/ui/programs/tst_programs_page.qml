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
        ProgramsPage {}
    }

    SignalSpy { id: create_spy; target: ProgramList; signalName: "create" }
    SignalSpy { id: open_spy; target: ProgramList; signalName: "open" }
    SignalSpy { id: remove_spy; target: ProgramList; signalName: "remove" }

    TestCase {
        id: test_case
        name: "ProgramsPage"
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
            const list = findChild(page, "program_list")
            tryCompare(list, "count", rows.length)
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
            create_spy.clear()
            open_spy.clear()
            remove_spy.clear()
        }

        function test_rows_show_name_and_summary_in_model_order() {
            const page = make_page([sample, second])
            const first = row_at(page, 0)
            compare(findChild(first, "program_name_text").text, "Beispiel Glasur")
            compare(findChild(first, "program_detail_text").text, "5 Schritte · Dauer 9:30")
            const next = row_at(page, 1)
            compare(findChild(next, "program_name_text").text, "Schrühbrand")
            compare(next.y, first.y + 67.2)
            compare(next.width, page.width)
        }

        // Each button raises its callback once, with the id of its own row.
        function test_buttons_raise_their_callbacks_data() {
            return [
                { tag: "open first", row: 0, button: "edit_button", spy: "open", id: sample.id },
                { tag: "open second", row: 1, button: "edit_button", spy: "open", id: second.id },
                { tag: "remove first", row: 0, button: "delete_button", spy: "remove", id: sample.id },
                { tag: "remove second", row: 1, button: "delete_button", spy: "remove", id: second.id },
            ]
        }

        function test_buttons_raise_their_callbacks(data) {
            const page = make_page([sample, second])
            mouseClick(findChild(row_at(page, data.row), data.button))
            const spy = data.spy === "open" ? open_spy : remove_spy
            const other = data.spy === "open" ? remove_spy : open_spy
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.id)
            compare(other.count, 0)
            compare(create_spy.count, 0)
        }

        function test_new_program_raises_create_even_with_an_empty_list() {
            const page = make_page([])
            const button = findChild(page, "new_program_button")
            compare(button.text, "Neues Programm")
            verify(button.primary)
            mouseClick(button)
            compare(create_spy.count, 1)
            compare(open_spy.count + remove_spy.count, 0)
        }

        function test_taps_beside_the_buttons_do_nothing() {
            const page = make_page([sample])
            const row = row_at(page, 0)
            mouseClick(row, 5, row.height / 2)
            mouseClick(findChild(row, "program_name_text"))
            mouseClick(findChild(row, "program_detail_text"))
            mouseClick(findChild(page, "program_card"), page.width / 2, page.height - 100)
            compare(create_spy.count + open_spy.count + remove_spy.count, 0)
        }

        function test_long_texts_elide_and_the_buttons_stay_whole() {
            const long_name = "Glasurbrand mit sehr langem Namen, der nicht in eine Zeile passt ".repeat(3)
            const page = make_page([{ id: sample.id, name: long_name, detail: long_name }])
            const row = row_at(page, 0)
            const name = findChild(row, "program_name_text")
            verify(name.truncated)
            verify(findChild(row, "program_detail_text").truncated)
            const edit = findChild(row, "edit_button")
            const remove = findChild(row, "delete_button")
            compare(edit.width, 150)
            compare(remove.width, 130)
            const remove_x = remove.mapToItem(row, 0, 0).x
            compare(remove_x + remove.width, row.width - 14)
            compare(edit.mapToItem(row, 0, 0).x + edit.width + 8, remove_x)
            compare(name.width, row.width - 324)
        }

        function test_lengths_follow_the_scale() {
            const page = make_page([sample, second, sample])
            ViewModelTest.set_metrics(1024, 800, 1.5)
            const button = findChild(page, "new_program_button")
            const card = findChild(page, "program_card")
            tryCompare(button, "height", 87)
            compare(card.y, 87 + 12)
            compare(card.height, page.height - 99)
            compare(card.radius, 15)
            const row = row_at(page, 0)
            fuzzyCompare(row.height, 100.8, 0.001)
            fuzzyCompare(row_at(page, 2).y, 201.6, 0.001)
            const edit = findChild(row, "edit_button")
            const remove = findChild(row, "delete_button")
            tryCompare(edit, "width", 225)
            compare(remove.width, 195)
            // Layouts place cells on whole pixels.
            fuzzyCompare(remove.mapToItem(row, 0, 0).x + remove.width, row.width - 21, 0.5)
            fuzzyCompare(edit.mapToItem(row, 0, 0).x + 225 + 12, remove.mapToItem(row, 0, 0).x, 0.5)
            fuzzyCompare(edit.height, 100.8 - 12, 0.5)
            compare(findChild(row, "program_name_text").font.pixelSize, 27)
        }
    }
}
