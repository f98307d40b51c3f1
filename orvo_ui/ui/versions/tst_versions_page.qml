pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

// The versions page plays against the view-model as the controller writes it; the spies stand in for the
// controller's handlers. The page area of the default window is 980 × 630.
Item {
    id: root
    width: 980
    height: 630

    Component {
        id: page_component
        VersionsPage {}
    }

    Component {
        id: window_component
        AppWindow {
            visible: true
        }
    }

    SignalSpy { id: refresh_spy; target: VersionView; signalName: "refresh" }
    SignalSpy { id: request_spy; target: VersionView; signalName: "request_switch" }
    SignalSpy { id: target_spy; target: VersionView; signalName: "select_target" }
    SignalSpy { id: branch_spy; target: VersionView; signalName: "select_branch" }
    SignalSpy { id: commit_spy; target: VersionView; signalName: "select_commit" }

    TestCase {
        id: test_case
        name: "VersionsPage"
        when: windowShown

        // A row shows the controller's label and hands back the name itself; the labels of names from
        // outside are isolated (invisibly) and have their bidirectional controls written out.
        readonly property var branches: [
            { name: "main", label: "main", detail: "" },
            { name: "feature/<b>fett</b>", label: "\u2068feature/<b>fett</b>\u2069", detail: "" },
            { name: "release/\u202e2.14", label: "\u2068release/\\u202e2.14\u2069", detail: "" },
        ]
        readonly property var commits: [
            { id: "a1b2c3d4e5f60718293a4b5c6d7e8f9012345678", subject: "Fix", detail: "a1b2c3d · 2024-05-01 · Anna" },
            { id: "0f9e8d7c6b5a49382716051f2e3d4c5b6a798812", subject: "Log &amp; <i>HTML</i>",
              detail: "0f9e8d7 · 2024-04-30 · Ben" },
        ]
        readonly property string long_text:
            "Programmliste: Namen mit Umlauten sortieren und lange Namen kürzen ".repeat(4)

        // Reset before each test, not after: the page of the last test still lives during its cleanup.
        function init() {
            ViewModelTest.reset()
            for (const spy of [refresh_spy, request_spy, target_spy, branch_spy, commit_spy]) {
                spy.clear()
            }
        }

        function spy_total() {
            return refresh_spy.count + request_spy.count + target_spy.count + branch_spy.count + commit_spy.count
        }

        // Writes the view-model as the controller would, then opens the page and lets it lay out.
        function make_page(values, size) {
            for (const name in values) {
                verify(ViewModelTest.set(name, values[name]), name)
            }
            const page = createTemporaryObject(page_component, root, size || { width: 980, height: 630 })
            verify(page)
            // The column, then the rows of the list area, lay out before the next frame.
            waitForRendering(page)
            return page
        }

        // The list of one column, with its rows created.
        function list_in(page, column) {
            const list = part(part(page, column), "list")
            list.forceLayout()
            return list
        }

        // The first arguments of a spy's calls.
        function raised(spy) {
            const all = []
            for (let i = 0; i < spy.count; ++i) {
                all.push(spy.signalArguments[i][0])
            }
            return all
        }

        function part(page, name) {
            const item = findChild(page, name)
            verify(item, name)
            return item
        }

        function row_at(page, column, index) {
            const row = list_in(page, column).itemAtIndex(index)
            verify(row, column + " row " + index)
            return row
        }

        // An item's rectangle in page coordinates.
        function on_page(page, item) {
            const corner = item.mapToItem(page.contentItem, 0, 0)
            return { x: corner.x, y: corner.y, width: item.width, height: item.height, bottom: corner.y + item.height }
        }

        function texts_below(item, found) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.textFormat !== undefined) {
                    found.push(child)
                }
                texts_below(child, found)
            }
            return found
        }

        // ---- banner, card, log and layout ----------------------------------------------------------------

        function test_banner_shows_the_hint_in_the_tone_of_configured_data() {
            return [
                { tag: "no hint", hint: "", configured: true },
                { tag: "configured", hint: "12 Release(s) vom CDN", configured: true, tone: "#64b5f6" },
                { tag: "not configured", hint: "orvo: cdn_base in deploy.json setzen.", configured: false,
                  tone: "#f0c674" },
                { tag: "a failure while configured keeps the accent", configured: true, tone: "#64b5f6",
                  hint: "git fetch fehlgeschlagen (Status 128):\nfatal: repository not found" },
            ]
        }

        function test_banner_shows_the_hint_in_the_tone_of_configured(data) {
            const page = make_page({ "VersionView.hint": data.hint, "VersionView.configured": data.configured })
            const slot = part(page, "banner_slot")
            const row = part(page, "target_row")
            if (data.hint === "") {
                verify(slot.item === null)
                compare(row.y, 0, "the target row is the first cell")
                return
            }
            compare(slot.item.text, data.hint)
            compare(String(slot.item.tone), data.tone)
            compare(on_page(page, slot).x, 0)
            compare(slot.width, 980)
            compare(row.y, slot.height + 8)
        }

        function test_banner_tone_follows_configured_alone() {
            const page = make_page({ "VersionView.hint": "Branches werden geladen …" })
            const banner = part(page, "banner_slot").item
            compare(String(banner.tone), "#f0c674")
            ViewModelTest.set("VersionView.configured", true)
            compare(String(banner.tone), "#64b5f6")
            compare(banner.text, "Branches werden geladen …")
            ViewModelTest.set("VersionView.hint", "")
            verify(part(page, "banner_slot").item === null)
        }

        // The page is stacked without outer padding; only the list area gives or takes height.
        function test_cells_stack_and_only_the_lists_give_way_to_a_higher_banner() {
            const page = make_page({ "VersionView.hint": "Eine Zeile" })
            const banner = part(page, "banner_slot")
            const card = part(page, "active_card")
            const area = part(page, "list_area")
            const log = part(page, "log_box")
            const button = part(page, "activate_button")
            compare(page.contentHeight, page.height, "the page fits and does not scroll")
            compare(on_page(page, button).bottom, 630)
            compare(button.height, 58)
            compare(log.height, 120)
            compare(on_page(page, log).bottom + 8, on_page(page, button).y)
            compare(on_page(page, area).bottom + 8, on_page(page, log).y)
            compare(on_page(page, card).bottom + 8, on_page(page, area).y)
            for (const item of [banner, part(page, "target_row"), card, area, log, button]) {
                compare(on_page(page, item).x, 0)
                compare(item.width, 980)
            }
            const one_line = banner.height
            const area_height = area.height
            const card_height = card.height

            ViewModelTest.set("VersionView.hint", "Erste Zeile\nZweite Zeile\nDritte Zeile")
            waitForItemPolished(part(page, "versions_column"))
            verify(banner.height > 2.5 * (one_line - 16) + 16, "three lines and the padding")
            compare(area.height, area_height - (banner.height - one_line))
            compare(card.height, card_height)
            compare(log.height, 120)
            compare(on_page(page, button).bottom, 630)
        }

        function test_card_shows_the_active_versions() {
            const page = make_page({
                "VersionView.app_version": "unbekannt",
                "VersionView.system_version": "unbekannt",
            })
            const card = part(page, "active_card")
            const heading = part(card, "active_heading")
            compare(heading.text, "Aktuell aktiv")
            compare(heading.font.pixelSize, 13)
            compare(heading.font.weight, 700)
            compare(heading.mapToItem(card, 0, 0), Qt.point(14, 14))
            const app = part(card, "app_version_row")
            const system = part(card, "system_version_row")
            compare([app.label, app.value, system.label, system.value],
                    ["Anwendung", "unbekannt", "System", "unbekannt"])
            compare(app.width, 980 - 28)
            compare(system.y + system.height + 28, card.height)

            ViewModelTest.set("VersionView.system_version", "main · 3f2a1b9 · " + long_text)
            const value = part(system, "value")
            verify(value.truncated, "a long summary is cut at its end")
            compare(card.width, 980)
            compare(part(app, "value").text, "unbekannt")
        }

        function test_log_opens_at_its_oldest_line_and_never_follows_new_ones() {
            const lines = []
            for (let i = 1; i <= 40; ++i) {
                lines.push("$ git fetch --prune origin Zeile " + i)
            }
            const page = make_page({ "VersionView.log_text": lines.join("\n") })
            const box = part(page, "log_box")
            const view = part(page, "log_view")
            const text = part(page, "log_text")
            compare(box.height, 120)
            compare(text.text, lines.join("\n"))
            compare(text.textFormat, Text.PlainText)
            compare(String(text.color), String(Theme.text_muted))
            compare([text.x, text.y, text.width], [8, 8, 980 - 16])
            verify(view.contentHeight > view.height)
            compare(view.contentHeight, text.implicitHeight + 16)
            compare(view.contentY, 0)

            view.contentY = 40
            ViewModelTest.set("VersionView.log_text", lines.concat(["Neue Zeile"]).join("\n"))
            compare(view.contentY, 40, "a new line does not move the view")
        }

        function test_short_or_empty_log_keeps_the_box_data() {
            return [
                { tag: "empty", log: "" },
                { tag: "one line", log: "Spiegel-Klon wird angelegt …" },
                { tag: "one unbroken line wider than the box", log: "https://cdn.example.org/" + "x".repeat(300) },
            ]
        }

        function test_short_or_empty_log_keeps_the_box(data) {
            const page = make_page({ "VersionView.log_text": data.log })
            const view = part(page, "log_view")
            compare(part(page, "log_box").height, 120)
            compare(view.contentWidth, view.width, "nothing to scroll sideways")
            const text = part(page, "log_text")
            verify(text.contentWidth <= text.width, "wrapped inside the box")
            if (data.log.length < 100) {
                compare(view.contentHeight, 120)
            }
        }

        // Branch names, subjects and log lines come from outside: nothing on the page renders markup.
        function test_every_text_is_plain() {
            const page = make_page({
                "VersionView.hint": "<b>Hinweis</b>",
                "VersionView.app_version": "<i>v1</i>",
                "VersionView.log_text": "<img src=x>",
                "VersionView.branches": branches,
                "VersionView.commits": commits,
            })
            row_at(page, "branch_column", 0)
            row_at(page, "release_column", 0)
            const texts = texts_below(page, [])
            verify(texts.length > 0)
            for (const text of texts) {
                compare(text.textFormat, Text.PlainText, text.objectName + ": " + text.text)
            }
            compare(part(row_at(page, "branch_column", 1), "title_text").text, branches[1].label)
        }

        // ---- target row and activate button --------------------------------------------------------------

        function test_target_selector_follows_the_view_data() {
            return [
                { tag: "app", target: "app", app: true, system: false },
                { tag: "system", target: "system", app: false, system: true },
                { tag: "unknown key", target: "beides", app: false, system: false },
            ]
        }

        function test_target_selector_follows_the_view(data) {
            const page = make_page({ "VersionView.target": data.target })
            const selector = part(page, "target_selector")
            compare(part(selector, "segment_app").selected, data.app)
            compare(part(selector, "segment_system").selected, data.system)
            compare(part(part(selector, "segment_app"), "label").text, "Anwendung")
            compare(part(part(selector, "segment_system"), "label").text, "System")
            mouseClick(part(selector, "segment_system"))
            mouseClick(part(selector, "segment_app"))
            compare(raised(target_spy), ["system", "app"], "every tap asks, the selected one too")
            compare(part(selector, "segment_app").selected, data.app, "the page never selects by itself")
        }

        function test_controls_enable_by_state_data() {
            return [
                { tag: "idle, configured", configured: true, busy: false, selector: true, refresh: true },
                { tag: "idle, not configured", configured: false, busy: false, selector: true, refresh: false },
                { tag: "busy", configured: true, busy: true, selector: false, refresh: false },
                { tag: "busy, not configured", configured: false, busy: true, selector: false, refresh: false },
            ]
        }

        function test_controls_enable_by_state(data) {
            const page = make_page({
                "VersionView.configured": data.configured,
                "VersionView.busy": data.busy,
                "RunView.running": true,
            })
            const selector = part(page, "target_selector")
            const refresh = part(page, "refresh_button")
            compare(selector.enabled, data.selector)
            compare(refresh.enabled, data.refresh)
            compare(refresh.text, "Aktualisieren")
            verify(refresh.small)
            mouseClick(part(selector, "segment_system"))
            mouseClick(refresh)
            compare(target_spy.count, data.selector ? 1 : 0)
            compare(refresh_spy.count, data.refresh ? 1 : 0)
        }

        function test_activate_button_by_state_data() {
            return [
                { tag: "running beats busy", running: true, busy: true, can_switch: true,
                  text: "Wechsel gesperrt – Programm läuft", enabled: false },
                { tag: "running", running: true, busy: false, can_switch: true,
                  text: "Wechsel gesperrt – Programm läuft", enabled: false },
                { tag: "busy", running: false, busy: true, can_switch: true,
                  text: "Wird angewendet …", enabled: false },
                { tag: "selected", running: false, busy: false, can_switch: true,
                  text: "Ausgewählte Version aktivieren", enabled: true },
                { tag: "nothing selected", running: false, busy: false, can_switch: false,
                  text: "Ausgewählte Version aktivieren", enabled: false },
            ]
        }

        function test_activate_button_by_state(data) {
            const page = make_page({
                "RunView.running": data.running,
                "VersionView.busy": data.busy,
                "VersionView.can_switch": data.can_switch,
                "VersionView.configured": true,
            })
            const button = part(page, "activate_button")
            compare(button.text, data.text)
            compare(button.enabled, data.enabled)
            verify(button.primary)
            verify(!button.small)
            compare(part(page, "target_selector").enabled, !data.busy, "a running program locks only the switch")
            mouseClick(button)
            compare(request_spy.count, data.enabled ? 1 : 0)
            compare(spy_total(), request_spy.count)
        }

        function test_refresh_keeps_its_width_at_the_right_edge_data() {
            return [
                { tag: "wide", width: 980 },
                { tag: "narrow", width: 480 },
            ]
        }

        function test_refresh_keeps_its_width_at_the_right_edge(data) {
            const page = make_page({}, { width: data.width, height: 630 })
            const refresh = part(page, "refresh_button")
            const selector = part(page, "target_selector")
            compare(refresh.width, 200)
            compare(refresh.x + refresh.width, data.width)
            compare(selector.x, 0)
            compare(selector.width, data.width - 208)
            compare([selector.height, refresh.height], [44, 44])
        }

        // ---- branch and release lists --------------------------------------------------------------------

        function test_rows_show_their_entries_in_model_order() {
            const page = make_page({ "VersionView.branches": branches, "VersionView.commits": commits })
            compare(part(part(page, "branch_column"), "heading").text, "Kanal")
            compare(part(part(page, "release_column"), "heading").text, "Releases")
            const branch_list = list_in(page, "branch_column")
            const release_list = list_in(page, "release_column")
            compare([branch_list.count, release_list.count], [3, 2])
            for (let i = 0; i < 3; ++i) {
                const row = branch_list.itemAtIndex(i)
                compare(part(row, "title_text").text, branches[i].label)
                compare(part(row, "detail_text").text, "")
                compare(row.y, i * 56)
                compare(row.width, branch_list.width)
            }
            const release = release_list.itemAtIndex(1)
            compare(part(release, "title_text").text, "Log &amp; <i>HTML</i>")
            compare(part(release, "detail_text").text, "0f9e8d7 · 2024-04-30 · Ben")
            // A channel row with its empty detail keeps the layout of a release row.
            compare(part(branch_list.itemAtIndex(0), "title_text").mapToItem(branch_list.itemAtIndex(0), 0, 0).y,
                    part(release, "title_text").mapToItem(release, 0, 0).y)
        }

        function test_columns_share_the_width_32_to_68() {
            const page = make_page({})
            const branch = part(page, "branch_column")
            const release = part(page, "release_column")
            const heading_b = part(branch, "heading").implicitWidth
            const heading_r = part(release, "heading").implicitWidth
            const free = 980 - 8 - heading_b - heading_r
            fuzzyCompare(branch.width, heading_b + free * 0.32, 1)
            fuzzyCompare(release.x, branch.width + 8, 1)
            fuzzyCompare(release.x + release.width, 980, 1)
            const box = part(branch, "list_box")
            compare(box.y, part(branch, "heading").height + 4)
            compare(String(box.color), String(Theme.surface))
            compare(box.height, part(page, "list_area").height - box.y)
            compare(part(branch, "list").count, 0, "an empty list is only its box")
        }

        function test_highlight_follows_the_selection_data() {
            const duplicate = [commits[0], commits[1], { id: commits[0].id, subject: "Doppelt", detail: "" }]
            return [
                { tag: "nothing selected", branch: "", commit: "", branches: [false, false, false],
                  commits: [false, false, false] },
                { tag: "both selected", branch: "release/\u202e2.14", commit: commits[1].id,
                  branches: [false, false, true], commits: [false, true, false] },
                { tag: "a tag listed twice", branch: "main", commit: commits[0].id,
                  branches: [true, false, false], commits: [true, false, true] },
                { tag: "a selection no row holds", branch: "main", commit: "a1b2c3d",
                  branches: [true, false, false], commits: [false, false, false] },
            ].map(row => Object.assign(row, { rows: duplicate }))
        }

        function test_highlight_follows_the_selection(data) {
            const page = make_page({
                "VersionView.branches": branches,
                "VersionView.commits": data.rows,
                "VersionView.selected_branch": data.branch,
                "VersionView.selected_commit": data.commit,
            })
            const branch_list = list_in(page, "branch_column")
            const release_list = list_in(page, "release_column")
            for (let i = 0; i < 3; ++i) {
                const b = branch_list.itemAtIndex(i)
                const c = release_list.itemAtIndex(i)
                compare(String(b.color), data.branches[i] ? String(Theme.surface_selected) : "#00000000", "branch " + i)
                compare(String(c.color), data.commits[i] ? String(Theme.surface_selected) : "#00000000", "commit " + i)
            }
        }

        function test_taps_raise_the_row_value_and_only_the_controller_moves_the_highlight() {
            const page = make_page({
                "VersionView.branches": branches,
                "VersionView.commits": commits,
                "VersionView.selected_branch": "main",
            })
            const branch_list = list_in(page, "branch_column")
            const release_list = list_in(page, "release_column")
            mouseClick(branch_list.itemAtIndex(1))
            mouseClick(branch_list.itemAtIndex(0))
            mouseClick(release_list.itemAtIndex(1))
            compare(raised(branch_spy), ["feature/<b>fett</b>", "main"])
            compare(raised(commit_spy), [commits[1].id])
            verify(branch_list.itemAtIndex(0).selected)
            verify(!branch_list.itemAtIndex(1).selected)
            verify(!release_list.itemAtIndex(1).selected)
            compare(spy_total(), 3)

            ViewModelTest.set("VersionView.selected_commit", commits[1].id)
            verify(release_list.itemAtIndex(1).selected)
        }

        function test_rows_refuse_taps_while_busy() {
            const page = make_page({
                "VersionView.branches": branches,
                "VersionView.commits": commits,
                "VersionView.busy": true,
            })
            const branch_list = list_in(page, "branch_column")
            const release_list = list_in(page, "release_column")
            mouseClick(branch_list.itemAtIndex(0))
            mouseClick(release_list.itemAtIndex(0))
            compare(spy_total(), 0, "taps while busy are lost")
            ViewModelTest.set("VersionView.busy", false)
            mouseClick(branch_list.itemAtIndex(2))
            mouseClick(release_list.itemAtIndex(0))
            compare(raised(branch_spy), ["release/\u202e2.14"])
            compare(raised(commit_spy), [commits[0].id])
        }

        function test_long_lists_scroll_and_long_texts_stay_one_line() {
            const rows = []
            for (let i = 0; i < 30; ++i) {
                rows.push({ id: "id" + i, subject: i === 0 ? long_text : "Commit " + i, detail: long_text })
            }
            const page = make_page({ "VersionView.commits": rows })
            const list = list_in(page, "release_column")
            verify(list.contentHeight > list.height)
            const row = list.itemAtIndex(0)
            compare(row.height, 56)
            compare(row.width, list.width)
            for (const name of ["title_text", "detail_text"]) {
                const text = part(row, name)
                verify(text.truncated, name)
                compare(text.lineCount, 1)
                compare(text.mapToItem(row, 0, 0).x, 8)
                compare(text.width, row.width - 16)
            }
            list.positionViewAtEnd()
            compare(list.itemAtIndex(29).height, 56)
        }

        // ---- scale, low pages and the window -------------------------------------------------------------

        function test_lengths_follow_the_scale() {
            ViewModelTest.set_metrics(1024, 800, 2)
            const page = make_page({
                "VersionView.branches": branches,
                "VersionView.commits": commits,
                "VersionView.log_text": "Zeile",
            }, { width: 1960, height: 1260 })
            compare(part(page, "log_box").height, 240)
            compare(part(page, "log_text").font.pixelSize, 26)
            compare(part(page, "log_text").x, 16)
            compare(part(page, "target_row").y, 0)
            compare(part(page, "active_card").y, 88 + 16)
            compare(part(page, "active_heading").mapToItem(part(page, "active_card"), 0, 0).x, 28)
            compare(part(page, "active_heading").font.pixelSize, 26)
            compare(part(page, "refresh_button").width, 400)
            compare(part(page, "activate_button").height, 116)
            const row = row_at(page, "branch_column", 0)
            compare(row.height, 112)
            compare(part(row, "title_text").font.pixelSize, 30)
            compare(part(row, "detail_text").font.pixelSize, 26)
            compare(part(row, "title_text").mapToItem(row, 0, 0).x, 16)
            const branch = part(page, "branch_column")
            compare(part(branch, "list_box").radius, 20)
            compare(part(branch, "list_box").y, part(branch, "heading").height + 8)
            fuzzyCompare(part(page, "release_column").x, branch.width + 16, 1)
        }

        // A canvas too low for every cell: the page scrolls as a whole, the lists keep two rows and the
        // activate button stays reachable at the end.
        function test_low_page_scrolls_instead_of_squeezing() {
            const page = make_page({
                "VersionView.hint": "Keine CDN-/Repository-URL konfiguriert.",
                "VersionView.commits": commits,
            }, { width: 756, height: 310 })
            verify(page.contentHeight > page.height)
            verify(part(page, "page_scroll_bar").visible)
            const area = part(page, "list_area")
            const box = part(part(page, "release_column"), "list_box")
            compare(box.height, 112)
            compare(part(page, "log_box").height, 120)
            const button = part(page, "activate_button")
            compare(button.height, 58)
            compare(on_page(page, button).bottom, page.contentHeight)
            compare(on_page(page, area).bottom + 8 + 120 + 8, on_page(page, button).y)
        }

        function test_window_holds_the_page_in_its_versions_slot() {
            const win = createTemporaryObject(window_component, root)
            verify(win)
            const slot = findChild(win.contentItem, "versionsSlot")
            verify(slot.item === null, "the page exists only while it is the current page")
            ViewModelTest.set("Navigation.current_page", AppPage.Versions)
            const area = findChild(win.contentItem, "pageArea")
            tryVerify(() => slot.item !== null)
            compare(slot.item.objectName, "versions_page")
            compare([slot.item.x, slot.item.y], [0, 0])
            tryCompare(slot.item, "width", area.width)
            compare(slot.item.height, area.height)
            ViewModelTest.set("Navigation.current_page", AppPage.Settings)
            verify(slot.item === null)
        }
    }
}
