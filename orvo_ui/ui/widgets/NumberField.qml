import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// The entry of one decimal value: a caption above a minus stepper, the text entry with its unit and a plus
// stepper. The field keeps no number and does no arithmetic: its value is the entry's text, the steppers
// report only a direction, and the text is handed to the host on Return and when the entry loses the
// keyboard focus. The host links `value` both ways to its string (value: X; onValueChanged: X = value), so
// that a text it writes back always shows, also while the entry has the focus.
Rectangle {
    id: root

    property string label: ""
    property alias value: entry.text
    property string unit: ""

    // -1 from the minus stepper, +1 from the plus stepper.
    signal adjust(int delta)
    // The entry's text, on Return and on focus loss.
    signal commit(string text)

    color: "transparent"
    implicitWidth: Math.max(caption.implicitWidth, 2 * Metrics.stepper_width + 2 * Metrics.space_s)
    implicitHeight: caption.implicitHeight + Metrics.space_xs + Metrics.field_height
    Layout.minimumWidth: implicitWidth
    Layout.minimumHeight: implicitHeight

    ColumnLayout {
        anchors.fill: parent
        spacing: Metrics.space_xs

        Text {
            id: caption
            objectName: "caption"
            Layout.fillWidth: true
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_xs
            font.weight: 600
            color: Theme.text_muted
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        RowLayout {
            objectName: "stepper_row"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: Metrics.field_height
            spacing: Metrics.space_s

            // Plain touch buttons: a stepper tap leaves the keyboard focus with the entry.
            TouchButton {
                id: minus_button
                objectName: "minus_button"
                text: "−"
                Layout.fillWidth: false
                Layout.fillHeight: true
                Layout.minimumWidth: Metrics.stepper_width
                Layout.maximumWidth: Metrics.stepper_width
                Layout.preferredWidth: Metrics.stepper_width
                repeats: true
                onClicked: root.adjust(-1)
            }

            Rectangle {
                id: entry_box
                objectName: "entry_box"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: Metrics.field_height
                color: Theme.background_alt
                border.width: Metrics.unit
                border.color: entry.activeFocus ? Theme.accent : Theme.border
                radius: Metrics.radius

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Metrics.space_m
                    anchors.rightMargin: Metrics.space_m
                    anchors.topMargin: Metrics.space_s
                    anchors.bottomMargin: Metrics.space_s
                    spacing: Metrics.space_s

                    TextInput {
                        id: entry
                        objectName: "entry"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        verticalAlignment: TextInput.AlignVCenter
                        font.pixelSize: Metrics.font_l
                        font.weight: 700
                        color: Theme.text
                        selectionColor: Theme.surface_selected
                        Accessible.role: Accessible.EditableText
                        Accessible.editable: true
                        onAccepted: root.commit(text)
                        onActiveFocusChanged: {
                            if (activeFocus)
                                Keyboard.numeric = true;
                            else
                                root.commit(text);
                        }
                    }

                    Text {
                        id: unit_text
                        objectName: "unit_text"
                        Layout.fillHeight: true
                        text: root.unit
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Metrics.font_s
                        color: Theme.text_muted
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            TouchButton {
                id: plus_button
                objectName: "plus_button"
                text: "+"
                Layout.fillWidth: false
                Layout.fillHeight: true
                Layout.minimumWidth: Metrics.stepper_width
                Layout.maximumWidth: Metrics.stepper_width
                Layout.preferredWidth: Metrics.stepper_width
                repeats: true
                onClicked: root.adjust(1)
            }
        }
    }
}
