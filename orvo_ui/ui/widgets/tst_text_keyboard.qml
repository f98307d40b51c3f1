import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Testing
import Orvo.Ui

Item {
    id: root
    width: 1024
    height: 800

    Component {
        id: keyboard_component
        OnScreenKeyboard {}
    }

    SignalSpy {
        id: pressed_spy
        target: Keyboard
        signalName: "pressed"
    }

    TestCase {
        name: "TextKeyboard"
        when: windowShown

        readonly property var plain_rows: [
            ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ",", "."],
            ["q", "w", "e", "r", "t", "z", "u", "i", "o", "p", "ü"],
            ["a", "s", "d", "f", "g", "h", "j", "k", "l", "ö", "ä"],
            ["⇧", "y", "x", "c", "v", "b", "n", "m", "-", "ß", "⌫"],
            ["Leerzeichen", "Fertig"],
        ]
        readonly property var shifted_rows: [
            ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ",", "."],
            ["Q", "W", "E", "R", "T", "Z", "U", "I", "O", "P", "Ü"],
            ["A", "S", "D", "F", "G", "H", "J", "K", "L", "Ö", "Ä"],
            ["⇧", "Y", "X", "C", "V", "B", "N", "M", "-", "SS", "⌫"],
            ["Leerzeichen", "Fertig"],
        ]

        function init() {
            pressed_spy.clear();
        }

        function cleanup() {
            ViewModelTest.reset();
        }

        // The keyboard as the window places it: canvas width − 44, 0.42 × design height (× scale).
        function make_keyboard() {
            const s = Metrics.scale;
            const keyboard = createTemporaryObject(keyboard_component, root,
                                                   { width: Metrics.canvas_width - 44 * s,
                                                     height: 0.42 * Metrics.design_height * s });
            verify(keyboard);
            waitForRendering(keyboard);
            return keyboard;
        }

        function key_rows(keyboard) {
            const caps = [];
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i];
                    if (child.visible === false)
                        continue;
                    if (child.highlighted !== undefined && child.wide !== undefined && child.stretch !== undefined) {
                        const p = child.mapToItem(keyboard, 0, 0);
                        caps.push({ cap: child, x: p.x, y: p.y, width: child.width, height: child.height });
                    } else {
                        walk(child);
                    }
                }
            };
            walk(keyboard);
            caps.sort((a, b) => a.y - b.y || a.x - b.x);
            const rows = [];
            for (const c of caps) {
                if (rows.length === 0 || Math.abs(rows[rows.length - 1][0].y - c.y) > 0.5)
                    rows.push([]);
                rows[rows.length - 1].push(c);
            }
            return rows;
        }

        function labels(keyboard) {
            return key_rows(keyboard).map(r => r.map(c => c.cap.label));
        }

        function find_key(keyboard, label) {
            for (const row of key_rows(keyboard))
                for (const c of row)
                    if (c.cap.label === label)
                        return c.cap;
            fail("no key " + label);
        }

        function sent() {
            const keys = [];
            for (let i = 0; i < pressed_spy.count; ++i)
                keys.push(pressed_spy.signalArguments[i][0]);
            return keys;
        }

        // Every key of every row, unshifted and shifted, and what its tap sends: the shown string for a
        // character key, the key name for the special keys, nothing for shift and "Fertig".
        function test_keys() {
            const keyboard = make_keyboard();
            compare(labels(keyboard), plain_rows);
            const specials = { "⇧": null, "⌫": "backspace", "Leerzeichen": "space", "Fertig": null };
            for (const shifted of [false, true]) {
                const rows = shifted ? shifted_rows : plain_rows;
                const expected = [];
                for (const label of [].concat(...rows)) {
                    if (label === "Fertig")
                        continue;
                    if (label === "⇧") {
                        // Shift itself toggles; tap it twice to keep the state under test.
                        mouseClick(find_key(keyboard, label));
                        mouseClick(find_key(keyboard, label));
                        compare(keyboard.shift, false);
                        continue;
                    }
                    if (shifted)
                        keyboard.handle("shift");
                    compare(labels(keyboard), rows, "labels before " + label);
                    mouseClick(find_key(keyboard, label));
                    compare(keyboard.shift, false, "shift after " + label);
                    expected.push(label in specials ? specials[label] : label);
                }
                compare(sent(), expected);
                pressed_spy.clear();
            }
        }

        function test_highlight() {
            const keyboard = make_keyboard();
            const shift = find_key(keyboard, "⇧");
            for (const on of [false, true, false]) {
                compare(keyboard.shift, on);
                compare(shift.highlighted, on);
                compare(find_key(keyboard, "Fertig").highlighted, true);
                compare(find_key(keyboard, "⌫").highlighted, false);
                compare(find_key(keyboard, "Leerzeichen").highlighted, false);
                compare(find_key(keyboard, "Leerzeichen").wide, true);
                compare(find_key(keyboard, "Fertig").wide, false);
                mouseClick(shift);
            }
            compare(pressed_spy.count, 0);
        }

        // "ß" reads "SS" with shift, sends two letters, and reads "ß" again once shift is gone.
        function test_sharp_s() {
            const keyboard = make_keyboard();
            mouseClick(find_key(keyboard, "⇧"));
            mouseClick(find_key(keyboard, "SS"));
            compare(sent(), ["SS"]);
            compare(keyboard.shift, false);
            compare(labels(keyboard)[3][9], "ß");
        }

        // A trip through the numeric pad and back keeps the shift state.
        function test_numeric_and_back() {
            const keyboard = make_keyboard();
            mouseClick(find_key(keyboard, "⇧"));
            ViewModelTest.set("Keyboard.numeric", true);
            ViewModelTest.set("Keyboard.numeric", false);
            waitForRendering(keyboard);
            compare(labels(keyboard), shifted_rows);
            compare(find_key(keyboard, "⇧").highlighted, true);
        }

        function test_geometry_data() {
            return [
                // 336 − 2 × 8 − 4 × 4 = 304 for five rows of 60.8, 964 wide.
                { tag: "1024 × 800", design_width: 1024, design_height: 800, scale: 1, row_height: 60.8 },
                { tag: "scale 0.6", design_width: 1024, design_height: 800, scale: 0.6, row_height: (201.6 - 9.6 - 9.6) / 5 },
                // The panel (201.6) is lower than five rows at their minimum of 58: the rows share it.
                { tag: "800 × 480", design_width: 800, design_height: 480, scale: 1, row_height: (201.6 - 32) / 5 },
            ];
        }

        // Rows fill the panel inside its padding; the free width of a row goes one share per key, four to the
        // space bar. Every key, "Fertig" included, lies on the panel.
        function test_geometry(data) {
            ViewModelTest.set_metrics(data.design_width, data.design_height, data.scale);
            const s = data.scale;
            const keyboard = make_keyboard();
            const rows = key_rows(keyboard);
            compare(rows.length, 5);
            const inner = keyboard.width - 16 * s;
            for (let r = 0; r < 5; ++r) {
                const row = rows[r];
                fuzzyCompare(row[0].y, 8 * s + r * (data.row_height + 4 * s), 0.01, "row y");
                fuzzyCompare(row[0].x, 8 * s, 0.01, "row x");
                const last = row[row.length - 1];
                fuzzyCompare(last.x + last.width, 8 * s + inner, 0.01, "row right edge");
                let label_width = 0;
                let shares = 0;
                for (let i = 0; i < row.length; ++i) {
                    fuzzyCompare(row[i].height, data.row_height, 0.01, "key height");
                    if (i > 0)
                        fuzzyCompare(row[i].x, row[i - 1].x + row[i - 1].width + 4 * s, 0.01, "key gap");
                    label_width += row[i].cap.implicitWidth;
                    shares += row[i].cap.wide ? 4 : 1;
                }
                const share = (inner - (row.length - 1) * 4 * s - label_width) / shares;
                for (const c of row)
                    fuzzyCompare(c.width, c.cap.implicitWidth + (c.cap.wide ? 4 : 1) * share, 0.01, c.cap.label + " width");
            }
            // The twelve digit keys are narrower than the eleven letter keys.
            verify(rows[0][0].width < rows[1][0].width);
            const done = rows[4][1];
            compare(done.cap.label, "Fertig");
            verify(done.y + done.height <= keyboard.height - 8 * s + 0.01, "Fertig on the panel");
        }
    }
}
