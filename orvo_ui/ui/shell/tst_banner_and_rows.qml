import QtQuick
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
