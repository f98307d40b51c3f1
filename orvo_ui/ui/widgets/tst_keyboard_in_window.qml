import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

// The keyboard in the application window, below a number field and a free-text field put into its page area.
Item {
    id: root
    width: 100
    height: 100

    Component {
        id: window_component
        AppWindow {
            visible: true
        }
    }

    Component {
        id: fields_component
        Column {
            property alias number_field: number_field
            property alias text_input: text_input
            width: 400
            NumberField {
                id: number_field
                width: 400
                label: "Haltedauer"
                unit: "min"
            }
            TextInput {
                id: text_input
                width: 400
                height: 40
                onActiveFocusChanged: {
                    if (activeFocus)
                        Keyboard.numeric = false;
                }
            }
        }
    }

    Component {
        id: signal_spy
        SignalSpy {}
    }

    SignalSpy {
        id: pressed_spy
        target: Keyboard
        signalName: "pressed"
    }

    TestCase {
        name: "KeyboardInWindow"
        when: windowShown

        function init() {
            ViewModelTest.reset();
            pressed_spy.clear();
        }

        function cleanup() {
            ViewModelTest.reset();
        }

        function open() {
            const win = createTemporaryObject(window_component, root);
            verify(win);
            win.requestActivate();
            tryVerify(() => win.active);
            const fields = createTemporaryObject(fields_component, findChild(win.contentItem, "pageArea"));
            verify(fields);
            waitForRendering(win.contentItem);
            return { win: win, fields: fields, slot: findChild(win.contentItem, "keyboardSlot"),
                     canvas: findChild(win.contentItem, "canvas") };
        }

        function key(keyboard, label) {
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i];
                    if (child.label === label && child.stretch !== undefined)
                        return child;
                    const found = walk(child);
                    if (found)
                        return found;
                }
                return null;
            };
            const found = walk(keyboard);
            verify(found, "key " + label);
            return found;
        }

        // Tapping into the number field brings the key pad; its keys leave the focus in the field, "Fertig"
        // takes it away, which commits the text once and removes the keyboard.
        function test_number_field_and_pad() {
            const w = open();
            const field = w.fields.number_field;
            const commit = createTemporaryObject(signal_spy, root, { target: field, signalName: "commit" });
            const entry = findChild(field, "entry");
            compare(w.slot.active, false);
            mouseClick(entry);
            verify(entry.activeFocus);
            tryCompare(w.slot, "active", true);
            compare(Keyboard.numeric, true);
            compare(w.slot.width, 420);
            compare(w.slot.height, 304);
            const keyboard = w.slot.item;
            mouseClick(key(keyboard, "7"));
            mouseClick(key(keyboard, ","));
            mouseClick(key(keyboard, "⌫"));
            verify(entry.activeFocus);
            compare(pressed_spy.count, 3);
            field.value = "7,5";
            mouseClick(key(keyboard, "Fertig"));
            compare(pressed_spy.count, 3);
            verify(!entry.activeFocus);
            compare(commit.count, 1);
            compare(commit.signalArguments[0][0], "7,5");
            tryCompare(w.slot, "active", false);
        }

        // From the number field to a free-text field the panel turns into the text keyboard, in place.
        function test_focus_moves_to_text_field() {
            const w = open();
            mouseClick(findChild(w.fields.number_field, "entry"));
            tryCompare(w.slot, "active", true);
            const keyboard = w.slot.item;
            mouseClick(w.fields.text_input);
            verify(w.fields.text_input.activeFocus);
            compare(Keyboard.numeric, false);
            compare(w.slot.item, keyboard);
            compare(w.slot.width, 980);
            compare(w.slot.height, 336);
            verify(key(keyboard, "Leerzeichen"));
            mouseClick(key(keyboard, "Fertig"));
            tryCompare(w.slot, "active", false);
        }

        // A scale change while the pad is shown resizes the panel, its padding, spacing and keys at once.
        function test_scale_change_while_shown() {
            const w = open();
            mouseClick(findChild(w.fields.number_field, "entry"));
            tryCompare(w.slot, "active", true);
            const keyboard = w.slot.item;
            ViewModelTest.set_metrics(1024, 800, 0.5);
            waitForRendering(w.win.contentItem);
            compare(w.slot.width, 210);
            fuzzyCompare(w.slot.height, 152, 0.01);
            compare(keyboard.radius, 5);
            const row_height = (152 - 2 * 4 - 3 * 2) / 4;
            ["⌫", "◀", "▶", "Fertig"].forEach((label, row) => {
                const cap = key(keyboard, label);
                const p = cap.mapToItem(keyboard, 0, 0);
                fuzzyCompare(p.x + cap.width, 210 - 4, 0.01, label + " right edge");
                fuzzyCompare(p.y, 4 + row * (row_height + 2), 0.01, label + " y");
                fuzzyCompare(cap.height, row_height, 0.01, label + " height");
            });
            const seven = key(keyboard, "7");
            compare(seven.mapToItem(keyboard, 0, 0).x, 4);
            compare(seven.radius, 5);
        }

        function test_fertig_on_canvas_data() {
            return [
                { tag: "text 1024 × 800", design_width: 1024, design_height: 800, numeric: false },
                { tag: "text 800 × 480", design_width: 800, design_height: 480, numeric: false },
                { tag: "pad 800 × 480", design_width: 800, design_height: 480, numeric: true },
            ];
        }

        // On every canvas every key, "Fertig" included, lies on the canvas, so the keyboard can be closed.
        function test_fertig_on_canvas(data) {
            const w = open();
            ViewModelTest.set_metrics(data.design_width, data.design_height, 1);
            w.win.width = data.design_width;
            w.win.height = data.design_height;
            if (data.numeric)
                mouseClick(findChild(w.fields.number_field, "entry"));
            else
                mouseClick(w.fields.text_input);
            tryCompare(w.slot, "active", true);
            waitForRendering(w.win.contentItem);
            const done = key(w.slot.item, "Fertig");
            const p = done.mapToItem(w.canvas, 0, 0);
            verify(p.y >= 0 && p.y + done.height <= w.canvas.height, "Fertig at " + p.y + " + " + done.height);
            verify(p.x >= 0 && p.x + done.width <= w.canvas.width);
            verify(done.height > 0);
            mouseClick(done);
            tryCompare(w.slot, "active", false);
        }
    }
}
