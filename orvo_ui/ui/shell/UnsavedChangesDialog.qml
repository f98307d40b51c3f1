import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// The question when the operator leaves a program with unsaved changes: discard, save or go on editing. The
// modal panel covers the canvas and blocks it; it disappears only when the controller clears
// ProgramEditor.unsaved_dialog_open. Each button takes the keyboard focus from a field being typed into
// before it answers, so the field's text is committed first.
ModalPanel {
    id: root

    title: "Ungespeicherte Änderungen"
    message: "Das Programm wurde geändert. Speichern, verwerfen oder weiter bearbeiten?"
    // Centred on the canvas, whatever area the dialog's slot gives it.
    area_width: Metrics.canvas_width
    area_height: Metrics.canvas_height

    RowLayout {
        id: buttonRow

        // Each button gets its preferred width plus an equal share of what is left (negative when
        // the row is too narrow).
        readonly property real share: (root.content_width - spacing - discardButton.implicitWidth - saveButton.implicitWidth) / 2

        spacing: Metrics.space_s
        Layout.fillWidth: true

        TouchButton {
            id: discardButton
            objectName: "discardButton"
            Layout.preferredWidth: Math.max(0, implicitWidth + buttonRow.share)
            text: "Verwerfen"
            onClicked: {
                root.forceActiveFocus();
                ProgramEditor.unsaved_discard();
            }
        }

        TouchButton {
            id: saveButton
            objectName: "saveButton"
            Layout.preferredWidth: Math.max(0, implicitWidth + buttonRow.share)
            text: "Speichern"
            primary: true
            onClicked: {
                root.forceActiveFocus();
                ProgramEditor.unsaved_save();
            }
        }
    }

    TouchButton {
        objectName: "continueButton"
        text: "Weiter bearbeiten"
        onClicked: {
            root.forceActiveFocus();
            ProgramEditor.unsaved_continue();
        }
    }
}
