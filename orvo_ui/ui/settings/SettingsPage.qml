import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvo.Globals

// The settings: the simulation speed on a slider (two-way with SettingsView.sim_speed; the header's save
// button stores it), the display, data, network and version summaries, and the ways to the Wi-Fi and versions
// pages. The cards stack at the top. A page too low for all of them (a small display canvas) scrolls by its
// bar and the wheel, so that the buttons below the edge can still be reached; the bar shows for as long as it
// does.
Flickable {
    id: settings_page
    objectName: "settings_page"

    contentWidth: width
    contentHeight: column.height
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    NoDragPan { view: settings_page }
    ScrollBar.vertical: ScrollBar {
        objectName: "page_scroll_bar"
        policy: settings_page.contentHeight > settings_page.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    // The label's whole number: halves away from zero, also for a hand-edited speed below zero.
    function rounded_speed(speed: real): real {
        return Math.sign(speed) * Math.round(Math.abs(speed))
    }

    ColumnLayout {
        id: column
        objectName: "settings_column"
        width: settings_page.width
        height: Math.max(settings_page.height, implicitHeight)
        spacing: Metrics.space_s

        SectionCard {
            objectName: "simulation_card"
            Layout.fillWidth: true
            title: "Simulation"

            Text {
                objectName: "speed_label"
                Layout.fillWidth: true
                text: "Geschwindigkeit: " + settings_page.rounded_speed(SettingsView.sim_speed) + "×"
                textFormat: Text.PlainText
                font.pixelSize: Metrics.font_m
                color: Theme.text
                wrapMode: Text.NoWrap
                horizontalAlignment: Text.AlignLeft
            }

            Slider {
                id: speed_slider
                objectName: "speed_slider"
                Layout.fillWidth: true
                from: 1
                to: 100
                stepSize: 1
                snapMode: Slider.SnapAlways
                // The standard slider in the dark palette: the part up to the handle in the accent colour.
                palette.dark: Theme.accent
                palette.midlight: Theme.border
                palette.window: Theme.text
                palette.light: Theme.text_muted
                palette.mid: Theme.border
                palette.highlight: Theme.accent
                value: SettingsView.sim_speed
                // The other half of the two-way binding: only the operator's moves are written back, so a
                // speed outside the slider's range that the controller pushes is kept until the operator moves.
                onMoved: SettingsView.sim_speed = value
            }
        }

        SectionCard {
            objectName: "display_card"
            Layout.fillWidth: true
            title: "Anzeige"

            InfoRow {
                objectName: "resolution_row"
                Layout.fillWidth: true
                label: "Auflösung (Design-Canvas)"
                value: SettingsView.resolution_text
            }

            Text {
                objectName: "display_note"
                Layout.fillWidth: true
                text: "Die Oberfläche wird für diese Auflösung gebaut und bei größeren Fenstern nur skaliert. Anpassbar in settings.json."
                textFormat: Text.PlainText
                font.pixelSize: Metrics.font_xs
                color: Theme.text_muted
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        SectionCard {
            objectName: "data_card"
            Layout.fillWidth: true
            title: "Daten"

            InfoRow {
                objectName: "data_dir_row"
                Layout.fillWidth: true
                label: "Verzeichnis"
                value: SettingsView.data_dir
            }
        }

        SectionCard {
            objectName: "network_card"
            Layout.fillWidth: true
            title: "Netzwerk"

            InfoRow {
                objectName: "wifi_row"
                Layout.fillWidth: true
                label: "WLAN"
                value: WifiView.connection_text
            }

            TouchButton {
                objectName: "wifi_button"
                text: "WLAN einrichten"
                onClicked: Navigation.navigate(AppPage.Wifi)
            }
        }

        SectionCard {
            objectName: "version_card"
            Layout.fillWidth: true
            title: "Version"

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

            TouchButton {
                objectName: "versions_button"
                text: "Version wechseln"
                onClicked: Navigation.navigate(AppPage.Versions)
            }
        }

        Item {
            objectName: "filler"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
