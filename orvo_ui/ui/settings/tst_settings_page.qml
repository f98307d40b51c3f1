import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

// The settings page against a view-model written as the controller would: what it shows, what the slider
// writes, which pages its buttons ask for, and how the cards stack.
Item {
    id: root
    width: 980
    height: 700

    Component {
        id: page_component
        SettingsPage {}
    }

    SignalSpy { id: navigate_spy; target: Navigation; signalName: "navigate" }
    SignalSpy { id: save_spy; target: SettingsView; signalName: "save" }

    TestCase {
        name: "SettingsPage"
        when: windowShown

        readonly property var card_names: ["simulation_card", "display_card", "data_card", "network_card", "version_card"]

        function make_page(width, height) {
            const page = createTemporaryObject(page_component, root, { width: width || root.width, height: height || root.height })
            verify(page)
            waitForRendering(page)
            return page
        }

        // Reset before each test, not after: the page of the last test still lives during its cleanup.
        function init() {
            ViewModelTest.reset()
            navigate_spy.clear()
            save_spy.clear()
        }

        function test_cards_show_the_view_model() {
            ViewModelTest.set("SettingsView.resolution_text", "800 × 480 px")
            ViewModelTest.set("SettingsView.data_dir", "data")
            ViewModelTest.set("WifiView.connection_text", "ausgeschaltet")
            ViewModelTest.set("VersionView.app_version", "v1.4.2 (Release)")
            ViewModelTest.set("VersionView.system_version", "main @ 3f2a9c1")
            const page = make_page()
            compare(card_names.map(name => findChild(findChild(page, name), "card_title").text),
                    ["Simulation", "Anzeige", "Daten", "Netzwerk", "Version"])
            const rows = [
                ["resolution_row", "Auflösung (Design-Canvas)", "800 × 480 px"],
                ["data_dir_row", "Verzeichnis", "data"],
                ["wifi_row", "WLAN", "ausgeschaltet"],
                ["app_version_row", "Anwendung", "v1.4.2 (Release)"],
                ["system_version_row", "System", "main @ 3f2a9c1"],
            ]
            rows.forEach(([name, label, value]) => {
                const row = findChild(page, name)
                compare(row.label, label, name)
                compare(row.value, value, name)
            })
            compare(findChild(page, "display_note").text,
                    "Die Oberfläche wird für diese Auflösung gebaut und bei größeren Fenstern nur skaliert. Anpassbar in settings.json.")

            // Live: a later write by the controller shows at once.
            ViewModelTest.set("WifiView.connection_text", "verbunden mit Werkstatt")
            ViewModelTest.set("VersionView.app_version", "v1.5.0 (Release)")
            compare(findChild(page, "wifi_row").value, "verbunden mit Werkstatt")
            compare(findChild(page, "app_version_row").value, "v1.5.0 (Release)")
        }

        // Only the label rounds (halves away from zero); the slider keeps its own range and writes nothing back.
        function test_speed_label_data() {
            return [
                { tag: "default", speed: 10, label: "Geschwindigkeit: 10×", slider: 10 },
                { tag: "2.5", speed: 2.5, label: "Geschwindigkeit: 3×", slider: 2.5 },
                { tag: "2.49", speed: 2.49, label: "Geschwindigkeit: 2×", slider: 2.49 },
                { tag: "37.5", speed: 37.5, label: "Geschwindigkeit: 38×", slider: 37.5 },
                { tag: "99.5", speed: 99.5, label: "Geschwindigkeit: 100×", slider: 99.5 },
                { tag: "above the range", speed: 150, label: "Geschwindigkeit: 150×", slider: 100 },
                { tag: "below the range", speed: 0.4, label: "Geschwindigkeit: 0×", slider: 1 },
                { tag: "negative half", speed: -2.5, label: "Geschwindigkeit: -3×", slider: 1 },
            ]
        }

        function test_speed_label(data) {
            ViewModelTest.set("SettingsView.sim_speed", data.speed)
            const page = make_page()
            compare(findChild(page, "speed_label").text, data.label)
            fuzzyCompare(findChild(page, "speed_slider").value, data.slider, 1e-5)
            fuzzyCompare(SettingsView.sim_speed, data.speed, 1e-5)
        }

        function test_slider_writes_the_speed_and_the_label_follows_data() {
            return [
                { tag: "right end", at: 1.0, speed: 100 },
                { tag: "left end", at: 0.0, speed: 1 },
                { tag: "50", at: 49 / 99, speed: 50 },
            ]
        }

        function test_slider_writes_the_speed_and_the_label_follows(data) {
            const page = make_page()
            const slider = findChild(page, "speed_slider")
            compare(slider.from, 1)
            compare(slider.to, 100)
            compare(slider.stepSize, 1)
            // The handle's centre travels between half a handle from either end of the groove.
            const half = slider.handle.width / 2
            const x = slider.leftPadding + half + data.at * (slider.availableWidth - 2 * half)
            mouseClick(slider, x, slider.height / 2)
            compare(SettingsView.sim_speed, data.speed)
            compare(findChild(page, "speed_label").text, "Geschwindigkeit: " + data.speed + "×")
            compare(save_spy.count, 0, "moving the slider saves nothing")
            compare(navigate_spy.count, 0)

            // The controller's write moves the slider back.
            ViewModelTest.set("SettingsView.sim_speed", 10)
            compare(slider.value, 10)
        }

        function test_buttons_ask_for_their_page_data() {
            return [
                { tag: "Wi-Fi", button: "wifi_button", text: "WLAN einrichten", page: AppPage.Wifi },
                { tag: "versions", button: "versions_button", text: "Version wechseln", page: AppPage.Versions },
            ]
        }

        function test_buttons_ask_for_their_page(data) {
            const page = make_page()
            const button = findChild(page, data.button)
            compare(button.text, data.text)
            verify(button.enabled)
            verify(!button.primary && !button.danger && !button.small)
            mouseClick(button)
            compare(navigate_spy.count, 1)
            compare(navigate_spy.signalArguments[0][0], data.page)
            compare(Navigation.current_page, AppPage.Menu, "the page only asks; the controller changes it")
            compare(SettingsView.sim_speed, 10)
            compare(save_spy.count, 0)
        }

        // The cards stack from the top, each at its own height, 8 apart; the filler takes what is left. A page
        // lower than the cards scrolls (with its bar shown), so that the last button can be reached.
        function test_cards_stack_at_the_top_data() {
            return [
                { tag: "room to spare", height: 700 },
                { tag: "too low", height: 300 },
            ]
        }

        function test_cards_stack_at_the_top(data) {
            const page = make_page(root.width, data.height)
            let y = 0
            card_names.forEach(name => {
                const card = findChild(page, name)
                compare(card.y, y, name)
                compare(card.width, root.width, name)
                compare(card.height, card.implicitHeight, name)
                compare(card.radius, 10)
                compare(card.color, Theme.surface)
                const title = findChild(card, "card_title")
                compare(title.mapToItem(card, 0, 0).x, 14, name)
                compare(title.mapToItem(card, 0, 0).y, 14, name)
                y += card.height + 8
            })
            const filler = findChild(page, "filler")
            compare(filler.height, Math.max(0, data.height - y))
            verify(page.clip, "cards past the bottom edge are cut off there")
            const low = y > data.height
            compare(page.contentHeight > page.height, low)
            compare(findChild(page, "page_scroll_bar").visible, low)
            compare(page.contentHeight, Math.max(data.height, y))
            if (low) {
                const button = findChild(page, "versions_button")
                page.contentY = page.contentHeight - page.height
                const bottom = button.mapToItem(page, 0, button.height).y
                verify(bottom <= page.height, "the last button scrolled into sight: " + bottom)
                mouseClick(button)
                compare(navigate_spy.count, 1)
                compare(navigate_spy.signalArguments[0][0], AppPage.Versions)
            }
        }

        // The note wraps to the page width; its card grows by the extra lines and pushes the cards below down.
        function test_narrow_page_wraps_the_note() {
            const wide = make_page(root.width, root.height)
            const wide_note = findChild(wide, "display_note")
            const wide_card = findChild(wide, "display_card").height
            const wide_data_y = findChild(wide, "data_card").y
            compare(wide_note.lineCount, 1)
            const narrow = make_page(300, root.height)
            const note = findChild(narrow, "display_note")
            verify(note.lineCount >= 3)
            const grown = note.height - wide_note.height
            verify(grown > 0)
            compare(findChild(narrow, "display_card").height, wide_card + grown)
            compare(findChild(narrow, "data_card").y, wide_data_y + grown)
        }

        function test_lengths_follow_the_scale() {
            const page = make_page()
            ViewModelTest.set_metrics(1024, 800, 2)
            waitForRendering(page)
            const card = findChild(page, "simulation_card")
            compare(card.radius, 20)
            const title = findChild(card, "card_title")
            compare(title.mapToItem(card, 0, 0).y, 28)
            compare(title.font.pixelSize, 26)
            compare(findChild(page, "speed_label").font.pixelSize, 36)
            compare(findChild(page, "display_note").font.pixelSize, 26)
            compare(findChild(page, "display_card").y, card.height + 16)
            compare(findChild(page, "wifi_button").height, 116)
        }
    }
}
