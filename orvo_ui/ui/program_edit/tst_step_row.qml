import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

Item {
    id: root
    width: 600
    height: 300

TestCase {
    id: test_case
    name: "StepRow"
    when: windowShown

    Component {
        id: row_component
        StepRow {
            width: 500
        }
    }

    SignalSpy {
        id: select_spy
        target: ProgramEditor
        signalName: "select_step"
    }

    function make_row(fields) {
        const item = Object.assign({ title: "3. Halten", detail: "1 min", kind: "hold", index: 2,
                                     notify: false, editable: true }, fields)
        const row = createTemporaryObject(row_component, root, { item: item })
        verify(row)
        return row
    }

    function init() {
        ViewModelTest.reset()
        select_spy.clear()
    }

    function test_kind_colour_data() {
        return [
            { tag: "heat", kind: "heat", colour: "#E65100" },
            { tag: "hold", kind: "hold", colour: "#F0C674" },
            { tag: "cool", kind: "cool", colour: "#42A5F5" },
            { tag: "start", kind: "start", colour: "#6B737C" },
            { tag: "end", kind: "end", colour: "#6B737C" },
            { tag: "empty", kind: "", colour: "#6B737C" },
            { tag: "capitalised", kind: "Heat", colour: "#6B737C" },
            { tag: "padded", kind: " cool", colour: "#6B737C" },
        ]
    }

    function test_kind_colour(data) {
        const bar = findChild(make_row({ kind: data.kind }), "kind_bar")
        verify(Qt.colorEqual(bar.color, data.colour), "bar " + bar.color + " for " + JSON.stringify(data.kind))
    }

    function test_highlight_follows_selected() {
        const row = make_row({})
        verify(Qt.colorEqual(row.color, "transparent"))
        row.selected = true
        verify(Qt.colorEqual(row.color, "#2F4A5E"))
        row.selected = false
        verify(Qt.colorEqual(row.color, "transparent"))
    }

    function test_confirm_mark_comes_and_goes_with_notify() {
        const row = make_row({ notify: true })
        const mark = findChild(row, "confirm_mark")
        verify(mark)
        compare(mark.text, "Bestätigung")
        verify(Qt.colorEqual(mark.color, "#F0C674"))
        const title = findChild(row, "step_title")
        // The mark sits right of the texts, one gap after them, ending at the right padding.
        const mark_x = mark.mapToItem(row, 0, 0).x
        fuzzyCompare(mark_x + mark.width, row.width - 8, 0.5)
        fuzzyCompare(title.mapToItem(row, 0, 0).x + title.width + 8, mark_x, 0.5)

        row.item = Object.assign({}, row.item, { notify: false })
        tryVerify(() => !findChild(row, "confirm_mark"))
        // Without the mark the text column reaches the right padding.
        tryCompare(title, "width", row.width - 8 - 21)
    }

    function test_long_texts_elide_and_keep_the_mark_whole() {
        const long_text = "Sehr langer Schritttitel, der nicht in die Zeile passt ".repeat(4)
        const row = make_row({ title: long_text, detail: long_text, notify: true })
        const title = findChild(row, "step_title")
        const detail = findChild(row, "step_detail")
        const mark = findChild(row, "confirm_mark")
        verify(title.truncated)
        verify(detail.truncated)
        verify(mark.width >= mark.implicitWidth)
        verify(mark.mapToItem(row, 0, 0).x + mark.width <= row.width - 8 + 0.5)
    }

    // Every part of the row selects the row's own step index.
    function test_tap_anywhere_selects_the_step_data() {
        return [
            { tag: "bar", x: 10 },
            { tag: "texts", x: 60 },
            { tag: "mark", x: 460 },
            { tag: "right padding", x: 497 },
        ]
    }

    function test_tap_anywhere_selects_the_step(data) {
        const row = make_row({ notify: true, index: 2 })
        mouseClick(row, data.x, row.height / 2)
        compare(select_spy.count, 1)
        compare(select_spy.signalArguments[0][0], 2)
    }

    function test_tapping_the_selected_row_selects_it_again() {
        const row = make_row({ index: 4 })
        row.selected = true
        mouseClick(row)
        mouseClick(row)
        compare(select_spy.count, 2)
        compare(select_spy.signalArguments[1][0], 4)
        verify(row.selected)
    }

    function test_lengths_follow_the_scale() {
        const row = make_row({ notify: true })
        ViewModelTest.set_metrics(1024, 800, 1.5)
        const bar = findChild(row, "kind_bar")
        compare(row.height, 84)
        tryCompare(bar, "width", 7.5)
        compare(bar.height, 84)
        compare(bar.radius, 3)
        compare(bar.mapToItem(row, 0, 0).x, 12)
        // Layouts place cells on whole pixels.
        fuzzyCompare(findChild(row, "step_title").mapToItem(row, 0, 0).x, 12 + 7.5 + 12, 0.5)
        const mark = findChild(row, "confirm_mark")
        fuzzyCompare(mark.mapToItem(row, 0, 0).x + mark.width, row.width - 12, 0.5)
    }
}
}
