import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// Following a firing: what runs and how hot the kiln is, the runner's state and times, the live graph against
// the plan, the prompt of a step that waits for the operator, and the buttons to stop, skip and leave. All of
// it is bound to RunView, which the controller rewrites every 100 ms; the page works out only the heater line.
// The window shows no bar on this page, so "Zum Menü" is the way out.
//
// The prompt and the buttons are the operator's only way to confirm, stop and leave, so they are always whole
// on the page, whatever the prompt says and however low the page is: the prompt's message takes at most six
// lines and at most the height left above the graph's minimum, and scrolls inside the box when it is longer.
// Where that height holds fewer than two lines with "Bestätigen" below them, "Bestätigen" stands beside the
// message. The graph gives way below its minimum, and the cards above it are cut at their bottom, only where
// the page is too low even for that (a low display with a banner).
ColumnLayout {
    id: run_page
    spacing: Metrics.space_s

    // The graph keeps its caption and a strip of the plot while the prompt is shown.
    readonly property real graph_minimum: 50 * Metrics.scale
    // What the graph and the prompt share: the page less the cards, the button row and the four gaps.
    readonly property real shared_height: run_page.height - summary_card.Layout.preferredHeight
                                          - status_card.Layout.preferredHeight - button_row.implicitHeight
                                          - 4 * run_page.spacing

    // The cards and the graph. The graph takes what the prompt and the buttons leave; only when that is less
    // than the cards need are they cut at the bottom, so that nothing below them is ever pushed off the page.
    Item {
        id: upper_part
        objectName: "upper_part"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 0
        clip: true

        ColumnLayout {
            id: upper_column
            width: upper_part.width
            height: Math.max(upper_part.height, summary_card.Layout.preferredHeight + run_page.spacing
                                                + status_card.Layout.preferredHeight + run_page.spacing)
            spacing: run_page.spacing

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

                    // As wide as the wider text and as high as both with the gap between them. Worked out here
                    // rather than by a nested layout, which learns its own size only while it lays out: every new
                    // width of the temperature would then lay out the card twice.
                    Item {
                        id: temperature_column
                        objectName: "temperature_column"
                        Layout.fillWidth: false
                        Layout.alignment: Qt.AlignVCenter
                        Layout.minimumWidth: implicitWidth
                        implicitWidth: Math.max(temperature_text.implicitWidth, heater_text.implicitWidth)
                        implicitHeight: temperature_text.implicitHeight + Metrics.space_xs + heater_text.implicitHeight

                        Text {
                            id: temperature_text
                            objectName: "temperature_text"
                            anchors.right: parent.right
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
                            anchors.right: parent.right
                            y: temperature_text.implicitHeight + Metrics.space_xs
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
                // The graph's own minimum is more than a low screen has to spare; the prompt leaves it
                // graph_minimum where it can, and what no longer fits of the graph is cut off.
                Layout.minimumHeight: 0
                clip: true
                title: "Verlauf"
                show_actual: true
            }
        }
    }

    // The acknowledgement prompt: present exactly while the runner waits for the operator. The other buttons
    // stay usable beside it.
    Loader {
        id: ack_slot
        objectName: "ack_slot"
        Layout.fillWidth: true
        Layout.minimumHeight: implicitHeight
        active: RunView.waiting_ack
        visible: active
        sourceComponent: Component {
            Rectangle {
                id: ack_box
                objectName: "ack_box"

                // The height the prompt may take and still leave the graph its minimum (set by the page).
                property real room: 0
                // The most lines of the message in sight at once.
                readonly property int lines: 6
                readonly property real inner_width: Math.max(0, ack_box.width - 2 * Metrics.space_m)
                // Below the message the button needs its own height and a gap; where that leaves less than two
                // lines of the message, the button stands beside it, as high as the message may then be.
                readonly property real room_below: ack_box.room - 2 * Metrics.space_m - Metrics.space_s
                                                   - confirm_button.implicitHeight
                readonly property bool beside: ack_box.room_below < 2 * ack_message.line_height
                readonly property real message_room: Math.min(
                    ack_box.lines * ack_message.line_height,
                    ack_box.beside ? Math.max(confirm_button.implicitHeight, ack_box.room - 2 * Metrics.space_m)
                                   : ack_box.room_below)
                readonly property real inner_height: ack_box.beside
                    ? Math.max(ack_message.height, confirm_button.implicitHeight)
                    : ack_message.height + Metrics.space_s + confirm_button.implicitHeight

                color: Theme.surface_raised
                border.width: 2 * Metrics.scale
                border.color: Theme.warning
                radius: Metrics.radius
                implicitHeight: ack_box.inner_height + 2 * Metrics.space_m

                // Placed by hand rather than by a layout: the message's height depends on the width it wraps at.
                // A message longer than its room scrolls; the room is whole lines, at least one.
                BoundedMessage {
                    id: ack_message
                    objectName: "ack_message"
                    x: Metrics.space_m
                    y: Metrics.space_m + (ack_box.beside ? (ack_box.inner_height - height) / 2 : 0)
                    width: ack_box.beside ? Math.max(0, ack_box.inner_width - confirm_button.width - Metrics.space_s)
                                          : ack_box.inner_width
                    height: implicitHeight
                    maximum_height: line_height * Math.max(1, Math.floor(ack_box.message_room / Math.max(1, line_height)))
                    text: RunView.ack_message
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Metrics.font_m
                    font.weight: 600
                    color: Theme.warning
                }

                TouchButton {
                    id: confirm_button
                    objectName: "confirm_button"
                    x: ack_box.beside ? Metrics.space_m + ack_box.inner_width - width : Metrics.space_m
                    y: Metrics.space_m + (ack_box.beside ? (ack_box.inner_height - height) / 2
                                                         : ack_message.height + Metrics.space_s)
                    width: ack_box.beside ? Math.min(ack_box.inner_width, Math.max(implicitWidth + 2 * Metrics.space_l,
                                                                                  ack_box.inner_width / 3))
                                          : ack_box.inner_width
                    height: implicitHeight
                    text: "Bestätigen"
                    primary: true
                    onClicked: RunView.confirm_ack()
                }
            }
        }
    }

    Binding {
        target: ack_slot.item
        property: "room"
        value: run_page.shared_height - run_page.graph_minimum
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
