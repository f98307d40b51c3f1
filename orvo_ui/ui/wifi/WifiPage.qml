import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvo.Globals

// Wi-Fi set-up: the state of the running or last operation, the radio switch and the scan, the connection
// state, the networks of the last scan, the panel of the selected network and the operation log. Everything
// follows WifiView; a touch only raises one of its callbacks, and the controller answers on its own time.
//
// The column is laid out in the page's height. A page too low for the fixed cells and a few rows of the list
// (a small display canvas) scrolls as a whole instead of squeezing the list to nothing and the buttons off the
// page. While the password is typed, the on-screen keyboard covers the lower part of the window: the page then
// scrolls the selected-network panel to its top edge, with room below to do so, so the field stays in sight.
Flickable {
    id: wifi_page
    objectName: "wifi_page"

    readonly property real least_list_height: 3 * Metrics.touch_size
    // The password field has the keyboard focus (the panel takes no other focus).
    readonly property bool typing: selected_panel_slot.activeFocus

    contentWidth: width
    contentHeight: column.height + (typing ? height : 0)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    // The page scrolls by its bar and the wheel, as do the network list and the log inside it.
    NoDragPan { view: wifi_page }

    // Also when the panel moves while the password is typed (a status text grows or shrinks above it).
    function reveal_panel() {
        if (typing)
            contentY = selected_panel_slot.y;
    }

    onTypingChanged: {
        if (typing)
            reveal_panel();
        else
            contentY = Math.max(0, Math.min(contentY, column.height - height));
    }

    // Shown for as long as the page scrolls, so that the cells below the edge are not taken for missing. It has
    // a strip of its own beside the cells, where it does not cover the bars of the list and the log, which a
    // finger must reach.
    ScrollBar.vertical: ScrollBar {
        id: page_bar
        objectName: "page_scroll_bar"
        policy: wifi_page.contentHeight > wifi_page.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    ColumnLayout {
        id: column
        objectName: "wifi_column"
        width: wifi_page.width - (page_bar.visible ? page_bar.width : 0)
        height: Math.max(wifi_page.height, implicitHeight)
        spacing: Metrics.space_s

        Loader {
            objectName: "status_banner_slot"
            Layout.fillWidth: true
            active: WifiView.status_text !== ""
            visible: active
            sourceComponent: Component {
                Banner {
                    objectName: "status_banner"
                    text: WifiView.status_text
                    tone: WifiView.available ? Theme.accent : Theme.warning
                }
            }
        }

        RowLayout {
            objectName: "control_row"
            Layout.fillWidth: true
            // Its controls fill the row's height; the row itself stays at theirs (a filling child would make it
            // take the list's share of the page).
            Layout.fillHeight: false
            spacing: Metrics.space_s

            TouchCheckBox {
                objectName: "radio_check"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 58 * Metrics.scale
                text: "WLAN eingeschaltet"
                checked: WifiView.radio_enabled
                onToggled: on => WifiView.set_radio(on)
            }

            TouchButton {
                objectName: "scan_button"
                Layout.fillWidth: false
                Layout.fillHeight: true
                Layout.minimumWidth: 240 * Metrics.scale
                Layout.preferredWidth: 240 * Metrics.scale
                Layout.maximumWidth: 240 * Metrics.scale
                text: WifiView.busy ? "Bitte warten …" : "Netze suchen"
                enabled: WifiView.available && WifiView.radio_enabled && !WifiView.busy
                onClicked: WifiView.scan()
            }
        }

        SectionCard {
            objectName: "connection_card"
            Layout.fillWidth: true
            title: "Verbindung"

            InfoRow {
                objectName: "status_row"
                Layout.fillWidth: true
                label: "Status"
                value: WifiView.connection_text
            }
        }

        Rectangle {
            objectName: "network_card"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: wifi_page.least_list_height
            color: Theme.surface
            radius: Metrics.radius

            ListView {
                id: network_list
                objectName: "network_list"
                anchors.fill: parent
                // Rows scrolled out of the card must not paint over the cells around it.
                clip: true
                model: WifiView.networks
                Accessible.role: Accessible.List
                NoDragPan { view: network_list }
                // Shown for good while the rows do not all fit, so that a longer list is seen to be longer; off
                // otherwise, as an undrawn bar still lies over the right end of the rows and takes their taps.
                ScrollBar.vertical: ScrollBar {
                    policy: network_list.contentHeight > network_list.height ? ScrollBar.AlwaysOn
                                                                             : ScrollBar.AlwaysOff
                }

                delegate: NetworkRow {
                    id: network_row

                    objectName: "network_row"
                    width: ListView.view.width
                    selected: network_row.ssid === WifiView.selected_ssid
                }
            }
        }

        Loader {
            id: selected_panel_slot
            objectName: "selected_panel_slot"
            onYChanged: wifi_page.reveal_panel()
            Layout.fillWidth: true
            active: WifiView.selected_ssid !== ""
            visible: active
            sourceComponent: Component {
                SelectedNetworkPanel {
                    objectName: "selected_panel"
                }
            }
        }

        Rectangle {
            id: log_card
            objectName: "log_card"
            Layout.fillWidth: true
            Layout.minimumHeight: 78 * Metrics.scale
            Layout.preferredHeight: 78 * Metrics.scale
            Layout.maximumHeight: 78 * Metrics.scale
            color: Theme.surface
            radius: Metrics.radius

            ScrollView {
                id: log_view
                objectName: "log_view"
                anchors.fill: parent
                clip: true
                contentWidth: availableWidth
                // The bar is drawn for as long as there is more to read, not only while it is used: a finger,
                // which cannot drag the text, must see where to scroll it.
                ScrollBar.vertical.policy: log_content.implicitHeight > log_card.height ? ScrollBar.AlwaysOn
                                                                                        : ScrollBar.AlwaysOff
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                Item {
                    id: log_content
                    width: log_view.availableWidth
                    // Never lower than the view, so the text starts at the top of an empty or short log. The
                    // card's height, not the view's: the view's own height follows its content until it is laid out.
                    implicitHeight: Math.max(log_text.implicitHeight + 2 * Metrics.space_s, log_card.height)

                    NoDragPan { view: log_view }

                    Text {
                        id: log_text
                        objectName: "log_text"
                        x: Metrics.space_s
                        y: Metrics.space_s
                        width: Math.max(0, log_content.width - 2 * Metrics.space_s)
                        text: WifiView.log_text
                        textFormat: Text.PlainText
                        font.pixelSize: Metrics.font_xs
                        color: Theme.text_muted
                        // Wrapped at word ends, and inside a word too long for a line (a long network name).
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
