import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// The question when the operator leaves a program with unsaved changes: discard, save or go on editing. It
// covers the canvas and blocks it; it disappears only when the controller clears
// ProgramEditor.unsaved_dialog_open. Each button takes the keyboard focus from a field being typed into
// before it answers, so the field's text is committed first.
Item {
    id: root

    Rectangle {
        anchors.fill: parent
        color: "#C0000000"
    }

    // Takes every touch outside the buttons, so nothing underneath receives it.
    MouseArea {
        objectName: "touchGuard"
        anchors.fill: parent
    }

    Rectangle {
        id: panel
        objectName: "panel"
        width: Math.min(560 * Metrics.scale, Metrics.canvas_width - 2 * Metrics.space_l)
        height: content.implicitHeight + 2 * Metrics.space_l
        x: (Metrics.canvas_width - width) / 2
        y: (Metrics.canvas_height - height) / 2
        color: Theme.surface_raised
        border.width: 2 * Metrics.scale
        border.color: Theme.warning
        radius: Metrics.radius

        ColumnLayout {
            id: content
            x: Metrics.space_l
            y: Metrics.space_l
            width: Math.max(0, panel.width - 2 * Metrics.space_l)
            spacing: Metrics.space_m

            Text {
                objectName: "title"
                text: "Ungespeicherte Änderungen"
                font.pixelSize: Math.max(1, Math.round(Metrics.font_l))
                font.weight: 700
                color: Theme.warning
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                Layout.fillWidth: true
            }

            Text {
                objectName: "message"
                text: "Das Programm wurde geändert. Speichern, verwerfen oder weiter bearbeiten?"
                font.pixelSize: Math.max(1, Math.round(Metrics.font_m))
                color: Theme.text
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            RowLayout {
                id: buttonRow

                // Each button gets its preferred width plus an equal share of what is left (negative when
                // the row is too narrow).
                readonly property real share: (content.width - spacing - discardButton.implicitWidth - saveButton.implicitWidth) / 2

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
    }
}
