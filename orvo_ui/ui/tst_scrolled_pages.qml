import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Orvo.Testing
import Orvo.Ui

// The three pages that scroll: their scroll bar shows exactly while the content is taller than the view, a drag
// on the content does not pan it, and the wheel and the bar do.
Item {
    id: root
    width: 980
    height: 600

    Component { id: run_select_component; RunSelectPage {} }
    Component { id: protocols_component; ProtocolsPage {} }
    Component { id: detail_component; ProtocolDetailPage {} }

    TestCase {
        name: "ScrolledPages"
        when: windowShown

        function programs(n) {
            const rows = []
            for (let i = 0; i < n; ++i)
                rows.push({ id: "id-" + i, name: "Programm " + i, detail: "3 Schritte · Dauer 2:00:00" })
            return rows
        }

        function protocols(n) {
            const rows = []
            for (let i = 0; i < n; ++i)
                rows.push({ id: "id-" + i, title: "Beispiel Glasur — fertig", detail: "05.03.2025 14:07 · 40 Ereignisse" })
            return rows
        }

        function detail(n) {
            const lines = ["Programm: Beispiel Glasur", "Status: fertig", ""]
            for (let i = 0; i < n; ++i)
                lines.push("2025-03-05 14:07:09 UTC · " + (20 + i) + " °C (Heizung an)")
            return lines.join("\n")
        }

        function test_bar_wheel_and_drag_data() {
            return [
                { tag: "run select, few", page: "run_select", size: 3, bar: false },
                { tag: "run select, many", page: "run_select", size: 30, bar: true },
                { tag: "protocols, few", page: "protocols", size: 3, bar: false },
                { tag: "protocols, many", page: "protocols", size: 30, bar: true },
                { tag: "protocol detail, short", page: "detail", size: 3, bar: false },
                { tag: "protocol detail, long", page: "detail", size: 300, bar: true },
            ]
        }

        function make_page(data) {
            ViewModelTest.reset()
            if (data.page === "run_select")
                verify(ViewModelTest.set("ProgramList.programs", programs(data.size)))
            else if (data.page === "protocols")
                verify(ViewModelTest.set("ProtocolView.protocols", protocols(data.size)))
            else
                verify(ViewModelTest.set("ProtocolView.detail_text", detail(data.size)))
            const component = data.page === "run_select" ? run_select_component
                            : data.page === "protocols" ? protocols_component : detail_component
            const page = createTemporaryObject(component, root, { width: root.width, height: root.height })
            verify(page)
            waitForRendering(page)
            return page
        }

        function scroller(page, data) {
            const name = data.page === "run_select" ? "program_scroller"
                       : data.page === "protocols" ? "protocol_scroller" : "detail_scroller"
            const view = findChild(page, name)
            verify(view, name)
            return view
        }

        function test_bar_wheel_and_drag(data) {
            const page = make_page(data)
            const view = scroller(page, data)
            const flickable = view.contentItem
            const bar = view.ScrollBar.vertical
            compare(bar.visible, data.bar, "bar")
            verify(!view.ScrollBar.horizontal.visible, "no horizontal bar")
            if (!data.bar)
                return
            // The bar lies over the content at the right edge; the content keeps the full width.
            compare(bar.x + bar.width, view.width)
            compare(flickable.width, view.width)

            // A slow drag upwards over the content moves nothing.
            mousePress(view, 300, 400)
            for (let i = 1; i <= 10; ++i)
                mouseMove(view, 300, 400 - 25 * i, 20)
            mouseRelease(view, 300, 150)
            wait(50)
            compare(flickable.contentY, 0, "drag")

            mouseWheel(view, 300, 300, 0, -120)
            tryVerify(() => flickable.contentY > 0, 1000, "wheel")

            flickable.contentY = 0
            const thumb = bar.mapToItem(view, bar.width / 2, 20)
            mouseDrag(view, thumb.x, thumb.y, 0, 200)
            tryVerify(() => flickable.contentY > 0, 1000, "thumb")

            if (data.page === "run_select")
                compare(findChild(page, "heading").y, 0, "the heading stays")
        }
    }
}
