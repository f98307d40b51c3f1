import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// The push button of the touch screen: a rounded plate with one centred line of text. It is passive: the
// embedding page sets its text, variant and enabled state and answers clicked; the button writes none of them.
// It never takes the keyboard focus, so tapping it leaves a field being typed into alone.
Item {
    id: root

    property string text: ""
    property bool primary: false
    property bool danger: false
    property bool small: false
    // A button tapped in quick succession by intent (a stepper) counts every tap. Qt turns a second tap on the
    // same spot into a double click and, unless that is taken, drops the tap; other buttons keep that, so the
    // second tap of a hurried double tap never lands on whatever the first one brought up.
    property bool repeats: false

    signal clicked()

    // The label colour without the danger override.
    readonly property color base_label_color: !root.enabled ? Theme.text_dim
                                                             : root.primary ? Theme.background : Theme.text

    implicitWidth: Math.max(0, label.implicitWidth)
    implicitHeight: Math.max(label.implicitHeight, root.small ? Metrics.compact_height : Metrics.field_height)
    Layout.minimumHeight: implicitHeight
    // Buttons share the spare width of a row unless the page asks for their natural width.
    Layout.fillWidth: true

    Rectangle {
        id: plate
        objectName: "plate"
        anchors.fill: parent
        radius: Metrics.radius
        border.width: Metrics.unit
        border.color: root.danger ? Theme.danger : Theme.border
        color: !root.enabled ? Theme.surface
                             : root.primary ? Theme.accent
                                            : touch.pressed ? Theme.surface_selected : Theme.surface_raised
    }

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        enabled: root.enabled
        onClicked: root.clicked()
    }
    // Connected only for a repeating button: an answered double click also swallows the click of the mouse
    // release after it, so the double click itself is the second tap.
    Connections {
        target: touch
        enabled: root.repeats
        function onDoubleClicked() { root.clicked(); }
    }

    Text {
        id: label
        objectName: "label"
        anchors.fill: parent
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: root.small ? Metrics.font_s : Metrics.font_m
        font.weight: 600
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        elide: Text.ElideRight
        color: root.danger && root.enabled ? Theme.danger : root.base_label_color
    }
}
