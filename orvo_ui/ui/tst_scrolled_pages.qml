import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

// Every list and scroll area of the screens: a drag on the content, by finger or by pointer, does not pan it and
// taps nothing; the wheel and the scroll bar, by pointer and by finger, scroll it; a tap on a row or a button in
// it acts once, by finger as by pointer. And on the three pages that are one list or one text: the scroll bar
// shows exactly while the content is taller than the view.
Item {
    id: root
    width: 980
    height: 600

    Component { id: run_select_component; RunSelectPage {} }
    Component { id: protocols_component; ProtocolsPage {} }
    Component { id: detail_component; ProtocolDetailPage {} }
    Component { id: programs_component; ProgramsPage {} }
    Component { id: program_edit_component; ProgramEditPage {} }
    Component { id: step_detail_component; StepDetail {} }
    Component { id: settings_component; SettingsPage {} }
    Component { id: wifi_component; WifiPage {} }
    Component { id: versions_component; VersionsPage {} }
    Component { id: run_component; RunPage {} }
    Component { id: banner_component; Banner {} }

    // The callbacks that the taps raise; each test clears the one it counts.
    SignalSpy { id: start_spy; target: ProgramList; signalName: "start" }
    SignalSpy { id: open_spy; target: ProgramList; signalName: "open" }
    SignalSpy { id: select_step_spy; target: ProgramEditor; signalName: "select_step" }
    SignalSpy { id: notify_spy; target: ProgramEditor; signalName: "set_notify" }
    SignalSpy { id: open_protocol_spy; target: ProtocolView; signalName: "open" }
    SignalSpy { id: navigate_spy; target: Navigation; signalName: "navigate" }
    SignalSpy { id: scan_spy; target: WifiView; signalName: "scan" }
    SignalSpy { id: select_network_spy; target: WifiView; signalName: "select" }
    SignalSpy { id: refresh_spy; target: VersionView; signalName: "refresh" }
    SignalSpy { id: select_branch_spy; target: VersionView; signalName: "select_branch" }
    SignalSpy { id: select_commit_spy; target: VersionView; signalName: "select_commit" }
    // Counts nothing, for the areas without a row or button.
    SignalSpy { id: no_spy }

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

        function lines(n) {
            const kept = ["Programm: Beispiel Glasur", "Status: fertig", ""]
            for (let i = 0; i < n; ++i)
                kept.push("2025-03-05 14:07:09 UTC · " + (20 + i) + " °C (Heizung an)")
            return kept.join("\n")
        }

        function steps(n) {
            const rows = []
            for (let i = 0; i < n; ++i)
                rows.push({ title: (i + 1) + ". Heizen", detail: "→ 200 °C @ 60 °C/min", kind: "heat", index: i,
                            notify: false, editable: true })
            return rows
        }

        function networks(n) {
            const rows = []
            for (let i = 0; i < n; ++i)
                rows.push({ active: false, bars: 2, detail: "gesichert · 58 %", saved: false, secured: true,
                            ssid: "Nachbar-" + i })
            return rows
        }

        function branches(n) {
            const rows = []
            for (let i = 0; i < n; ++i)
                rows.push({ name: "feature/" + i, detail: "" })
            return rows
        }

        function commits(n) {
            const rows = []
            for (let i = 0; i < n; ++i)
                rows.push({ id: "a1b2c3d4e5f60718293a4b5c6d7e8f90123456" + (10 + i), subject: "Änderung " + i,
                            detail: "a1b2c3d · 2024-05-01 · Anna" })
            return rows
        }

        // Each area filled beyond its view. `area` is the path of object names from the page down to the scroll
        // view, flickable or list (empty: the page itself); `tap` the object name of a row or button inside it,
        // `spy` the callback its tap raises.
        function test_no_drag_pans_data() {
            return [
                { tag: "run-select list", page: run_select_component, area: ["program_scroller"],
                  values: { "ProgramList.programs": programs(30) },
                  tap: "start_button", spy: start_spy },
                { tag: "program list", page: programs_component, area: ["program_list"],
                  values: { "ProgramList.programs": programs(30) },
                  tap: "edit_button", spy: open_spy },
                { tag: "step list", page: program_edit_component, area: ["step_list"],
                  values: { "ProgramEditor.steps": steps(30) },
                  tap: "step_row", spy: select_step_spy },
                { tag: "step panel", page: step_detail_component, size: [460, 300], area: ["editor_area"],
                  values: { "ProgramEditor.selected_index": 1, "ProgramEditor.step_kind": "heat",
                            "ProgramEditor.step_ramp_mode": "rate", "ProgramEditor.step_band_summary": "Band",
                            "ProgramEditor.step_warning": "Warnung" },
                  tap: "notify_box", spy: notify_spy },
                { tag: "protocol list", page: protocols_component, area: ["protocol_scroller"],
                  values: { "ProtocolView.protocols": protocols(30) },
                  tap: "protocol_touch", spy: open_protocol_spy },
                { tag: "protocol text", page: detail_component, area: ["detail_scroller"],
                  values: { "ProtocolView.detail_text": lines(300) } },
                { tag: "settings page", page: settings_component, size: [980, 300], area: [],
                  values: {}, tap: "wifi_button", spy: navigate_spy },
                { tag: "Wi-Fi page", page: wifi_component, size: [980, 300], area: [],
                  values: { "WifiView.available": true, "WifiView.radio_enabled": true,
                            "WifiView.networks": networks(2) },
                  tap: "scan_button", spy: scan_spy },
                { tag: "network list", page: wifi_component, area: ["network_list"],
                  values: { "WifiView.networks": networks(20) },
                  tap: "network_row", spy: select_network_spy },
                // On a page too low for it, which scrolls itself: the page's bar must not cover the list's.
                { tag: "network list on a low page", page: wifi_component, size: [980, 300], area: ["network_list"],
                  values: { "WifiView.networks": networks(20) },
                  tap: "network_row", spy: select_network_spy },
                { tag: "Wi-Fi log", page: wifi_component, area: ["log_view"],
                  values: { "WifiView.log_text": lines(20) } },
                { tag: "versions page", page: versions_component, size: [756, 310], area: [],
                  values: { "VersionView.configured": true, "VersionView.commits": commits(2) },
                  tap: "refresh_button", spy: refresh_spy },
                { tag: "channel list", page: versions_component, area: ["branch_column", "list"],
                  values: { "VersionView.branches": branches(30) },
                  tap: "branch_row", spy: select_branch_spy },
                { tag: "release list", page: versions_component, area: ["release_column", "list"],
                  values: { "VersionView.commits": commits(30) },
                  tap: "release_row", spy: select_commit_spy },
                { tag: "release list on a low page", page: versions_component, size: [756, 310],
                  area: ["release_column", "list"], values: { "VersionView.commits": commits(30) },
                  tap: "release_row", spy: select_commit_spy },
                { tag: "version log", page: versions_component, area: ["log_view"],
                  values: { "VersionView.log_text": lines(40) } },
                { tag: "acknowledgement message", page: run_component, area: ["ack_message"],
                  values: { "RunView.waiting_ack": true, "RunView.ack_message": lines(40) } },
                { tag: "banner", page: banner_component, size: [900, 200], properties: { text: lines(40) },
                  area: ["message"], values: {} },
            ]
        }

        function make(data) {
            ViewModelTest.reset()
            for (const name in data.values)
                verify(ViewModelTest.set(name, data.values[name]), name)
            const size = data.size || [root.width, root.height]
            const page = createTemporaryObject(data.page, root,
                                               Object.assign({ width: size[0], height: size[1] }, data.properties))
            verify(page)
            waitForRendering(page)
            let view = page
            for (const name of data.area) {
                view = findChild(view, name)
                verify(view, name)
            }
            return { page: page, view: view }
        }

        // A finger or the pointer, pressed at a point of the item, moved in small steps and released.
        function drag(touch, item, x, y, dx, dy) {
            const steps = 14
            if (touch) {
                const finger = touchEvent(item)
                finger.press(0, item, x, y).commit()
                for (let i = 1; i <= steps; ++i)
                    finger.move(0, item, x + dx * i / steps, y + dy * i / steps).commit()
                finger.release(0, item, x + dx, y + dy).commit()
            } else {
                mousePress(item, x, y)
                for (let i = 1; i <= steps; ++i)
                    mouseMove(item, x + dx * i / steps, y + dy * i / steps)
                mouseRelease(item, x + dx, y + dy)
            }
        }

        function touch_tap(item) {
            touchEvent(item).press(0, item, item.width / 2, item.height / 2).commit()
            touchEvent(item).release(0, item, item.width / 2, item.height / 2).commit()
        }

        function test_no_drag_pans(data) {
            const view = make(data).view
            const flickable = view instanceof Flickable ? view : view.contentItem
            const bar = view.ScrollBar.vertical
            verify(flickable.contentHeight > flickable.height, "the content is taller than its view")
            const top = flickable.contentY
            const spy = data.spy || no_spy
            spy.clear()

            // A long drag upwards from the lower part of the view moves nothing, and is no tap of what it started on.
            for (const touch of [true, false]) {
                drag(touch, view, view.width * 0.4, view.height * 0.75, 0, -350)
                compare(flickable.contentY, top, touch ? "touch drag" : "mouse drag")
                verify(!flickable.moving)
            }
            compare(spy.count, 0, "a drag taps nothing")

            mouseWheel(view, view.width * 0.4, 20, 0, -120)
            verify(flickable.contentY > top, "wheel")
            mouseWheel(view, view.width * 0.4, 20, 0, 120)
            compare(flickable.contentY, top, "wheel back")

            // The thumb, by pointer and by finger: a scroll view makes its bars mere indicators at a touch unless
            // they are held interactive.
            const thumb = bar.mapToItem(view, bar.width / 2, bar.height * bar.size / 2)
            for (const touch of [false, true]) {
                drag(touch, view, thumb.x, thumb.y, 0, 40)
                verify(flickable.contentY > top, touch ? "thumb by finger" : "thumb by pointer")
                flickable.contentY = top
            }
            if (!data.tap)
                return
            spy.clear()

            // A row or button out of sight is scrolled into it first, as the operator would with the bar.
            const target = findChild(flickable, data.tap)
            verify(target, data.tap)
            const at = target.mapToItem(flickable.contentItem, 0, 0)
            if (at.y + target.height > flickable.contentY + flickable.height)
                flickable.contentY = at.y + target.height - flickable.height
            touch_tap(target)
            compare(spy.count, 1, "a tap by finger acts once")
            mouseClick(target)
            compare(spy.count, 2, "and by pointer")
        }

        // A scroll bar that is not drawn takes no taps from the rows it would lie over: at the bottom edge of the
        // lists that never scroll sideways, and at the right edge of a list that fits.
        function test_row_edges_data() {
            return [
                { tag: "step list", page: program_edit_component, area: ["step_list"],
                  values: { "ProgramEditor.steps": steps(30) }, at: "bottom", spy: select_step_spy },
                { tag: "channel list", page: versions_component, area: ["branch_column", "list"],
                  values: { "VersionView.branches": branches(30) }, at: "bottom", spy: select_branch_spy },
                { tag: "release list", page: versions_component, area: ["release_column", "list"],
                  values: { "VersionView.commits": commits(30) }, at: "bottom", spy: select_commit_spy },
                { tag: "network list that fits", page: wifi_component, area: ["network_list"],
                  values: { "WifiView.networks": networks(2) }, at: "right", spy: select_network_spy },
            ]
        }

        function test_row_edges(data) {
            const view = make(data).view
            const spy = data.spy
            spy.clear()
            const x = data.at === "right" ? view.width - 3 : view.width * 0.4
            const y = data.at === "right" ? 20 : view.height - 3
            touchEvent(view).press(0, view, x, y).commit()
            touchEvent(view).release(0, view, x, y).commit()
            compare(spy.count, 1)
        }

        function test_bar_data() {
            return [
                { tag: "run select, few", page: run_select_component, area: ["program_scroller"],
                  values: { "ProgramList.programs": programs(3) }, bar: false },
                { tag: "run select, many", page: run_select_component, area: ["program_scroller"],
                  values: { "ProgramList.programs": programs(30) }, bar: true },
                { tag: "protocols, few", page: protocols_component, area: ["protocol_scroller"],
                  values: { "ProtocolView.protocols": protocols(3) }, bar: false },
                { tag: "protocols, many", page: protocols_component, area: ["protocol_scroller"],
                  values: { "ProtocolView.protocols": protocols(30) }, bar: true },
                { tag: "protocol detail, short", page: detail_component, area: ["detail_scroller"],
                  values: { "ProtocolView.detail_text": lines(3) }, bar: false },
                { tag: "protocol detail, long", page: detail_component, area: ["detail_scroller"],
                  values: { "ProtocolView.detail_text": lines(300) }, bar: true },
            ]
        }

        function test_bar(data) {
            const made = make(data)
            const view = made.view
            const bar = view.ScrollBar.vertical
            compare(bar.visible, data.bar, "bar")
            verify(!view.ScrollBar.horizontal.visible, "no horizontal bar")
            if (!data.bar)
                return
            // The bar lies over the content at the right edge; the content keeps the full width.
            compare(bar.x + bar.width, view.width)
            compare(view.contentItem.width, view.width)
            mouseWheel(view, view.width / 2, view.height / 2, 0, -360)
            verify(view.contentItem.contentY > 0)
            if (data.page === run_select_component)
                compare(findChild(made.page, "heading").y, 0, "the heading stays")
        }
    }
}
