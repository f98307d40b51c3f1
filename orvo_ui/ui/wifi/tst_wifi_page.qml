import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

// The Wi-Fi page against a view-model written as the controller would: the status banner, the radio box
// and the scan button, the connection card, the log, and how the cells share the page's height.
Item {
    id: root
    width: 980
    height: 600

    Component {
        id: page_component
        WifiPage {}
    }

    SignalSpy { id: scan_spy; target: WifiView; signalName: "scan" }
    SignalSpy { id: radio_spy; target: WifiView; signalName: "set_radio" }

    TestCase {
        name: "WifiPage"
        when: windowShown

        readonly property var networks: [
            { active: true, bars: 3, detail: "verbunden · gespeichert · gesichert · 72 %", saved: true, secured: true, ssid: "Werkstatt" },
            { active: false, bars: 2, detail: "gesichert · 58 %", saved: false, secured: true, ssid: "Töpferei Müller" },
        ]

        function make_page(height) {
            const page = createTemporaryObject(page_component, root, { width: root.width, height: height || root.height })
            verify(page)
            waitForRendering(page)
            return page
        }

        function banner(page) {
            return findChild(page, "status_banner_slot").item
        }

        // Reset before each test, not after: the page of the last test still lives during its cleanup.
        function init() {
            ViewModelTest.reset()
            ViewModelTest.set("WifiView.available", true)
            scan_spy.clear()
            radio_spy.clear()
        }

        function test_status_banner_data() {
            return [
                { tag: "no status", status: "", available: true, shown: false },
                { tag: "running", status: "Suche nach Netzen …", available: true, shown: true, tone: Theme.accent },
                { tag: "unavailable", status: "nmcli ist nicht verfügbar: No such file or directory (os error 2)", available: false, shown: true, tone: Theme.warning },
            ]
        }

        function test_status_banner(data) {
            ViewModelTest.set("WifiView.status_text", data.status)
            ViewModelTest.set("WifiView.available", data.available)
            const page = make_page()
            const control_row = findChild(page, "control_row")
            if (!data.shown) {
                compare(banner(page), null)
                compare(control_row.y, 0, "the control row is the first cell")
                return
            }
            const b = banner(page)
            compare(b.text, data.status)
            compare(b.tone, data.tone)
            compare(b.y, 0)
            compare(b.width, page.width)
            compare(b.height, b.implicitHeight)
            compare(control_row.y, b.height + 8)
        }

        // Text and enabled state are separate rules: busy always says "Bitte warten …" and is disabled.
        function test_scan_button_data() {
            return [
                { tag: "ready", available: true, radio: true, busy: false, text: "Netze suchen", enabled: true },
                { tag: "radio off", available: true, radio: false, busy: false, text: "Netze suchen", enabled: false },
                { tag: "unavailable", available: false, radio: true, busy: false, text: "Netze suchen", enabled: false },
                { tag: "busy", available: true, radio: true, busy: true, text: "Bitte warten …", enabled: false },
                { tag: "busy and unavailable", available: false, radio: false, busy: true, text: "Bitte warten …", enabled: false },
            ]
        }

        function test_scan_button(data) {
            ViewModelTest.set("WifiView.available", data.available)
            ViewModelTest.set("WifiView.radio_enabled", data.radio)
            ViewModelTest.set("WifiView.busy", data.busy)
            const page = make_page()
            const button = findChild(page, "scan_button")
            compare(button.text, data.text)
            compare(button.enabled, data.enabled)
            verify(!button.primary && !button.danger && !button.small)
            mouseClick(button)
            compare(scan_spy.count, data.enabled ? 1 : 0)
            compare(radio_spy.count, 0)
        }

        // The box shows the radio state and asks for the opposite; it changes only when the controller writes.
        function test_radio_box_data() {
            return [
                { tag: "off", radio: false, busy: false },
                { tag: "on", radio: true, busy: false },
                { tag: "on while busy", radio: true, busy: true },
            ]
        }

        function test_radio_box(data) {
            ViewModelTest.set("WifiView.radio_enabled", data.radio)
            ViewModelTest.set("WifiView.busy", data.busy)
            const page = make_page()
            const box = findChild(page, "radio_check")
            compare(box.text, "WLAN eingeschaltet")
            compare(box.checked, data.radio)
            mouseClick(box)
            compare(radio_spy.count, 1)
            compare(radio_spy.signalArguments[0][0], !data.radio)
            compare(box.checked, data.radio)
            compare(scan_spy.count, 0)
            ViewModelTest.set("WifiView.radio_enabled", !data.radio)
            compare(box.checked, !data.radio)
        }

        function test_connection_card_and_log() {
            ViewModelTest.set("WifiView.connection_text", "verbunden mit Werkstatt")
            ViewModelTest.set("WifiView.log_text", "Netze werden gelesen …\n2 Netze gefunden")
            const page = make_page()
            const card = findChild(page, "connection_card")
            compare(findChild(card, "card_title").text, "Verbindung")
            const row = findChild(card, "status_row")
            compare(row.label, "Status")
            compare(row.value, "verbunden mit Werkstatt")
            const log = findChild(page, "log_text")
            compare(log.text, "Netze werden gelesen …\n2 Netze gefunden")
            compare(log.textFormat, Text.PlainText)
            compare(log.color, Theme.text_muted)
            compare(log.font.pixelSize, 13)
            compare(log.x, 8)
            compare(log.y, 8)
            ViewModelTest.set("WifiView.connection_text", "nicht verfügbar")
            compare(row.value, "nicht verfügbar")
        }

        // A log longer than its card scrolls; it opens at the oldest lines and stays put when lines are added.
        function test_long_log_scrolls_from_the_top() {
            const lines = []
            for (let i = 1; i <= 20; ++i)
                lines.push("Zeile " + i)
            ViewModelTest.set("WifiView.log_text", lines.join("\n"))
            const page = make_page()
            const view = findChild(page, "log_view")
            const flickable = view.contentItem
            verify(flickable.contentHeight > view.height)
            compare(flickable.contentY, 0)
            ViewModelTest.set("WifiView.log_text", lines.concat(["Zeile 21"]).join("\n"))
            compare(flickable.contentY, 0)
            compare(findChild(page, "log_card").height, 78)
        }

        // The list card takes what the other cells leave; the banner and the panel take from it.
        function test_cells_share_the_height() {
            ViewModelTest.set("WifiView.networks", networks)
            const page = make_page(700)
            const list_card = findChild(page, "network_card")
            const log_card = findChild(page, "log_card")
            const scan = findChild(page, "scan_button")
            const box = findChild(page, "radio_check")
            compare(scan.width, 240)
            compare(box.width, page.width - 248)
            compare(box.height, 58)
            compare(findChild(page, "control_row").height, 58)
            compare(log_card.height, 78)
            compare(log_card.y + log_card.height, page.height)
            compare(list_card.y + list_card.height + 8, log_card.y)
            const full = list_card.height

            ViewModelTest.set("WifiView.status_text", "Eins\nZwei\nDrei")
            waitForRendering(page)
            const b = banner(page)
            compare(findChild(b, "message").lineCount, 3)
            compare(b.height, findChild(b, "message").implicitHeight + 16)
            compare(list_card.height, full - b.height - 8)
            compare(log_card.height, 78)

            ViewModelTest.set("WifiView.selected_ssid", "Töpferei Müller")
            ViewModelTest.set("WifiView.selected_secured", true)
            waitForRendering(page)
            const panel = findChild(page, "selected_panel_slot")
            verify(panel.item)
            compare(panel.height, panel.item.implicitHeight)
            compare(panel.y, list_card.y + list_card.height + 8)
            compare(log_card.y, panel.y + panel.height + 8)
            compare(list_card.height, full - b.height - 8 - panel.height - 8)

            ViewModelTest.set("WifiView.selected_ssid", "")
            ViewModelTest.set("WifiView.status_text", "")
            waitForRendering(page)
            compare(findChild(page, "selected_panel_slot").item, null)
            compare(list_card.height, full)
        }

        // A page too low for every cell keeps three rows of the list and scrolls as a whole; while the password
        // is typed the panel is scrolled to the top, where the on-screen keyboard leaves it in sight.
        function test_low_page_scrolls() {
            ViewModelTest.set("WifiView.networks", networks)
            ViewModelTest.set("WifiView.status_text", "2 Netze gefunden")
            ViewModelTest.set("WifiView.selected_ssid", "Töpferei Müller")
            ViewModelTest.set("WifiView.selected_secured", true)
            const page = make_page(300)
            const list_card = findChild(page, "network_card")
            const log_card = findChild(page, "log_card")
            const panel = findChild(page, "selected_panel_slot")
            compare(list_card.height, 3 * 56)
            compare(log_card.height, 78)
            compare(log_card.y + log_card.height, findChild(page, "wifi_column").height)
            compare(page.contentHeight, findChild(page, "wifi_column").height)
            verify(page.contentHeight > page.height)
            verify(findChild(page, "page_scroll_bar").visible)
            compare(page.contentY, 0)

            const input = findChild(page, "password_input")
            input.forceActiveFocus()
            verify(page.typing)
            compare(page.contentY, panel.y)
            verify(page.contentHeight >= page.contentY + page.height, "room below to scroll that far")
            input.focus = false
            page.forceActiveFocus()
            verify(!page.typing)
            compare(page.contentHeight, findChild(page, "wifi_column").height)
            verify(page.contentY <= page.contentHeight - page.height)

            // Room enough: nothing scrolls, and no bar.
            const tall = make_page(900)
            compare(tall.contentHeight, tall.height)
            verify(!findChild(tall, "page_scroll_bar").visible)
            compare(findChild(tall, "log_card").y + 78, 900)
        }

        function test_lengths_follow_the_scale() {
            const page = make_page()
            ViewModelTest.set_metrics(1024, 800, 2)
            waitForRendering(page)
            compare(findChild(page, "scan_button").width, 480)
            compare(findChild(page, "log_card").height, 156)
            verify(findChild(page, "radio_check").height >= 116)
            compare(findChild(page, "network_card").radius, 20)
            compare(findChild(page, "log_text").font.pixelSize, 26)
        }
    }
}
