import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Orvo.Ui
import Orvo.Testing

// TestCase itself is invisible, so what the tests touch lives in this item.
Item {
    id: root
    width: 600
    height: 400

    TestCase {
        id: testCase
        name: "BannerAndRows"
        when: windowShown

        Component {
            id: bannerComponent
            Banner {
                width: 400
                height: implicitHeight
            }
        }

        Component {
            id: rowComponent
            InfoRow {
                width: 300
                height: 30
                label: "Schritt"
            }
        }

        function init() {
            ViewModelTest.reset();
        }

        function test_banner_grows_with_wrapped_lines() {
            const banner = createTemporaryObject(bannerComponent, root, { text: "Gespeichert" });
            const message = findChild(banner, "message");
            compare(message.lineCount, 1);
            compare(banner.implicitHeight, message.implicitHeight + 16);
            const oneLine = banner.implicitHeight;
            compare(message.x, 8);
            compare(message.color, Theme.warning);
            compare(banner.border.color, Theme.warning);

            banner.text = "Speichern: Datei konnte nicht geschrieben werden, weil das Datenverzeichnis voll ist und nichts mehr aufnimmt";
            verify(message.lineCount > 1);
            verify(banner.implicitHeight > oneLine);

            banner.tone = Theme.accent;
            compare(message.color, Theme.accent);
            compare(banner.border.color, Theme.accent);
            compare(banner.color, Theme.surface_raised);
        }

        // However long the message, the strip shows at most the whole lines that fit in an eighth of the canvas
        // height: four on the 800 px high canvas, two on a 480 px one; the rest scrolls inside the strip by its
        // bar and the wheel, not by a drag, and a new message starts at its top.
        function test_a_long_message_scrolls_inside_a_bounded_banner_data() {
            return [
                { tag: "1024 × 800", canvas_height: 800, lines: 4 },
                { tag: "800 × 480", canvas_height: 480, lines: 2 },
            ];
        }

        function test_a_long_message_scrolls_inside_a_bounded_banner(data) {
            ViewModelTest.set_metrics(1024, data.canvas_height, 1);
            const long_message = "Speichern: Datei konnte nicht geschrieben werden: Permission denied (os error 13) ".repeat(20);
            const banner = createTemporaryObject(bannerComponent, root, { text: long_message });
            const message = findChild(banner, "message");
            const flick = findChild(message, "message_flick");
            verify(message.lineCount > data.lines);
            compare(message.line_height, 18);
            compare(banner.implicitHeight, data.lines * 18 + 16);
            compare(message.height, data.lines * 18);
            verify(message.ScrollBar.vertical.visible, "the bar shows that there is more");

            mouseDrag(message, 100, message.height - 4, 0, -message.height + 8);
            compare(flick.contentY, 0, "a drag does not move the text");
            mouseWheel(message, 100, 10, 0, -120);
            tryVerify(() => flick.contentY > 0, 1000, "the wheel scrolls it");
            verify(flick.contentY <= flick.contentHeight - flick.height);

            banner.text = "Gespeichert " + long_message;
            compare(flick.contentY, 0, "a new message starts at its top");
            banner.text = "Gespeichert";
            compare(banner.implicitHeight, 18 + 16);
            verify(!message.ScrollBar.vertical.visible);
        }

        function test_banner_shows_markup_as_text() {
            const banner = createTemporaryObject(bannerComponent, root, { text: "<b>fett</b>" });
            compare(findChild(banner, "message").textFormat, Text.PlainText);
        }

        function test_info_row_puts_the_value_at_the_right_end_data() {
            return [
                { tag: "short value", value: "200 °C", truncated: false },
                { tag: "long value", value: "Ein Wert, der viel zu lang für den Platz neben der Beschriftung ist", truncated: true },
                { tag: "empty value", value: "", truncated: false },
            ];
        }

        function test_info_row_puts_the_value_at_the_right_end(data) {
            const row = createTemporaryObject(rowComponent, root, { value: data.value });
            const label = findChild(row, "label");
            const value = findChild(row, "value");
            // Check after the row's layout has run, not before it placed the texts.
            for (const width of [300, 450]) {
                row.width = width;
                waitForItemPolished(value.parent);
                compare(label.x, 0);
                verify(label.width >= label.implicitWidth - 0.05, "the label keeps its full width");
                compare(value.truncated, data.truncated, "only a value too long for the row is elided");
                fuzzyCompare(value.x + value.width, row.width, 0.05, "the value ends at the right edge");
                verify(value.x >= label.width + 8 - 0.05, "the value starts right of the label");
            }
        }
    }
}
