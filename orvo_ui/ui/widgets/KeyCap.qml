import QtQuick
import Orvo.Globals

// One key of the on-screen keyboard. A key never takes the keyboard focus (a plain touch area, no control),
// so the text input being typed into keeps it while the key is tapped.
Rectangle {
    id: root

    // The text shown on the key and the name handed on when it is tapped (by default the text itself).
    property string label: ""
    property string key: label
    // The lighter idle background.
    property bool highlighted: false
    // A wide key takes four shares of its row's free width instead of one.
    property bool wide: false
    // Shares of the free width of the row; a layout may give a single key another value.
    property real stretch: wide ? 4 : 1

    signal tapped(string key)

    implicitWidth: label_text.implicitWidth
    implicitHeight: Metrics.field_height
    color: touch.pressed ? Theme.surface_selected : (root.highlighted ? Theme.surface : Theme.background_alt)
    border.width: Metrics.unit
    border.color: Theme.border
    radius: Metrics.radius

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        onClicked: root.tapped(root.key)
        // Typing "ss" or "00" taps one key twice in quick succession: a double click is two taps, not one
        // (unanswered, Qt would drop the second finger tap).
        onDoubleClicked: root.tapped(root.key)
    }

    Text {
        id: label_text
        objectName: "label_text"
        anchors.fill: parent
        text: root.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Metrics.font_m
        font.weight: 600
        color: Theme.text
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
