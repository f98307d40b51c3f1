import QtQuick
import QtTest
import Orvo.Ui
import Orvo.Testing

// TestCase itself is invisible, so what the tests touch lives in this item.
Item {
    id: root
    width: 400
    height: 200

    TestCase {
        id: testCase
        name: "TouchButton"
        when: windowShown

        Component {
            id: buttonComponent
            TouchButton {
                width: 200
                height: 58
            }
        }

        SignalSpy {
            id: clickSpy
            signalName: "clicked"
        }

        function init() {
            ViewModelTest.reset();
            clickSpy.clear();
        }

        function make(properties) {
            const button = createTemporaryObject(buttonComponent, root, properties);
            clickSpy.target = button;
            return button;
        }

        function test_colours_data() {
            return [
                { tag: "plain", enabled: true, primary: false, danger: false, plate: Theme.surface_raised, pressed: Theme.surface_selected, border: Theme.border, label: Theme.text },
                { tag: "disabled", enabled: false, primary: false, danger: false, plate: Theme.surface, pressed: Theme.surface, border: Theme.border, label: Theme.text_dim },
                { tag: "primary", enabled: true, primary: true, danger: false, plate: Theme.accent, pressed: Theme.accent, border: Theme.border, label: Theme.background },
                { tag: "danger", enabled: true, primary: false, danger: true, plate: Theme.surface_raised, pressed: Theme.surface_selected, border: Theme.danger, label: Theme.danger },
                { tag: "disabled danger", enabled: false, primary: false, danger: true, plate: Theme.surface, pressed: Theme.surface, border: Theme.danger, label: Theme.text_dim },
                { tag: "primary danger", enabled: true, primary: true, danger: true, plate: Theme.accent, pressed: Theme.accent, border: Theme.danger, label: Theme.danger },
                { tag: "disabled primary", enabled: false, primary: true, danger: false, plate: Theme.surface, pressed: Theme.surface, border: Theme.border, label: Theme.text_dim },
            ];
        }

        function test_colours(data) {
            const button = make({ text: "Speichern", enabled: data.enabled, primary: data.primary, danger: data.danger });
            const plate = findChild(button, "plate");
            const label = findChild(button, "label");
            compare(plate.color, data.plate);
            compare(plate.border.color, data.border);
            compare(label.color, data.label);

            mousePress(button);
            compare(plate.color, data.pressed, "while pressed");
            mouseRelease(button);
            compare(plate.color, data.plate, "after release");
            compare(clickSpy.count, data.enabled ? 1 : 0, "a click counts only while enabled");
        }

        function test_click_writes_nothing() {
            const button = make({ text: "Zurück" });
            mouseClick(button);
            mouseClick(button);
            compare(clickSpy.count, 2);
            compare(button.text, "Zurück");
            verify(button.enabled);
            verify(!button.primary);
        }

        function test_double_tap_data() {
            return [
                { tag: "finger, plain button", touch: true, repeats: false, clicks: 1 },
                { tag: "mouse, plain button", touch: false, repeats: false, clicks: 1 },
                { tag: "finger, repeating button", touch: true, repeats: true, clicks: 2 },
                { tag: "mouse, repeating button", touch: false, repeats: true, clicks: 2 },
            ];
        }

        // A hurried double tap: a plain button keeps what Qt does with it (the second tap is dropped), a repeating
        // one (a stepper) counts both taps whatever the pointer.
        function test_double_tap(data) {
            const button = make({ text: "+", repeats: data.repeats });
            if (data.touch) {
                for (let i = 0; i < 2; ++i) {
                    const touch = touchEvent(button);
                    touch.press(0, button, 100, 29).commit();
                    touch.release(0, button, 100, 29).commit();
                }
            } else {
                mouseDoubleClickSequence(button, 100, 29);
            }
            compare(clickSpy.count, data.clicks);
        }

        function test_long_label_is_elided_on_one_line() {
            const button = make({ text: "Ein sehr langer Text, der nicht auf den Knopf passt" });
            const label = findChild(button, "label");
            verify(label.truncated);
            compare(label.lineCount, 1);
        }

        function test_size_rules_follow_small_and_scale() {
            const button = make({ text: "" });
            compare(button.implicitHeight, 58);
            compare(findChild(button, "label").font.pixelSize, 18);
            button.small = true;
            compare(button.implicitHeight, 44);
            compare(findChild(button, "label").font.pixelSize, 15);
            ViewModelTest.set_metrics(1024, 800, 2);
            compare(button.implicitHeight, 88);
            compare(findChild(button, "label").font.pixelSize, 30);
            compare(findChild(button, "plate").radius, 20);
        }
    }
}
