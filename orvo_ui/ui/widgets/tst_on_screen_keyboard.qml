import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

Item {
    id: root
    width: 1024
    height: 800

    // The window's keyboard slot in small: the keyboard exists while a text input has the focus.
    TextInputFocus {
        id: focus_probe
        window: root.Window.window
    }

    TextInput {
        id: field
        width: 200
        height: 40
    }

    Loader {
        id: slot
        x: 22
        y: 400
        width: 980
        height: 336
        active: focus_probe.active
        sourceComponent: OnScreenKeyboard {}
    }

    Component {
        id: keyboard_component
        OnScreenKeyboard {
            width: 980
            height: 336
        }
    }

    Component {
        id: cap_component
        KeyCap {
            width: 60
            height: 60
        }
    }

    Component {
        id: row_component
        KeyRow {
            width: 500
            height: 60
        }
    }

    SignalSpy {
        id: pressed_spy
        target: Keyboard
        signalName: "pressed"
    }

    TestCase {
        name: "OnScreenKeyboard"
        when: windowShown

        function init() {
            pressed_spy.clear();
        }

        function cleanup() {
            field.focus = false;
            ViewModelTest.reset();
        }

        function pressed_keys() {
            const keys = [];
            for (let i = 0; i < pressed_spy.count; ++i)
                keys.push(pressed_spy.signalArguments[i][0]);
            return keys;
        }

        function test_handle_data() {
            return [
                { tag: "shift twice", keys: ["shift", "shift"], pressed: [], shift: false },
                { tag: "shift once", keys: ["shift"], pressed: [], shift: true },
                { tag: "shift then a key", keys: ["shift", "A", "a"], pressed: ["A", "a"], shift: false },
                { tag: "shift then backspace", keys: ["shift", "backspace"], pressed: ["backspace"], shift: false },
                { tag: "shift then space", keys: ["shift", "space"], pressed: ["space"], shift: false },
                { tag: "editing keys", keys: ["left", "right", "delete"], pressed: ["left", "right", "delete"], shift: false },
                { tag: "shift then done", keys: ["shift", "done"], pressed: [], shift: false },
                { tag: "other case is a key", keys: ["Shift", "DONE", "Done"], pressed: ["Shift", "DONE", "Done"], shift: false },
                { tag: "unknown names pass", keys: ["SS", "", "enter"], pressed: ["SS", "", "enter"], shift: false },
            ];
        }

        // "shift" and "done" stay inside the keyboard, every other name goes to Keyboard.pressed unchanged;
        // shift holds for one key of any kind.
        function test_handle(data) {
            const keyboard = createTemporaryObject(keyboard_component, root);
            verify(keyboard);
            compare(keyboard.shift, false);
            for (const key of data.keys)
                keyboard.handle(key);
            compare(pressed_keys(), data.pressed);
            compare(keyboard.shift, data.shift);
        }

        // Shift is cleared only after Keyboard.pressed has returned: its handler still sees it on.
        function test_shift_cleared_after_press() {
            const keyboard = createTemporaryObject(keyboard_component, root);
            let shift_seen = null;
            const seen = () => { shift_seen = keyboard.shift; };
            Keyboard.pressed.connect(seen);
            keyboard.handle("shift");
            keyboard.handle("x");
            Keyboard.pressed.disconnect(seen);
            compare(shift_seen, true);
            compare(keyboard.shift, false);
        }

        function test_panel_look() {
            const keyboard = createTemporaryObject(keyboard_component, root);
            compare(keyboard.color, Theme.surface_raised);
            compare(keyboard.border.color, Theme.border);
            compare(keyboard.border.width, 1);
            compare(keyboard.radius, 10);
            const sink = findChild(keyboard, "focus_sink");
            compare(sink.width, 0);
            compare(sink.height, 0);
            compare(sink.x, 490);
            compare(sink.y, 168);
        }

        // The layout follows Keyboard.numeric while the panel stays; the shift state survives the swap.
        function test_layout_swap_keeps_shift() {
            const keyboard = createTemporaryObject(keyboard_component, root);
            const pad = findChild(keyboard, "numeric_pad_slot");
            const text = findChild(keyboard, "text_keyboard_slot");
            compare(pad.active, false);
            compare(text.active, true);
            keyboard.handle("shift");
            ViewModelTest.set("Keyboard.numeric", true);
            compare(pad.active, true);
            compare(text.active, false);
            compare(keyboard.shift, true);
            ViewModelTest.set("Keyboard.numeric", false);
            compare(text.active, true);
            compare(findChild(text.item, "upper_letter_row").shift, true);
        }

        // KeyCap: the key name defaults to the label; pressing alone changes only the background, the click
        // raises tapped once.
        function test_key_cap() {
            const cap = createTemporaryObject(cap_component, root, { label: "ö" });
            const spy = createTemporaryObject(signal_spy, root, { target: cap, signalName: "tapped" });
            compare(cap.key, "ö");
            compare(cap.color, Theme.background_alt);
            compare(cap.border.color, Theme.border);
            compare(cap.radius, 10);
            compare(findChild(cap, "label_text").font.pixelSize, 18);
            compare(findChild(cap, "label_text").font.weight, 600);
            compare(cap.implicitHeight, 58);
            mousePress(cap);
            compare(cap.color, Theme.surface_selected);
            compare(spy.count, 0);
            mouseRelease(cap);
            compare(cap.color, Theme.background_alt);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], "ö");
            // Released outside: no tap.
            mousePress(cap);
            mouseMove(cap, 200, 200);
            mouseRelease(cap, 200, 200);
            compare(spy.count, 1);

            cap.highlighted = true;
            compare(cap.color, Theme.surface);
            mousePress(cap);
            compare(cap.color, Theme.surface_selected);
            mouseRelease(cap);
            compare(spy.count, 2);

            cap.key = "done";
            mouseClick(cap);
            compare(spy.signalArguments[2][0], "done");

            // A letter typed twice in quick succession is two taps, by finger and by mouse.
            cap.key = "s";
            for (let i = 0; i < 2; ++i) {
                const touch = touchEvent(cap);
                touch.press(0, cap, 30, 30).commit();
                touch.release(0, cap, 30, 30).commit();
            }
            compare(spy.count, 5);
            mouseDoubleClickSequence(cap, 30, 30);
            compare(spy.count, 7);
            compare(spy.signalArguments[6][0], "s");
            compare(cap.stretch, 1);
            cap.wide = true;
            compare(cap.stretch, 4);
        }

        Component {
            id: signal_spy
            SignalSpy {}
        }

        function test_row_shift_data() {
            return [
                { tag: "letters", keys: ["a", "ü", "ö", "ä"], shifted: ["A", "Ü", "Ö", "Ä"] },
                { tag: "sharp s", keys: ["ß"], shifted: ["SS"] },
                { tag: "caseless", keys: ["1", ",", "-", "."], shifted: ["1", ",", "-", "."] },
            ];
        }

        // Each string is one key; with shift the key shows and sends the full upper case of its string.
        function test_row_shift(data) {
            const row = createTemporaryObject(row_component, root, { keys: data.keys });
            const spy = createTemporaryObject(signal_spy, root, { target: row, signalName: "tapped" });
            const caps = row_caps(row);
            compare(caps.map(c => c.label), data.keys);
            for (const cap of caps)
                mouseClick(cap);
            row.shift = true;
            compare(caps.map(c => c.label), data.shifted);
            compare(caps.map(c => c.key), data.shifted);
            for (const cap of caps) {
                compare(cap.highlighted, false);
                compare(cap.wide, false);
                mouseClick(cap);
            }
            const sent = [];
            for (let i = 0; i < spy.count; ++i)
                sent.push(spy.signalArguments[i][0]);
            compare(sent, data.keys.concat(data.shifted));
        }

        function row_caps(row) {
            const caps = [];
            const repeater = findChild(row, "key_caps");
            for (let i = 0; i < repeater.count; ++i)
                caps.push(repeater.itemAt(i));
            return caps;
        }

        // Keys get the width their label needs plus an equal share of the rest, 4 apart, the row's height.
        function test_row_widths() {
            const row = createTemporaryObject(row_component, root, { keys: ["i", "W", "ß", "m"] });
            let caps = row_caps(row);
            const labels = caps.reduce((sum, c) => sum + c.implicitWidth, 0);
            const share = (500 - 3 * 4 - labels) / 4;
            let x = 0;
            for (const cap of caps) {
                fuzzyCompare(cap.x, x, 0.01);
                fuzzyCompare(cap.width, cap.implicitWidth + share, 0.01);
                compare(cap.height, 60);
                x += cap.width + 4;
            }
            fuzzyCompare(x - 4, 500, 0.01);
            fuzzyCompare(row.implicitWidth, labels + 12, 0.01);
            compare(row.stretch, 4);

            // With shift the labels widen ("SS"); the row still fills its width.
            // (The keys are placed when the row is next polished, which a threaded render loop may do after
            // the frame that waitForRendering sees: wait for the placement itself.)
            row.shift = true;
            caps = row_caps(row);
            const last = caps[caps.length - 1];
            tryVerify(() => Math.abs(last.x + last.width - 500) < 0.01, 1000, "shifted row ends at 500");
            verify(caps[2].width > caps[0].width);

            // New keys replace the old ones.
            row.keys = ["x", "y"];
            caps = row_caps(row);
            compare(caps.length, 2);
            tryVerify(() => Math.abs(caps[1].x + caps[1].width - 500) < 0.01, 1000, "new row ends at 500");
        }

        // Tapping keys leaves the focus in the text input; "done" takes it away, and the keyboard slot, which
        // follows the window's text-input focus, removes the keyboard.
        function test_done_takes_focus() {
            compare(slot.active, false);
            field.forceActiveFocus();
            verify(field.activeFocus);
            tryCompare(slot, "active", true);
            const keyboard = slot.item as OnScreenKeyboard;
            verify(keyboard);
            const text = findChild(keyboard, "text_keyboard_slot").item;
            mouseClick(findChild(text, "shift_key"));
            mouseClick(row_caps(findChild(text, "upper_letter_row"))[0]);
            mouseClick(findChild(text, "space_key"));
            verify(field.activeFocus);
            compare(pressed_keys(), ["Q", "space"]);

            mouseClick(findChild(text, "done_key"));
            verify(!field.activeFocus);
            compare(focus_probe.active, false);
            compare(slot.active, false);
            compare(pressed_keys(), ["Q", "space"]);

            // A new keyboard starts unshifted.
            field.forceActiveFocus();
            tryCompare(slot, "active", true);
            compare((slot.item as OnScreenKeyboard).shift, false);
        }
    }
}
