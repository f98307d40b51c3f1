import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Orvo.Globals
import Orvo.Ui
import Orvo.Testing

// TestCase itself is invisible, so what the tests touch lives in this item.
Item {
    id: root
    width: 1024
    height: 800

    TestCase {
        id: testCase
        name: "Dialogs"
        when: windowShown

        Component {
            id: confirmComponent
            ConfirmDialog {
                width: 1024
                height: 800
            }
        }

        Component {
            id: unsavedComponent
            UnsavedChangesDialog {
                width: 1024
                height: 800
            }
        }

        SignalSpy { id: acceptedSpy; signalName: "accepted" }
        SignalSpy { id: cancelledSpy; signalName: "cancelled" }
        SignalSpy { id: discardSpy; target: ProgramEditor; signalName: "unsaved_discard" }
        SignalSpy { id: saveSpy; target: ProgramEditor; signalName: "unsaved_save" }
        SignalSpy { id: continueSpy; target: ProgramEditor; signalName: "unsaved_continue" }

        function init() {
            ViewModelTest.reset();
            for (const spy of [acceptedSpy, cancelledSpy, discardSpy, saveSpy, continueSpy]) {
                spy.clear();
            }
        }

        function test_confirm_dialog_defaults_and_look() {
            const dialog = createTemporaryObject(confirmComponent, root);
            const panel = findChild(dialog, "panel");
            compare(findChild(dialog, "confirmButton").text, "Bestätigen");
            compare(findChild(dialog, "title").text, "");
            compare(panel.width, 560);
            compare(panel.x, 232);
            compare(panel.border.color, Theme.warning);
            compare(findChild(dialog, "title").color, Theme.warning);
            verify(!findChild(dialog, "confirmButton").danger);
            verify(findChild(dialog, "confirmButton").primary);

            dialog.danger = true;
            compare(panel.border.color, Theme.danger);
            compare(findChild(dialog, "title").color, Theme.danger);
            compare(findChild(findChild(dialog, "confirmButton"), "label").color, Theme.danger);

            dialog.width = 480;
            compare(panel.width, 436, "a narrow dialog keeps the outer spacing");
            compare(panel.x, 22);
        }

        function test_confirm_dialog_answers_only_through_its_buttons() {
            const dialog = createTemporaryObject(confirmComponent, root, { title: "Version wechseln", message: "kurz" });
            acceptedSpy.target = dialog;
            cancelledSpy.target = dialog;
            const panel = findChild(dialog, "panel");
            const height = panel.height;
            dialog.message = "Anwendung auf einen sehr langen Zweignamen · mit einem langen Commit-Betreff, der umbricht · 2024-05-01 setzen?";
            tryVerify(() => panel.height > height, 1000, "a long message grows the panel");
            compare(panel.y, (dialog.height - panel.height) / 2);

            mouseClick(dialog, 10, 10);
            mouseClick(panel, 5, 5);
            compare(acceptedSpy.count + cancelledSpy.count, 0, "the backdrop and the panel take taps silently");
            mouseClick(findChild(dialog, "cancelButton"));
            mouseClick(findChild(dialog, "confirmButton"));
            compare(cancelledSpy.count, 1);
            compare(acceptedSpy.count, 1);
            verify(dialog.visible, "the dialog never hides itself");
        }

        // A message taller than the area (a commit subject has no limit) scrolls inside the panel, which keeps the
        // outer spacing, and the buttons stay whole in the area and answer.
        function test_a_long_message_keeps_the_buttons_in_the_area_data() {
            return [
                { tag: "1024 × 800", width: 1024, height: 800 },
                { tag: "800 × 480", width: 800, height: 480 },
            ];
        }

        function test_a_long_message_keeps_the_buttons_in_the_area(data) {
            const long_message = "System auf feature/ein-sehr-langer-zweig · a0e3f9a · " + "Ein Betreff ohne Ende ".repeat(150) + "setzen?";
            const dialog = createTemporaryObject(confirmComponent, root,
                                                 { width: data.width, height: data.height, message: long_message });
            acceptedSpy.target = dialog;
            cancelledSpy.target = dialog;
            const panel = findChild(dialog, "panel");
            const message = findChild(dialog, "message");
            waitForItemPolished(message.parent);
            compare(panel.y, 22);
            compare(panel.height, data.height - 44);
            verify(message.content_height > message.height, "the message is longer than its room");
            verify(message.ScrollBar.vertical.visible);
            for (const name of ["cancelButton", "confirmButton"]) {
                const button = findChild(dialog, name);
                const corner = button.mapToItem(dialog, 0, 0);
                verify(corner.y >= panel.y && corner.y + button.height <= panel.y + panel.height - 22, name);
                compare(button.height, 58, name);
            }
            mouseWheel(message, 50, 10, 0, -120);
            tryVerify(() => findChild(message, "message_flick").contentY > 0, 1000, "the wheel scrolls the message");
            mouseClick(findChild(dialog, "cancelButton"));
            mouseClick(findChild(dialog, "confirmButton"));
            compare(cancelledSpy.count, 1);
            compare(acceptedSpy.count, 1);
        }

        function test_unsaved_dialog_layout() {
            const dialog = createTemporaryObject(unsavedComponent, root);
            const panel = findChild(dialog, "panel");
            compare(panel.width, 560);
            compare(panel.x, 232);
            const discard = findChild(dialog, "discardButton");
            const save = findChild(dialog, "saveButton");
            fuzzyCompare(discard.width + save.width + 8, 516, 1);
            // Each button gets its preferred width plus the same share of the rest.
            fuzzyCompare(discard.width - save.width, discard.implicitWidth - save.implicitWidth, 1);
            compare(findChild(dialog, "continueButton").width, 516);

            ViewModelTest.set_metrics(480, 800, 1);
            compare(panel.width, 436);
            ViewModelTest.set_metrics(1024, 800, 1.5);
            compare(panel.width, 840);
            compare(panel.x, (1536 - 840) / 2);
        }

        function test_unsaved_dialog_buttons_data() {
            return [
                { tag: "Verwerfen", button: "discardButton", spy: discardSpy },
                { tag: "Speichern", button: "saveButton", spy: saveSpy },
                { tag: "Weiter bearbeiten", button: "continueButton", spy: continueSpy },
            ];
        }

        function test_unsaved_dialog_buttons(data) {
            const dialog = createTemporaryObject(unsavedComponent, root);
            mouseClick(dialog, 5, 5);
            mouseClick(findChild(dialog, "panel"), 5, 5);
            compare(discardSpy.count + saveSpy.count + continueSpy.count, 0);
            const button = findChild(dialog, data.button);
            compare(button.text, data.tag);
            mouseClick(button);
            mouseClick(button);
            compare(data.spy.count, 2, "each click answers once, and the dialog stays for the controller to close");
            compare(discardSpy.count + saveSpy.count + continueSpy.count, 2);
        }
    }
}
