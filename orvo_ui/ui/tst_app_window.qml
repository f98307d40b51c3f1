pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Orvo.Globals
import Orvo.Ui
import Orvo.Testing

// TestCase itself is invisible, so what the tests touch lives in this item.
Item {
    id: root
    width: 100
    height: 100

    TestCase {
        id: testCase
        name: "AppWindow"
        when: windowShown

        property var events: []

        Component {
            id: windowComponent
            AppWindow {
                visible: true
            }
        }

        Component {
            id: inputComponent
            TextInput {
                width: 100
                height: 30
                onEditingFinished: testCase.events.push("edited")
            }
        }

        Connections {
            target: Navigation
            function onBack() { testCase.events.push("back"); }
        }

        Connections {
            target: ProgramEditor
            function onSave() { testCase.events.push("save"); }
            function onUnsaved_save() { testCase.events.push("unsaved_save"); }
        }

        function init() {
            ViewModelTest.reset();
            events = [];
        }

        function open() {
            const win = createTemporaryObject(windowComponent, root);
            verify(win);
            waitForRendering(win.contentItem);
            return win;
        }

        function part(win, name) {
            return findChild(win.contentItem, name);
        }

        // An item's rectangle on the canvas.
        function onCanvas(win, item) {
            const corner = item.mapToItem(part(win, "canvas"), 0, 0);
            return { x: corner.x, y: corner.y, width: item.width, height: item.height, bottom: corner.y + item.height };
        }

        function focusedInput(win) {
            win.requestActivate();
            tryVerify(() => win.active);
            const input = createTemporaryObject(inputComponent, win.contentItem);
            input.forceActiveFocus();
            tryVerify(() => input.activeFocus);
            return input;
        }

        function test_start_shows_the_menu_without_banner_or_bottom_bar() {
            const win = open();
            compare(win.title, "Zuzarevuzodav");
            compare(win.color, "#0b0f12");
            compare(part(win, "pageTitle").text, "Hauptmenü");
            verify(!part(win, "bannerSlot").active);
            verify(part(win, "menuSlot").item !== null);
            verify(!part(win, "bottomBarSlot").active);
            const area = onCanvas(win, part(win, "pageArea"));
            // No bottom bar: the page area reaches the column's bottom padding.
            compare(area.bottom, 800 - 22);
            compare(area.y, 22 + 40 + 14);
            compare(part(win, "signalBars").visible, true);
        }

        function test_banner_row_exists_only_with_a_message() {
            const win = open();
            const area = part(win, "pageArea");
            const top = area.y;
            const height = area.height;
            ViewModelTest.set("Navigation.status_message", "Gespeichert");
            const slot = part(win, "bannerSlot");
            verify(slot.item !== null);
            tryCompare(area, "y", top + slot.height + 14);
            compare(area.height, height - slot.height - 14);
            compare(onCanvas(win, slot).x, 22);
            compare(onCanvas(win, slot).y, 22 + 40 + 14);
            compare(slot.width, 1024 - 44);
            compare(slot.item.text, "Gespeichert");

            mouseClick(slot.item);
            compare(Navigation.status_message, "Gespeichert", "tapping the banner dismisses nothing");

            ViewModelTest.set("Navigation.status_message", "");
            verify(!slot.active);
            tryCompare(area, "y", top);
        }

        function test_page_title_gives_way_to_the_status_bar_data() {
            return [
                { tag: "room for both", width: 1024, elided: false },
                { tag: "narrow canvas", width: 500, elided: true },
            ];
        }

        function test_page_title_gives_way_to_the_status_bar(data) {
            const win = open();
            ViewModelTest.set_metrics(data.width, 480, 1);
            win.width = data.width;
            win.height = 480;
            ViewModelTest.set("RunView.running", true);
            ViewModelTest.set("SystemStatus.network_text", "WLAN");
            ViewModelTest.set("SystemStatus.temperature_text", "1200 °C");
            ViewModelTest.set("SystemStatus.clock_text", "14:05");
            ViewModelTest.set("Navigation.current_page", AppPage.ProgramEdit);
            const row = part(win, "topRow");
            const title = part(win, "pageTitle");
            const bar = part(win, "statusBar");
            // The window's column lays out the top row, which then lays out its cells.
            waitForItemPolished(part(win, "column"));
            waitForItemPolished(row);
            compare(row.width, data.width - 44);
            compare(title.x, 0);
            compare(title.truncated, data.elided);
            compare(bar.width, bar.implicitWidth, "the status bar keeps its preferred width");
            fuzzyCompare(bar.x + bar.width, row.width, 0.05, "the status bar ends at the right edge");
            verify(title.x + title.width <= bar.x - 14 + 0.05, "the title never runs into the status bar");
        }

        function test_bottom_bar_per_page_data() {
            return [
                { tag: "menu", page: AppPage.Menu, bar: false },
                { tag: "run", page: AppPage.Run, bar: false },
                { tag: "run_select", page: AppPage.RunSelect, bar: true },
                { tag: "programs", page: AppPage.Programs, bar: true },
                { tag: "program_edit", page: AppPage.ProgramEdit, bar: true, save: "saveProgramButton" },
                { tag: "protocols", page: AppPage.Protocols, bar: true },
                { tag: "protocol_detail", page: AppPage.ProtocolDetail, bar: true },
                { tag: "settings", page: AppPage.Settings, bar: true, save: "saveSettingsButton" },
                { tag: "versions", page: AppPage.Versions, bar: true },
                { tag: "wifi", page: AppPage.Wifi, bar: true },
            ];
        }

        function test_bottom_bar_per_page(data) {
            const win = open();
            ViewModelTest.set("Navigation.current_page", data.page);
            compare(part(win, "pageTitle").text, Navigation.title_of(data.page));
            const slot = part(win, "bottomBarSlot");
            compare(slot.active, data.bar);
            const area = part(win, "pageArea");
            waitForItemPolished(part(win, "column"));
            if (!data.bar) {
                compare(onCanvas(win, area).bottom, 800 - 22);
                return;
            }
            const back = findChild(slot.item, "backButton");
            compare(back.text, "Zurück");
            compare(back.width, 220);
            compare(back.x, 0);
            for (const name of ["saveProgramButton", "saveSettingsButton"]) {
                compare(findChild(slot.item, name).visible, name === data.save, name);
            }
            if (data.save) {
                const save = findChild(slot.item, data.save);
                compare(save.width, data.save === "saveProgramButton" ? 260 : 320);
                compare(save.x + save.width, slot.width, "the save button sits at the right edge");
                verify(save.primary);
            }
            compare(slot.height, 58);
            compare(onCanvas(win, area).bottom + 14 + 58, 800 - 22);
        }

        function test_bar_buttons_take_the_focus_from_a_field_first() {
            const win = open();
            ViewModelTest.set("Navigation.current_page", AppPage.ProgramEdit);
            const bar = part(win, "bottomBarSlot").item;

            let input = focusedInput(win);
            mouseClick(findChild(bar, "saveProgramButton"));
            compare(events, ["edited", "save"]);
            verify(!input.activeFocus);

            events = [];
            input = focusedInput(win);
            mouseClick(findChild(bar, "backButton"));
            compare(events, ["edited", "back"]);

            events = [];
            ViewModelTest.set("ProgramEditor.unsaved_dialog_open", true);
            input = focusedInput(win);
            mouseClick(findChild(part(win, "unsavedDialogSlot").item, "saveButton"));
            compare(events, ["edited", "unsaved_save"]);
        }

        function test_keyboard_overlay_geometry_data() {
            return [
                { tag: "numeric", numeric: true, width: 420, height: 800 * 0.38 },
                { tag: "text", numeric: false, width: 1024 - 44, height: 800 * 0.42 },
                { tag: "numeric at half scale", numeric: true, scale: 0.5, width: 210, height: 400 * 0.38 },
            ];
        }

        function test_keyboard_overlay_geometry(data) {
            const win = open();
            const scale = data.scale || 1;
            ViewModelTest.set_metrics(1024, 800, scale);
            const slot = part(win, "keyboardSlot");
            verify(!slot.active, "no keyboard without a focused text input");
            Keyboard.numeric = data.numeric;
            const input = focusedInput(win);
            tryVerify(() => slot.active);
            compare(slot.x, 22 * scale);
            fuzzyCompare(slot.width, data.width, 0.001);
            fuzzyCompare(slot.height, data.height, 0.001);
            fuzzyCompare(slot.y + slot.height, 800 * scale - 22 * scale, 0.001);

            input.focus = false;
            win.contentItem.forceActiveFocus();
            tryVerify(() => !slot.active);
        }

        function test_only_an_editable_text_input_brings_the_keyboard() {
            const win = open();
            const slot = part(win, "keyboardSlot");
            win.requestActivate();
            tryVerify(() => win.active);
            const readOnly = createTemporaryObject(inputComponent, win.contentItem, { readOnly: true });
            readOnly.forceActiveFocus();
            verify(readOnly.activeFocus);
            wait(20);
            verify(!slot.active, "a read-only field takes no typing");
            focusedInput(win);
            tryVerify(() => slot.active);
            const bar = part(win, "bottomBarSlot");
            ViewModelTest.set("Navigation.current_page", AppPage.Programs);
            findChild(bar.item, "backButton").forceActiveFocus();
            verify(!slot.active, "nor does a button that happens to hold the focus");
        }

        function test_overlays_lie_in_order() {
            const win = open();
            ViewModelTest.set("Navigation.current_page", AppPage.ProgramEdit);
            ViewModelTest.set("ProgramEditor.unsaved_dialog_open", true);
            focusedInput(win);
            const canvas = part(win, "canvas");
            const keyboard = part(win, "keyboardSlot");
            tryVerify(() => keyboard.active);
            const unsaved = part(win, "unsavedDialogSlot");
            verify(unsaved.item !== null);
            compare(canvas.childAt(keyboard.x + 5, keyboard.y + 5), keyboard, "the keyboard lies above the dialog");
            compare(canvas.childAt(10, 10), unsaved);

            ViewModelTest.set("VersionView.confirm_dialog_open", true);
            const confirm = part(win, "confirmDialogSlot");
            verify(confirm.item !== null);
            compare(canvas.childAt(keyboard.x + 5, keyboard.y + 5), confirm, "the confirm dialog lies above both");
            compare(confirm.item.title, "Version wechseln");
            compare(findChild(confirm.item, "confirmButton").text, "Jetzt wechseln");
            verify(confirm.item.danger);
        }

        function test_confirm_dialog_answers_the_version_view() {
            const win = open();
            let answers = [];
            const accepted = () => answers.push("confirm");
            const cancelled = () => answers.push("cancel");
            VersionView.confirm_switch.connect(accepted);
            VersionView.cancel_switch.connect(cancelled);
            ViewModelTest.set("VersionView.confirm_text", "Anwendung auf main · 1a2b3c4 · heute setzen?");
            ViewModelTest.set("VersionView.confirm_dialog_open", true);
            const dialog = part(win, "confirmDialogSlot").item;
            compare(dialog.message, "Anwendung auf main · 1a2b3c4 · heute setzen?");
            mouseClick(findChild(dialog, "confirmButton"));
            mouseClick(findChild(dialog, "cancelButton"));
            compare(answers, ["confirm", "cancel"]);
            VersionView.confirm_switch.disconnect(accepted);
            VersionView.cancel_switch.disconnect(cancelled);
            ViewModelTest.set("VersionView.confirm_dialog_open", false);
            verify(part(win, "confirmDialogSlot").item === null);
        }

        function test_canvas_is_centred_in_a_window_of_another_shape_data() {
            return [
                { tag: "wider", width: 1400, height: 800, scale: 1, x: 188, y: 0 },
                { tag: "taller", width: 800, height: 900, scale: 800 / 1024, x: 0, y: (900 - 625) / 2 },
            ];
        }

        function test_canvas_is_centred_in_a_window_of_another_shape(data) {
            const win = open();
            ViewModelTest.set_metrics(1024, 800, data.scale);
            win.width = data.width;
            win.height = data.height;
            const canvas = part(win, "canvas");
            tryCompare(canvas, "x", data.x);
            fuzzyCompare(canvas.y, data.y, 0.01);
            fuzzyCompare(canvas.width, 1024 * data.scale, 0.01);
            fuzzyCompare(canvas.height, 800 * data.scale, 0.01);
            verify(canvas.clip);
            compare(win.color, "#0b0f12");
        }
    }
}
