import QtQuick
import QtQuick.Shapes
import Orvo.Globals

// One curve of the temperature graph: path commands in a 1000 × 400 box, stretched onto the item
// independently in x and y. The stretch moves the points only, so the stroke keeps its screen width.
Shape {
    id: root

    property string commands: ""
    property color stroke_color: Theme.accent

    ShapePath {
        id: stroke
        strokeColor: root.stroke_color
        strokeWidth: 2.5 * Metrics.scale
        fillColor: "transparent"
        joinStyle: ShapePath.RoundJoin
        capStyle: ShapePath.RoundCap
        scale: Qt.size(root.width / 1000, root.height / 400)

        PathSvg {
            path: root.commands
        }
    }
}
