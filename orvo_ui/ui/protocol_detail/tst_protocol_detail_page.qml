import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Orvo.Testing
import Orvo.Ui

Item {
    id: root
    width: 980
    height: 600

    Component {
        id: page_component
        ProtocolDetailPage {}
    }

    TestCase {
        id: test_case
        name: "ProtocolDetailPage"
        when: windowShown

        readonly property string header: "Programm: Beispiel Glasur\nStart: 05.03.2025 14:07:09\n"
                                         + "Ende: 05.03.2025 14:16:40\nStatus: fertig\n"

        function make_page(text, size) {
            verify(ViewModelTest.set("ProtocolView.detail_text", text))
            const page = createTemporaryObject(page_component, root,
                                               size || { width: root.width, height: root.height })
            verify(page)
            waitForItemPolished(page)
            return page
        }

        function lines(n) {
            const out = []
            for (let i = 0; i < n; ++i)
                out.push("2025-03-05 14:" + (10 + i % 50) + ":09 UTC · " + (20 + i) + " °C (Heizung an)")
            return out.join("\n")
        }

        function view_of(page) {
            return findChild(page, "detail_scroller")
        }

        function vertical_bar(page) {
            return view_of(page).ScrollBar.vertical
        }

        function init() {
            ViewModelTest.reset()
        }

        // One text, 14 in from the panel's left and top, as wide as the panel less both insets, lines at the top.
        function test_the_text_fills_the_panel_from_the_top_left() {
            const page = make_page(header + "\n" + lines(3))
            const card = findChild(page, "detail_card")
            compare(card.width, page.width)
            compare(card.height, page.height)
            compare(card.color, Theme.surface)
            compare(card.radius, 10)
            const text = findChild(page, "detail_text")
            compare(text.text, header + "\n" + lines(3))
            compare(text.lineCount, 8, "the empty line after the header counts")
            const at = text.mapToItem(card, 0, 0)
            compare(at.x, 14)
            compare(at.y, 14)
            compare(text.width, card.width - 28)
            compare(text.font.pixelSize, 15)
            compare(text.color, Theme.text)
            compare(text.verticalAlignment, Text.AlignTop)
            verify(!vertical_bar(page).visible)
        }

        function test_protocol_texts_are_never_markup() {
            const markup = "Programm: <b>fett</b><br>Status: <i>fertig</i>"
            const text = findChild(make_page(markup), "detail_text")
            compare(text.textFormat, Text.PlainText)
            compare(text.lineCount, 1)
            compare(text.text, markup)
        }

        // A line wider than the panel (a long stop reason) wraps; the content never grows sideways.
        function test_a_long_line_wraps_without_a_horizontal_bar() {
            const reason = "2025-03-05 14:16:40 UTC · abgebrochen: "
                         + "Vom Benutzer gestoppt, weil die Abluftklappe klemmte und der Brand ohne Abzug nicht "
                         + "weiterlaufen sollte. ".repeat(3)
            const page = make_page(header + "\n" + reason)
            const text = findChild(page, "detail_text")
            verify(text.lineCount > 6)
            compare(text.width, page.width - 28)
            const view = view_of(page)
            compare(view.contentWidth, view.availableWidth)
            verify(!view.ScrollBar.horizontal.visible)
        }

        // The scroll bar comes exactly when the text and its insets are taller than the panel.
        function test_the_bar_shows_only_while_the_text_is_taller_than_the_panel_data() {
            return [
                { tag: "empty", text: "", fit: null, bar: false },
                { tag: "header only", text: header, fit: null, bar: false },
                { tag: "exact fit", text: header + "\n" + lines(20), fit: 0, bar: false },
                { tag: "one pixel short", text: header + "\n" + lines(20), fit: -1, bar: true },
                { tag: "hundreds of events", text: header + "\n" + lines(400), fit: null, bar: true },
            ]
        }

        // fit: the panel is as high as the text and its insets, plus that many pixels; null: the usual page.
        function test_the_bar_shows_only_while_the_text_is_taller_than_the_panel(data) {
            const probe = make_page(data.text)
            const needed = Math.ceil(findChild(probe, "detail_text").implicitHeight) + 28
            probe.destroy()
            const height = data.fit === null ? root.height : needed + data.fit
            const page = make_page(data.text, { width: root.width, height: height })
            const view = view_of(page)
            compare(view.contentHeight, needed)
            compare(vertical_bar(page).visible, data.bar)
            verify(!view.ScrollBar.horizontal.visible)
        }

        // The last line can be brought into view, with the inset below it.
        function test_the_end_of_a_long_protocol_can_be_reached() {
            const page = make_page(header + "\n" + lines(400))
            const view = view_of(page)
            const text = findChild(page, "detail_text")
            const bar = vertical_bar(page)
            bar.position = 1 - bar.size
            const flickable = view.contentItem
            fuzzyCompare(flickable.contentY, view.contentHeight - view.availableHeight, 0.5)
            const last_line_bottom = text.mapToItem(view, 0, text.implicitHeight).y
            fuzzyCompare(view.height - last_line_bottom, 14, 1)
        }

        function test_a_new_text_is_shown_at_once() {
            const page = make_page(header)
            verify(ViewModelTest.set("ProtocolView.detail_text", header + "\n" + lines(400)))
            waitForItemPolished(page)
            verify(vertical_bar(page).visible)
            compare(findChild(page, "detail_text").lineCount, 405)
        }

        function test_lengths_follow_the_scale() {
            const page = make_page(header)
            ViewModelTest.set_metrics(1024, 800, 2)
            waitForItemPolished(page)
            const text = findChild(page, "detail_text")
            compare(text.font.pixelSize, 30)
            compare(text.mapToItem(page, 0, 0).x, 28)
            compare(text.width, page.width - 56)
            compare(findChild(page, "detail_card").radius, 20)
        }
    }
}
