import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// What can be done with the network picked in the list: for a secured network without a saved profile a
// password prompt, then connect, disconnect and forget. The typed password lives only in WifiView.password:
// the field shows it masked and nothing here puts it into any other text.
ColumnLayout {
    id: root

    readonly property bool asks_password: WifiView.selected_secured && !WifiView.selected_saved
    readonly property bool usable: WifiView.available && !WifiView.busy

    spacing: Metrics.space_xs

    Loader {
        objectName: "password_caption_slot"
        Layout.fillWidth: true
        active: root.asks_password
        visible: active
        sourceComponent: Component {
            SsidLine {
                objectName: "password_caption"
                prefix: "Passwort für "
                ssid: WifiView.selected_label
                font.pixelSize: Metrics.font_xs
                font.weight: 600
                color: Theme.text_muted
                // A name wider than the panel is cut at its edge.
                clip: true
            }
        }
    }

    Loader {
        objectName: "password_field_slot"
        Layout.fillWidth: true
        active: root.asks_password
        visible: active
        sourceComponent: Component {
            Rectangle {
                objectName: "password_field"
                implicitHeight: Metrics.field_height
                color: Theme.background_alt
                radius: Metrics.radius
                border.width: Metrics.unit
                border.color: password_input.activeFocus ? Theme.accent : Theme.border

                TextInput {
                    id: password_input
                    objectName: "password_input"
                    x: Metrics.space_m
                    width: Math.max(0, parent.width - 2 * Metrics.space_m)
                    height: parent.height
                    clip: true
                    echoMode: TextInput.Password
                    // Every character masked at once, also on platforms that would show the last one briefly.
                    passwordMaskDelay: 0
                    inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                                      | Qt.ImhNoAutoUppercase
                    text: WifiView.password
                    font.pixelSize: Metrics.font_m
                    color: Theme.text
                    horizontalAlignment: TextInput.AlignLeft
                    verticalAlignment: TextInput.AlignVCenter
                    Accessible.role: Accessible.EditableText
                    Accessible.passwordEdit: true

                    // The other half of the two-way binding: whatever changes the text (typing, the on-screen
                    // keyboard, an accessibility write) lands in the view-model at once.
                    onTextChanged: {
                        if (text !== WifiView.password)
                            WifiView.password = text
                    }
                    onActiveFocusChanged: {
                        if (activeFocus)
                            Keyboard.numeric = false
                    }
                }
            }
        }
    }

    RowLayout {
        objectName: "panel_buttons"
        Layout.fillWidth: true
        spacing: Metrics.space_s

        // Equal preferred widths, so that the three share the row equally whatever their texts.
        TouchButton {
            objectName: "connect_button"
            Layout.preferredWidth: 0
            text: "Verbinden"
            primary: true
            enabled: root.usable
            onClicked: WifiView.connect()
        }

        TouchButton {
            objectName: "disconnect_button"
            Layout.preferredWidth: 0
            text: "Trennen"
            enabled: root.usable
            onClicked: WifiView.disconnect()
        }

        TouchButton {
            objectName: "forget_button"
            Layout.preferredWidth: 0
            text: "Vergessen"
            danger: true
            enabled: root.usable && WifiView.selected_saved
            onClicked: WifiView.forget()
        }
    }
}
