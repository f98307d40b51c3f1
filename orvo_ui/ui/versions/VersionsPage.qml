import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvo.Globals

// Switching the application or the system to another version: the controller's hint, the target row, the
// versions active now, the channel and release lists, the log of the version operations and the button that
// asks for the switch. The page only shows VersionView and raises its callbacks; the controller runs the
// operations and the window asks for confirmation.
//
// The column is laid out in the page's height. A page too low for the fixed cells and a usable list area (a
// small display canvas) scrolls as a whole instead of squeezing the lists to nothing and the button off the page.
Flickable {
    id: root
    objectName: "versions_page"

    readonly property real least_list_height: 2 * Metrics.touch_size

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    // The page scrolls by its bar and the wheel, as do the lists and the log inside it. The bar is shown for
    // as long as the page scrolls, so that the cells below the edge are not taken for missing; it has a strip
    // of its own beside the cells, where it does not cover the bars of the lists and the log, which a finger
    // must reach.
    NoDragPan { view: root }
    ScrollBar.vertical: ScrollBar {
        id: page_bar
        objectName: "page_scroll_bar"
        policy: root.contentHeight > root.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    ColumnLayout {
        id: column
        objectName: "versions_column"
        width: root.width - (page_bar.visible ? page_bar.width : 0)
        height: root.contentHeight
        spacing: Metrics.space_s

        Loader {
            id: banner_slot
            objectName: "banner_slot"
            active: VersionView.hint !== ""
            visible: active
            Layout.fillWidth: true
            sourceComponent: Component {
                Banner {
                    objectName: "hint_banner"
                    text: VersionView.hint
                    tone: VersionView.configured ? Theme.accent : Theme.warning
                }
            }
        }

        VersionTargetRow {
            objectName: "target_row"
            Layout.fillWidth: true
            // A layout would take a share of the spare height by default; the lists take all of it.
            Layout.fillHeight: false
        }

        Rectangle {
            id: active_card
            objectName: "active_card"
            Layout.fillWidth: true
            Layout.minimumHeight: implicitHeight
            implicitHeight: active_rows.implicitHeight + 2 * Metrics.space_m
            color: Theme.surface
            radius: Metrics.radius

            ColumnLayout {
                id: active_rows
                x: Metrics.space_m
                y: Metrics.space_m
                width: Math.max(0, active_card.width - 2 * Metrics.space_m)
                spacing: Metrics.space_s

                Text {
                    objectName: "active_heading"
                    Layout.fillWidth: true
                    text: "Aktuell aktiv"
                    textFormat: Text.PlainText
                    font.pixelSize: Metrics.font_xs
                    font.weight: 700
                    color: Theme.text_muted
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.NoWrap
                    maximumLineCount: 1
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                InfoRow {
                    objectName: "app_version_row"
                    Layout.fillWidth: true
                    label: "Anwendung"
                    value: VersionView.app_version
                }

                InfoRow {
                    objectName: "system_version_row"
                    Layout.fillWidth: true
                    label: "System"
                    value: VersionView.system_version
                }
            }
        }

        VersionListArea {
            objectName: "list_area"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: implicitHeight + root.least_list_height
            Layout.preferredHeight: implicitHeight + root.least_list_height
        }

        Rectangle {
            id: log_box
            objectName: "log_box"
            Layout.fillWidth: true
            Layout.minimumHeight: 120 * Metrics.scale
            Layout.preferredHeight: 120 * Metrics.scale
            Layout.maximumHeight: 120 * Metrics.scale
            color: Theme.surface
            radius: Metrics.radius

            VersionLogView {
                objectName: "log_view"
                anchors.fill: parent
            }
        }

        TouchButton {
            objectName: "activate_button"
            Layout.fillWidth: true
            primary: true
            text: RunView.running ? "Wechsel gesperrt – Programm läuft"
                                  : VersionView.busy ? "Wird angewendet …" : "Ausgewählte Version aktivieren"
            enabled: VersionView.can_switch && !VersionView.busy && !RunView.running
            onClicked: VersionView.request_switch()
        }
    }
}
