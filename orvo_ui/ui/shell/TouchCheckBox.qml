import QtQuick
import QtQuick.Shapes
import Orvo.Globals

// A two-state option: a square box with a check mark and a caption. It shows the checked value it is given
// and reports a tap anywhere on it through toggled with the wanted new value; it never changes checked itself.
Item {
    id: root

    property bool checked: false
    property string text: ""

    signal toggled(bool checked)

    readonly property real box_size: 30 * Metrics.scale

    implicitWidth: root.box_size + Metrics.space_m + caption.implicitWidth + Metrics.space_xs
    implicitHeight: Math.max(Metrics.field_height, root.box_size, caption.implicitHeight)

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        onClicked: root.toggled(!root.checked)
    }

    Rectangle {
        id: box
        objectName: "box"
        x: 0
        y: (root.height - root.box_size) / 2
        width: root.box_size
        height: root.box_size
        radius: 5 * Metrics.scale
        border.width: 2 * Metrics.scale
        border.color: root.checked ? Theme.accent : Theme.border
        color: root.checked ? Theme.accent : touch.pressed ? Theme.surface_selected : Theme.background_alt

        Loader {
            objectName: "checkMark"
            active: root.checked
            x: 6 * Metrics.scale
            y: 6 * Metrics.scale
            width: 18 * Metrics.scale
            height: 18 * Metrics.scale
            sourceComponent: Component {
                Shape {
                    ShapePath {
                        strokeColor: Theme.background
                        strokeWidth: 3 * Metrics.scale
                        fillColor: "transparent"
                        capStyle: ShapePath.FlatCap
                        joinStyle: ShapePath.MiterJoin
                        // The mark is drawn in a 20 x 20 box, stretched to 18 x 18 design pixels.
                        scale: Qt.size(18 * Metrics.scale / 20, 18 * Metrics.scale / 20)
                        PathSvg { path: "M 2 11 L 8 17 L 18 3" }
                    }
                }
            }
        }
    }

    Text {
        id: caption
        objectName: "caption"
        x: root.box_size + Metrics.space_m
        width: Math.max(0, root.width - x - Metrics.space_xs)
        height: root.height
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: Metrics.font_s
        color: Theme.text
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
    }
}
