import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

// The selected-network panel: the password prompt and its masked field, two-way with WifiView.password, and
// the three buttons with their enabled rules and callbacks.
Item {
    id: root
    width: 980
    height: 600

    Component {
        id: panel_component
        SelectedNetworkPanel {
            width: 600
        }
    }

    Component {
        id: page_component
        WifiPage {}
    }

    SignalSpy { id: connect_spy; target: WifiView; signalName: "connect" }
    SignalSpy { id: disconnect_spy; target: WifiView; signalName: "disconnect" }
    SignalSpy { id: forget_spy; target: WifiView; signalName: "forget" }

    TestCase {
        name: "SelectedNetworkPanel"
        when: windowShown

        function select(ssid, secured, saved, label) {
            ViewModelTest.set("WifiView.selected_ssid", ssid)
            ViewModelTest.set("WifiView.selected_label", label === undefined ? ssid : label)
            ViewModelTest.set("WifiView.selected_secured", secured)
            ViewModelTest.set("WifiView.selected_saved", saved)
        }

        function make_panel() {
            const panel = createTemporaryObject(panel_component, root)
            verify(panel)
            waitForRendering(panel)
            return panel
        }

        function input(panel) {
            const field = findChild(panel, "password_field_slot").item
            verify(field, "password field")
            return findChild(field, "password_input")
        }

        function buttons(panel) {
            return [findChild(panel, "connect_button"), findChild(panel, "disconnect_button"),
                    findChild(panel, "forget_button")]
        }

        function calls() {
            return [connect_spy.count, disconnect_spy.count, forget_spy.count]
        }

        // Reset before each test, not after: the panel of the last test still lives during its cleanup.
        function init() {
            ViewModelTest.reset()
            ViewModelTest.set("WifiView.available", true)
            connect_spy.clear()
            disconnect_spy.clear()
            forget_spy.clear()
        }

        // On the page the panel exists exactly while a network is selected.
        function test_panel_exists_while_selected() {
            const page = createTemporaryObject(page_component, root, { width: root.width, height: root.height })
            const slot = findChild(page, "selected_panel_slot")
            compare(slot.item, null)
            select("Gast", false, false)
            verify(slot.item)
            verify(findChild(slot.item, "connect_button").visible)
            select("", false, false)
            compare(slot.item, null)
        }

        // The prompt is there for a secured network without a profile; "Vergessen" needs a profile; all
        // three need the network manager and no operation running.
        function test_prompt_and_buttons_data() {
            return [
                { tag: "secured, unsaved", secured: true, saved: false, prompt: true, enabled: [true, true, false] },
                { tag: "secured, saved", secured: true, saved: true, prompt: false, enabled: [true, true, true] },
                { tag: "open, unsaved", secured: false, saved: false, prompt: false, enabled: [true, true, false] },
                { tag: "open, saved", secured: false, saved: true, prompt: false, enabled: [true, true, true] },
                { tag: "unavailable", secured: true, saved: true, available: false, prompt: false, enabled: [false, false, false] },
                { tag: "unavailable with a password", secured: true, saved: false, available: false, password: "geheim", prompt: true, enabled: [false, false, false] },
                { tag: "busy", secured: true, saved: true, busy: true, prompt: false, enabled: [false, false, false] },
            ]
        }

        function test_prompt_and_buttons(data) {
            select("Töpferei Müller", data.secured, data.saved)
            ViewModelTest.set("WifiView.available", data.available !== false)
            ViewModelTest.set("WifiView.busy", !!data.busy)
            ViewModelTest.set("WifiView.password", data.password || "")
            const panel = make_panel()
            compare(findChild(panel, "password_caption_slot").item !== null, data.prompt)
            compare(findChild(panel, "password_field_slot").item !== null, data.prompt)
            const [connect, disconnect, forget] = buttons(panel)
            compare([connect.text, disconnect.text, forget.text], ["Verbinden", "Trennen", "Vergessen"])
            verify(connect.primary && !connect.danger)
            verify(!disconnect.primary && !disconnect.danger)
            verify(forget.danger && !forget.primary)
            compare([connect.enabled, disconnect.enabled, forget.enabled], data.enabled)
            buttons(panel).forEach(button => mouseClick(button))
            compare(calls(), data.enabled.map(on => on ? 1 : 0))
        }

        // "Verbinden" does not look at the password: an empty field still connects (a saved profile).
        function test_connect_with_an_empty_field() {
            select("Töpferei Müller", true, false)
            const panel = make_panel()
            compare(input(panel).text, "")
            mouseClick(findChild(panel, "connect_button"))
            compare(calls(), [1, 0, 0])
        }

        function test_caption_is_the_name_as_stored_data() {
            return [
                { tag: "blanks and umlauts", ssid: "Töpferei Müller am Bach" },
                { tag: "markup", ssid: "Café <i>Ecke</i>" },
                { tag: "very long", ssid: "W".repeat(200) },
                // The caption shows the controller's label of the name, never the name as it came.
                { tag: "label of a hostile name", ssid: "\u202eNetzGast", label: "\u2068\\u202eNetzGast\u2069" },
            ]
        }

        function test_caption_is_the_name_as_stored(data) {
            select(data.ssid, true, false, data.label)
            const panel = make_panel()
            const caption = findChild(panel, "password_caption_slot").item
            compare(caption.text, "Passwort für " + (data.label || data.ssid))
            compare(caption.textFormat, Text.PlainText)
            compare(caption.lineCount, 1)
            compare(caption.elide, Text.ElideNone)
            verify(caption.clip)
            compare(caption.width, panel.width)
        }

        // Typing lands in WifiView.password at once; the field draws only mask characters; a write by the
        // controller replaces the text; Enter neither connects nor changes the password.
        function test_password_is_two_way_and_masked() {
            select("Töpferei Müller", true, false)
            ViewModelTest.set("Keyboard.numeric", true)
            const panel = make_panel()
            const field = input(panel)
            const frame = findChild(panel, "password_field_slot").item
            compare(frame.border.color, Theme.border)
            mouseClick(field)
            verify(field.activeFocus)
            compare(Keyboard.numeric, false, "the field asks for the letter keyboard")
            compare(frame.border.color, Theme.accent)
            compare(field.echoMode, TextInput.Password)
            compare(field.passwordMaskDelay, 0)
            keyClick(Qt.Key_G)
            keyClick(Qt.Key_E)
            keyClick("ß")
            keyClick(Qt.Key_4)
            compare(WifiView.password, "geß4")
            compare(field.text, "geß4")
            compare(field.displayText.length, 4)
            verify(field.displayText.split("").every(c => c === field.passwordCharacter), field.displayText)
            compare(field.Accessible.passwordEdit, true)

            keyClick(Qt.Key_Return)
            compare(calls(), [0, 0, 0])
            compare(WifiView.password, "geß4")

            ViewModelTest.set("WifiView.password", "")
            compare(field.text, "")
            keyClick(Qt.Key_X)
            compare(WifiView.password, "x")

            field.focus = false
            compare(frame.border.color, Theme.border)
            ViewModelTest.set("Keyboard.numeric", true)
            field.forceActiveFocus()
            compare(Keyboard.numeric, false)
        }

        // While an operation runs the buttons are off, but the field still takes typing.
        function test_busy_field_accepts_typing() {
            select("Töpferei Müller", true, false)
            ViewModelTest.set("WifiView.busy", true)
            const panel = make_panel()
            mouseClick(input(panel))
            keyClick(Qt.Key_A)
            compare(WifiView.password, "a")
            mouseClick(findChild(panel, "connect_button"))
            compare(calls(), [0, 0, 0])
        }

        // The field keeps nothing of its own: created again, it shows the current WifiView.password.
        function test_recreated_field_shows_the_current_password() {
            ViewModelTest.set("WifiView.password", "halb")
            select("Töpferei Müller", true, false)
            const panel = make_panel()
            compare(input(panel).text, "halb")
            select("Töpferei Müller", true, true)
            compare(findChild(panel, "password_field_slot").item, null)
            select("Töpferei Müller", true, false)
            compare(input(panel).text, "halb")
        }

        function test_layout() {
            select("Töpferei Müller", true, false)
            const panel = make_panel()
            const caption = findChild(panel, "password_caption_slot")
            const field = findChild(panel, "password_field_slot")
            const row = findChild(panel, "panel_buttons")
            compare(caption.y, 0)
            compare(field.y, caption.height + 4)
            compare(field.height, 58)
            compare(field.item.radius, 10)
            compare(field.item.color, Theme.background_alt)
            compare(input(panel).x, 14)
            compare(input(panel).width, 600 - 28)
            compare(input(panel).font.pixelSize, 18)
            compare(row.y, field.y + 58 + 4)
            compare(panel.implicitHeight, row.y + row.height)
            const [connect, disconnect, forget] = buttons(panel)
            // Equal shares, each on whole pixels.
            fuzzyCompare(connect.width, (600 - 16) / 3, 1)
            fuzzyCompare(disconnect.width, (600 - 16) / 3, 1)
            fuzzyCompare(forget.width, (600 - 16) / 3, 1)
            compare(connect.x, 0)
            fuzzyCompare(disconnect.x, connect.width + 8, 1)
            compare(forget.x + forget.width, 600)
            compare(connect.height, 58)
            ViewModelTest.set_metrics(1024, 800, 2)
            waitForRendering(panel)
            compare(field.height, 116)
            compare(field.y, caption.height + 8)
            fuzzyCompare(disconnect.width, (600 - 32) / 3, 1)
            fuzzyCompare(disconnect.x, connect.width + 16, 1)
        }
    }
}
