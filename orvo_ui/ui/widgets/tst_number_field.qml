import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

Item {
    id: root
    width: 800
    height: 400

    // A host as the step detail panel links it: the value two-way to a view-model string.
    Component {
        id: field_component
        NumberField {
            width: 400
            label: "Zieltemperatur"
            unit: "°C"
            value: ProgramEditor.step_target
            onValueChanged: ProgramEditor.step_target = value
        }
    }

    // Another text input, to move the focus to.
    TextInput {
        id: other_input
        y: 300
        width: 100
        height: 30
    }

    Component {
        id: signal_spy
        SignalSpy {}
    }

    TestCase {
        name: "NumberField"
        when: windowShown

        function cleanup() {
            other_input.focus = false;
            ViewModelTest.reset();
        }

        function make_field() {
            const field = createTemporaryObject(field_component, root);
            verify(field);
            const adjust = createTemporaryObject(signal_spy, root, { target: field, signalName: "adjust" });
            const commit = createTemporaryObject(signal_spy, root, { target: field, signalName: "commit" });
            waitForRendering(field);
            return { field: field, entry: findChild(field, "entry"), adjust: adjust, commit: commit };
        }

        function args(spy) {
            const values = [];
            for (let i = 0; i < spy.count; ++i)
                values.push(spy.signalArguments[i][0]);
            return values;
        }

        function type_text(text) {
            for (const ch of text)
                keyClick(ch);
        }

        // The steppers raise only a direction, once per click, never commit, and leave the focus in the entry.
        function test_steppers() {
            const f = make_field();
            const minus = findChild(f.field, "minus_button");
            const plus = findChild(f.field, "plus_button");
            compare(minus.text, "\u2212");
            compare(plus.text, "+");
            mouseClick(f.entry);
            verify(f.entry.activeFocus);
            mouseClick(plus);
            mouseClick(plus);
            mouseClick(minus);
            compare(args(f.adjust), [1, 1, -1]);
            // Hurried taps on one stepper count each, by finger and by mouse.
            for (let i = 0; i < 2; ++i) {
                const touch = touchEvent(minus);
                touch.press(0, minus, 10, 10).commit();
                touch.release(0, minus, 10, 10).commit();
            }
            mouseDoubleClickSequence(plus, 10, 10);
            compare(args(f.adjust), [1, 1, -1, -1, -1, 1, 1]);
            compare(f.commit.count, 0);
            verify(f.entry.activeFocus);
        }

        // Typing changes the linked string at once; the focus loss commits once; Keyboard.numeric stays true.
        function test_commit_on_focus_loss() {
            const f = make_field();
            compare(Keyboard.numeric, false);
            mouseClick(f.entry);
            verify(f.entry.activeFocus);
            compare(Keyboard.numeric, true);
            type_text("125");
            compare(ProgramEditor.step_target, "125");
            compare(f.commit.count, 0);
            other_input.forceActiveFocus();
            compare(args(f.commit), ["125"]);
            compare(Keyboard.numeric, true);
        }

        // Return commits and keeps the focus, so the later focus loss commits the same text again.
        function test_commit_on_accept() {
            const f = make_field();
            mouseClick(f.entry);
            type_text("7,5");
            keyClick(Qt.Key_Return);
            verify(f.entry.activeFocus);
            compare(args(f.commit), ["7,5"]);
            other_input.forceActiveFocus();
            compare(args(f.commit), ["7,5", "7,5"]);
        }

        // A text that the host writes shows at once, also while the entry has the focus, and also when it is
        // the text the host held before the operator typed.
        function test_host_writes_value() {
            ViewModelTest.set("ProgramEditor.step_target", "200");
            const f = make_field();
            compare(f.entry.text, "200");
            mouseClick(f.entry);
            keyClick(Qt.Key_End);
            type_text("9");
            compare(f.field.value, "2009");
            ViewModelTest.set("ProgramEditor.step_target", "200");
            compare(f.entry.text, "200");
            verify(f.entry.activeFocus);
            f.field.value = "abc";
            compare(f.entry.text, "abc");
            compare(ProgramEditor.step_target, "abc");
        }

        // At scale 1 and 400 wide: steppers 64 wide at both ends, the entry box 256 wide at x 72, the box
        // border accent while focused.
        function test_layout_and_look() {
            const f = make_field();
            const minus = findChild(f.field, "minus_button");
            const plus = findChild(f.field, "plus_button");
            const box = findChild(f.field, "entry_box");
            const caption = findChild(f.field, "caption");
            compare(minus.width, 64);
            compare(plus.width, 64);
            compare(box.width, 256);
            compare(box.mapToItem(f.field, 0, 0).x, 72);
            compare(plus.mapToItem(f.field, 0, 0).x, 336);
            compare(box.mapToItem(f.field, 0, 0).y, caption.height + 4);
            verify(box.height >= 58);
            compare(f.field.implicitHeight, caption.height + 4 + 58);
            compare(caption.text, "Zieltemperatur");
            compare(caption.color, Theme.text_muted);
            compare(findChild(f.field, "unit_text").text, "°C");
            compare(f.entry.font.pixelSize, 21);
            compare(f.entry.font.weight, 700);
            compare(box.color, Theme.background_alt);
            compare(box.border.color, Theme.border);
            mouseClick(f.entry);
            compare(box.border.color, Theme.accent);
            other_input.forceActiveFocus();
            compare(box.border.color, Theme.border);
        }
    }
}
