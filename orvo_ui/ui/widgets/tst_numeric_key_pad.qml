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
        name: "NumericKeyPad"
        when: windowShown

        function init() {
            pressed_spy.clear();
            ViewModelTest.set("Keyboard.numeric", true);
        }

        function cleanup() {
            ViewModelTest.reset();
        }

        // The keyboard as the window places it: 420 × (0.38 × design height), both × scale.
        function make_keyboard() {
            const s = Metrics.scale;
            const keyboard = createTemporaryObject(keyboard_component, root,
                                                   { width: 420 * s, height: 0.38 * Metrics.design_height * s });
            verify(keyboard);
            waitForRendering(keyboard);
            return keyboard;
        }

        // Every key of the keyboard, row by row from the top, left to right, with its rectangle in the panel.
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

        function sent() {
            const keys = [];
            for (let i = 0; i < pressed_spy.count; ++i)
                keys.push(pressed_spy.signalArguments[i][0]);
            return keys;
        }

        // Each row's keys, what each tap sends, and which key is highlighted. "Fertig" sends nothing.
        function test_keys() {
            const keyboard = make_keyboard();
            const rows = key_rows(keyboard);
            compare(rows.map(r => r.map(c => c.cap.label)),
                    [["7", "8", "9", "⌫"], ["4", "5", "6", "◀"], ["1", "2", "3", "▶"], ["0", ",", "Fertig"]]);
            const expected = [["7", "8", "9", "backspace"], ["4", "5", "6", "left"], ["1", "2", "3", "right"], ["0", ","]];
            for (let r = 0; r < 4; ++r) {
                for (const c of rows[r]) {
                    compare(c.cap.highlighted, c.cap.label === "Fertig", c.cap.label);
                    compare(c.cap.wide, false, c.cap.label);
                    if (c.cap.label !== "Fertig")
                        mouseClick(c.cap);
                }
            }
            compare(sent(), [].concat(...expected));
            // Holding a key sends nothing until it is released on it, then once.
            const back = rows[0][3].cap;
            mousePress(back);
            wait(50);
            compare(pressed_spy.count, 14);
            mouseRelease(back);
            compare(pressed_spy.count, 15);
            compare(pressed_spy.signalArguments[14][0], "backspace");
        }

        // A pad created while shift is on keeps its labels and sends its own strings; the first tap clears shift.
        function test_shift_does_not_change_pad() {
            ViewModelTest.set("Keyboard.numeric", false);
            const keyboard = make_keyboard();
            keyboard.handle("shift");
            ViewModelTest.set("Keyboard.numeric", true);
            waitForRendering(keyboard);
            const rows = key_rows(keyboard);
            compare(rows[3].map(c => c.cap.label), ["0", ",", "Fertig"]);
            compare(keyboard.shift, true);
            mouseClick(rows[3][1].cap);
            compare(sent(), [","]);
            compare(keyboard.shift, false);
        }

        function test_geometry_data() {
            return [
                // 304 − 2 × 8 − 3 × 4 = 276 for four rows of 69.
                { tag: "1024 × 800", design_width: 1024, design_height: 800, scale: 1, row_height: 69 },
                { tag: "scale 2", design_width: 1024, design_height: 800, scale: 2, row_height: 138 },
                // The panel (182.4) is lower than four rows at their minimum of 58: the rows share it.
                { tag: "800 × 480", design_width: 800, design_height: 480, scale: 1, row_height: (182.4 - 28) / 4 },
            ];
        }

        // Rows fill the panel inside its padding; in each row the character keys and the special key share
        // the free width one share per key, "Fertig" two. Every key lies on the panel.
        function test_geometry(data) {
            ViewModelTest.set_metrics(data.design_width, data.design_height, data.scale);
            const s = data.scale;
            const keyboard = make_keyboard();
            const rows = key_rows(keyboard);
            compare(rows.length, 4);
            const inner = keyboard.width - 16 * s;
            for (let r = 0; r < 4; ++r) {
                const row = rows[r];
                fuzzyCompare(row[0].y, 8 * s + r * (data.row_height + 4 * s), 0.01, "row y");
                fuzzyCompare(row[0].x, 8 * s, 0.01, "row x");
                const last = row[row.length - 1];
                fuzzyCompare(last.x + last.width, 8 * s + inner, 0.01, "row right edge");
                let labels = 0;
                let shares = 0;
                for (let i = 0; i < row.length; ++i) {
                    fuzzyCompare(row[i].height, data.row_height, 0.01, "key height");
                    if (i > 0)
                        fuzzyCompare(row[i].x, row[i - 1].x + row[i - 1].width + 4 * s, 0.01, "key gap");
                    labels += row[i].cap.implicitWidth;
                    shares += row[i].cap.label === "Fertig" ? 2 : 1;
                }
                const share = (inner - (row.length - 1) * 4 * s - labels) / shares;
                for (const c of row)
                    fuzzyCompare(c.width, c.cap.implicitWidth + (c.cap.label === "Fertig" ? 2 : 1) * share, 0.01,
                                 c.cap.label + " width");
            }
            const done = rows[3][2];
            compare(done.cap.label, "Fertig");
            verify(done.y + done.height <= keyboard.height - 8 * s + 0.01, "Fertig on the panel");
        }
    }
}
