import QtQuick
import QtTest
import Orvo.Ui
import Orvo.Testing

// The check box and the segmented control only report what the operator asked for; the page changes them.
// TestCase itself is invisible, so what the tests touch lives in this item.
Item {
    id: root
    width: 600
    height: 300

    TestCase {
        id: testCase
        name: "ChoiceControls"
        when: windowShown

        Component {
            id: checkBoxComponent
            TouchCheckBox {
                width: 300
                text: "Vor dem Schritt bestätigen"
            }
        }

        Component {
            id: segmentedComponent
            SegmentedControl {
                width: 360
                height: 44
                options: [
                    { key: "heat", label: "Heizen" },
                    { key: "hold", label: "Halten" },
                    { key: "cool", label: "Abkühlen" }
                ]
            }
        }

        SignalSpy {
            id: spy
        }

        function init() {
            ViewModelTest.reset();
            spy.clear();
        }

        function test_check_box_reports_the_negation_and_stays() {
            const box = createTemporaryObject(checkBoxComponent, root);
            spy.target = box;
            spy.signalName = "toggled";
            verify(findChild(box, "checkMark").item === null);

            mouseClick(findChild(box, "box"));
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], true);
            verify(!box.checked, "the page, not the box, changes the state");

            const caption = findChild(box, "caption");
            mouseClick(caption, caption.width - 5, caption.height / 2);
            compare(spy.count, 2, "the caption toggles as well");

            box.checked = true;
            verify(findChild(box, "checkMark").item !== null);
            mouseClick(box);
            compare(spy.signalArguments[2][0], false);
            verify(box.checked);
        }

        function test_check_box_colours() {
            const box = createTemporaryObject(checkBoxComponent, root);
            const square = findChild(box, "box");
            compare(square.color, Theme.background_alt);
            compare(square.border.color, Theme.border);
            mousePress(box);
            compare(square.color, Theme.surface_selected);
            mouseRelease(box);
            box.checked = true;
            mousePress(box);
            compare(square.color, Theme.accent, "a checked box shows no pressed colour");
            compare(square.border.color, Theme.accent);
            mouseRelease(box);
        }

        function test_check_box_grows_with_a_wrapped_caption() {
            const box = createTemporaryObject(checkBoxComponent, root, { text: "" });
            compare(box.implicitHeight, 58);
            box.text = "Ein sehr langer Hinweis, der über mehrere Zeilen umbrechen muss, weil er nicht in die Breite passt, und noch mehr Text";
            box.width = 200;
            verify(box.implicitHeight > 58);
            box.height = box.implicitHeight;
            const square = findChild(box, "box");
            compare(square.y, (box.height - 30) / 2, "the box stays vertically centred");
        }

        function test_segmented_control_reports_taps_without_moving_the_highlight() {
            const control = createTemporaryObject(segmentedComponent, root, { value: "heat" });
            spy.target = control;
            spy.signalName = "select";
            const hold = findChild(control, "segment_hold");
            const heat = findChild(control, "segment_heat");

            mouseClick(hold);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], "hold");
            compare(control.value, "heat");
            compare(heat.color, Theme.surface_selected);
            compare(hold.color, Qt.rgba(0, 0, 0, 0));

            mouseClick(heat);
            compare(spy.signalArguments[1][0], "heat", "the selected cell reports again");

            // The 2-pixel gap between the first two cells belongs to no cell.
            mouseClick(control, heat.x + heat.width + 3, control.height / 2);
            compare(spy.count, 2);

            control.value = "hold";
            compare(hold.color, Theme.surface_selected);
            compare(findChild(hold, "label").font.weight, 700);
            compare(findChild(heat, "label").font.weight, 500);
        }

        function test_segmented_control_states() {
            const control = createTemporaryObject(segmentedComponent, root, { value: "none" });
            spy.target = control;
            spy.signalName = "select";
            for (const key of ["heat", "hold", "cool"]) {
                const cell = findChild(control, "segment_" + key);
                compare(cell.color, Qt.rgba(0, 0, 0, 0), key + " unhighlighted");
                compare(findChild(cell, "label").color, Theme.text_muted);
            }

            control.value = "cool";
            control.enabled = false;
            mouseClick(findChild(control, "segment_heat"));
            compare(spy.count, 0, "a disabled control ignores taps");
            compare(findChild(control, "segment_cool").color, Theme.surface_selected);
            compare(findChild(findChild(control, "segment_cool"), "label").color, Theme.text_dim);

            control.enabled = true;
            control.options = [{ key: "a", label: "A" }, { key: "a", label: "A2" }];
            control.value = "a";
            tryVerify(() => findChild(control, "segment_heat") === null);
            let highlighted = 0;
            for (let i = 0; i < control.children.length; ++i) {
                const row = control.children[i];
                for (let j = 0; j < row.children.length; ++j) {
                    if (row.children[j].objectName === "segment_a" && row.children[j].color === Theme.surface_selected) {
                        ++highlighted;
                    }
                }
            }
            compare(highlighted, 2, "duplicate keys are both highlighted");

            control.options = [];
            compare(control.implicitHeight, 44, "an empty list leaves the bare bar");
        }
    }
}
