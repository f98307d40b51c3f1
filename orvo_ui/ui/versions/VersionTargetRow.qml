import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// The first row of the versions page: the choice between the application and the system installation, and
// "Aktualisieren" at the right edge. Both only ask; the controller changes the target and loads the lists.
RowLayout {
    id: root

    spacing: Metrics.space_s

    SegmentedControl {
        id: target_selector
        objectName: "target_selector"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumWidth: implicitWidth
        options: [
            { key: "app", label: "Anwendung" },
            { key: "system", label: "System" }
        ]
        value: VersionView.target
        enabled: !VersionView.busy
        onSelect: key => VersionView.select_target(key)
    }

    TouchButton {
        id: refresh_button
        objectName: "refresh_button"
        Layout.fillWidth: false
        Layout.fillHeight: true
        Layout.minimumWidth: 200 * Metrics.scale
        Layout.preferredWidth: 200 * Metrics.scale
        Layout.maximumWidth: 200 * Metrics.scale
        text: "Aktualisieren"
        small: true
        enabled: VersionView.configured && !VersionView.busy
        onClicked: VersionView.refresh()
    }
}
