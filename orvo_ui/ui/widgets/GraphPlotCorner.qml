import QtQuick
import QtQuick.Shapes

// One rounded corner of the plot, as a square as large as the radius: filled outside the quarter circle that
// bounds the plot there. Drawn as the top left corner; a rotation by quarters makes the others.
Shape {
    id: root

    property color color: "transparent"

    visible: width > 0

    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        fillColor: root.color

        PathSvg {
            path: "M 0 0 L " + root.width + " 0 A " + root.width + " " + root.width + " 0 0 0 0 " + root.width + " Z"
        }
    }
}
