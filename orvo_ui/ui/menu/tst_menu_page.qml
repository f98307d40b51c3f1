import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Ui
import Orvo.Testing

// TestCase itself is invisible, so what the tests touch lives in this item.
Item {
    id: root
    width: 980
    height: 600

    TestCase {
        id: testCase
        name: "MenuPage"
        when: windowShown

        Component {
            id: menuComponent
            MenuPage {
                width: 980
                height: 600
            }
        }

        SignalSpy {
            id: navigateSpy
            target: Navigation
            signalName: "navigate"
        }

        function init() {
            ViewModelTest.reset();
            navigateSpy.clear();
        }

        function test_tiles_data() {
            return [
                { tag: "run (idle)", tile: "runTile", running: false, page: AppPage.RunSelect, text: "Programm ablaufen lassen" },
                { tag: "run (running)", tile: "runTile", running: true, page: AppPage.Run, text: "Laufendes Programm ansehen" },
                { tag: "programs", tile: "programsTile", page: AppPage.Programs, text: "Programme" },
                { tag: "protocols", tile: "protocolsTile", page: AppPage.Protocols, text: "Protokolle" },
                { tag: "settings", tile: "settingsTile", page: AppPage.Settings, text: "Einstellungen" },
            ];
        }

        function test_tiles(data) {
            ViewModelTest.set("RunView.running", !!data.running);
            const menu = createTemporaryObject(menuComponent, root);
            const tile = findChild(menu, data.tile);
            compare(tile.text, data.text);
            compare(tile.primary, data.tile === "runTile");
            compare(tile.height, 58);
            compare(tile.width, 980);
            mouseClick(tile);
            compare(navigateSpy.count, 1);
            compare(navigateSpy.signalArguments[0][0], data.page);
            compare(Navigation.current_page, AppPage.Menu, "the menu only asks; the controller changes the page");
        }

        function test_run_tile_follows_the_running_state() {
            const menu = createTemporaryObject(menuComponent, root);
            const tile = findChild(menu, "runTile");
            ViewModelTest.set("RunView.running", true);
            compare(tile.text, "Laufendes Programm ansehen");
            ViewModelTest.set("RunView.running", false);
            compare(tile.text, "Programm ablaufen lassen");
            mouseClick(tile);
            compare(navigateSpy.signalArguments[0][0], AppPage.RunSelect);
        }

        function test_block_stays_centred() {
            const menu = createTemporaryObject(menuComponent, root);
            const heading = findChild(menu, "heading");
            const last = findChild(menu, "settingsTile");
            const above = heading.y;
            const below = menu.height - (last.y + last.height);
            fuzzyCompare(above - 14, below - 14, 1);
            menu.height = 900;
            compare(last.height, 58);
            fuzzyCompare(heading.y, menu.height - (last.y + last.height), 1);
        }
    }
}
