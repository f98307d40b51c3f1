import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// Following a firing: what runs and how hot the kiln is, the runner's state and times, the live graph against
// the plan, the prompt of a step that waits for the operator, and the buttons to stop, skip and leave. All of
// it is bound to RunView, which the controller rewrites every 100 ms; the page works out only the heater line.
// The window shows no bar on this page, so "Zum Menü" is the way out.
ColumnLayout {
    id: run_page
    spacing: Metrics.space_s

    Rectangle {
        id: summary_card
        objectName: "summary_card"
        Layout.fillWidth: true
        Layout.preferredHeight: summary_row.implicitHeight + 2 * Metrics.space_m
        color: Theme.surface
        radius: Metrics.radius

        RowLayout {
            id: summary_row
            anchors.fill: parent
            anchors.margins: Metrics.space_m
            spacing: Metrics.space_m

            ColumnLayout {
                id: name_column
                objectName: "name_column"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                // The narrower text column sits as one block in the middle of the card's height.
                Layout.alignment: Qt.AlignVCenter
                spacing: Metrics.space_xs

                Text {
                    id: program_name_text
                    objectName: "program_name_text"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    text: RunView.program_name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    font.pixelSize: Metrics.font_l
                    font.weight: 700
                    color: Theme.text
                }
                Text {
                    id: step_text
                    objectName: "step_text"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    text: RunView.step_text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    font.pixelSize: Metrics.font_s
                    color: Theme.text_muted
                }
            }

            ColumnLayout {
                id: temperature_column
                objectName: "temperature_column"
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignVCenter
                spacing: Metrics.space_xs

                Text {
                    id: temperature_text
                    objectName: "temperature_text"
                    Layout.alignment: Qt.AlignRight
                    Layout.minimumWidth: implicitWidth
                    text: RunView.temperature_text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.NoWrap
                    font.pixelSize: Metrics.font_xxl
                    font.weight: 700
                    // The temperature keeps the heater colour; only the line below it follows the heater.
                    color: Theme.heater_on
                }
                Text {
                    id: heater_text
                    objectName: "heater_text"
                    Layout.alignment: Qt.AlignRight
                    Layout.minimumWidth: implicitWidth
                    text: RunView.heater_on ? "Heizung an" : "Heizung aus"
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.NoWrap
                    font.pixelSize: Metrics.font_xs
                    color: RunView.heater_on ? Theme.heater_on : Theme.text_muted
                }
            }
        }
    }

    Rectangle {
        id: status_card
        objectName: "status_card"
        Layout.fillWidth: true
        Layout.preferredHeight: status_rows.implicitHeight + 2 * Metrics.space_m
        color: Theme.surface
        radius: Metrics.radius

        ColumnLayout {
            id: status_rows
            objectName: "status_rows"
            anchors.fill: parent
            anchors.margins: Metrics.space_m
            spacing: Metrics.space_xs

            InfoRow {
                id: state_row
                objectName: "state_row"
                Layout.fillWidth: true
                label: "Status"
                value: RunView.state_text
            }
            InfoRow {
                id: elapsed_row
                objectName: "elapsed_row"
                Layout.fillWidth: true
                label: "Laufzeit"
                value: RunView.elapsed_text
            }
            // Only during a hold; while absent it takes neither a row nor a gap.
            Loader {
                id: remaining_slot
                objectName: "remaining_slot"
                Layout.fillWidth: true
                active: RunView.remaining_text !== ""
                visible: active
                sourceComponent: Component {
                    InfoRow {
                        objectName: "remaining_row"
                        label: "Schritt"
                        value: RunView.remaining_text
                    }
                }
            }
        }
    }

    TemperatureGraph {
        id: graph
        objectName: "graph"
        Layout.fillWidth: true
        Layout.fillHeight: true
        // On a low screen the graph gives way first, down to nothing, so that the prompt and the buttons
        // (above all "Stop") stay on the page; what no longer fits of it is cut off.
        Layout.minimumHeight: 0
        clip: true
        title: "Verlauf"
        show_actual: true
    }

    // The acknowledgement prompt: present exactly while the runner waits for the operator. The other buttons
    // stay usable beside it.
    Loader {
        id: ack_slot
        objectName: "ack_slot"
        Layout.fillWidth: true
        active: RunView.waiting_ack
        visible: active
        sourceComponent: Component {
            Rectangle {
                id: ack_box
                objectName: "ack_box"
                color: Theme.surface_raised
                border.width: 2 * Metrics.scale
                border.color: Theme.warning
                radius: Metrics.radius
                implicitHeight: Metrics.space_m + ack_message.implicitHeight + Metrics.space_s
                                + confirm_button.implicitHeight + Metrics.space_m

                // Placed by hand rather than by a layout: the message's height depends on the width it wraps at.
                Text {
                    id: ack_message
                    objectName: "ack_message"
                    x: Metrics.space_m
                    y: Metrics.space_m
                    width: Math.max(0, ack_box.width - 2 * Metrics.space_m)
                    text: RunView.ack_message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignTop
                    font.pixelSize: Metrics.font_m
                    font.weight: 600
                    color: Theme.warning
                }

                TouchButton {
                    id: confirm_button
                    objectName: "confirm_button"
                    x: Metrics.space_m
                    y: ack_message.y + ack_message.implicitHeight + Metrics.space_s
                    width: ack_message.width
                    height: implicitHeight
                    text: "Bestätigen"
                    primary: true
                    onClicked: RunView.confirm_ack()
                }
            }
        }
    }

    RowLayout {
        id: button_row
        objectName: "button_row"
        Layout.fillWidth: true
        Layout.fillHeight: false
        spacing: Metrics.space_s

        // Each button gets its caption's width plus an equal share of what is left: the layout alone would
        // hand the wider captions the larger shares.
        readonly property real share: Math.max(0, (run_page.width - 2 * Metrics.space_s - stop_button.implicitWidth
                                                   - skip_button.implicitWidth - menu_button.implicitWidth) / 3)

        TouchButton {
            id: stop_button
            objectName: "stop_button"
            Layout.fillHeight: true
            Layout.preferredWidth: implicitWidth + button_row.share
            text: "Stop"
            danger: true
            onClicked: RunView.abort()
        }
        TouchButton {
            id: skip_button
            objectName: "skip_button"
            Layout.fillHeight: true
            Layout.preferredWidth: implicitWidth + button_row.share
            text: "Schritt überspringen"
            enabled: RunView.can_skip
            onClicked: RunView.skip()
        }
        TouchButton {
            id: menu_button
            objectName: "menu_button"
            Layout.fillHeight: true
            Layout.preferredWidth: implicitWidth + button_row.share
            text: "Zum Menü"
            onClicked: RunView.finish()
        }
    }
}
