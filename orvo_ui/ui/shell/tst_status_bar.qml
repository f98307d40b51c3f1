import QtQuick
import QtTest
import Orvo.Ui
import Orvo.Testing

// TestCase itself is invisible, so what the tests touch lives in this item.
Item {
    id: root
    width: 700
    height: 100

    TestCase {
        id: testCase
        name: "StatusBar"
        when: windowShown

        Component {
            id: barComponent
            StatusBar {
                height: 40
                width: implicitWidth
            }
        }

        function init() {
            ViewModelTest.reset();
        }

        function test_signal_bars_data() {
            return [
                { tag: "before the first push", connected: false, level: 0, lit: [false, false, false] },
                { tag: "two bars", connected: true, level: 2, lit: [true, true, false] },
                { tag: "disconnected", connected: false, level: 3, lit: [false, false, false] },
                { tag: "wired", connected: true, level: 3, lit: [true, true, true] },
                { tag: "above three", connected: true, level: 7, lit: [true, true, true] },
            ];
        }

        function test_signal_bars(data) {
            ViewModelTest.set("SystemStatus.connected", data.connected);
            ViewModelTest.set("SystemStatus.signal_bars", data.level);
            const bar = createTemporaryObject(barComponent, root);
            const heights = [6, 10.5, 15];
            for (let k = 1; k <= 3; ++k) {
                const rect = findChild(bar, "bar" + k);
                compare(rect.color, data.lit[k - 1] ? Theme.success : Theme.surface_raised, "bar " + k);
                compare(rect.height, heights[k - 1]);
                compare(rect.width, 5);
            }
            compare(findChild(bar, "signalBars").width, 22);
        }

        function test_running_item_appears_left_of_the_others() {
            ViewModelTest.set("SystemStatus.clock_text", "14:05");
            ViewModelTest.set("SystemStatus.temperature_text", "20 °C");
            ViewModelTest.set("SystemStatus.network_text", "LAN");
            const bar = createTemporaryObject(barComponent, root);
            const clock = findChild(bar, "clockItem");
            const running = findChild(bar, "runningItem");
            verify(!running.visible);
            waitForItemPolished(findChild(bar, "row"));
            const width = bar.implicitWidth;
            compare(clock.mapToItem(bar, clock.width, 0).x, bar.width);

            ViewModelTest.set("RunView.running", true);
            verify(running.visible);
            compare(running.text, "Programm läuft");
            compare(running.color, Theme.heater_on);
            tryVerify(() => Math.abs(bar.implicitWidth - (width + running.implicitWidth + 14)) < 1);
            waitForItemPolished(findChild(bar, "row"));
            compare(clock.mapToItem(bar, clock.width, 0).x, bar.width, "the clock stays at the right edge");
            verify(running.mapToItem(bar, 0, 0).x < findChild(bar, "signalBars").mapToItem(bar, 0, 0).x);
        }
    }
}
