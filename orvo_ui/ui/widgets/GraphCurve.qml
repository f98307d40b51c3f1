import QtQuick
import QtQuick.Shapes
import Orvo.Globals

// One curve of the temperature graph: path commands in a 1000 × 400 box, stretched onto the item
// independently in x and y. The stretch moves the points only, so the stroke keeps its screen width.
Shape {
    id: root

    property string commands: ""
    property color stroke_color: Theme.accent

    // A hardware scene graph draws a shape's triangles without anti-aliasing, which leaves the stroke jagged;
    // a multisampled layer smooths it. The software renderer anti-aliases by itself, so there the layer would
    // only cost time.
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.samples: 4

    ShapePath {
        id: stroke
        strokeColor: root.stroke_color
        strokeWidth: 2.5 * Metrics.scale
        fillColor: "transparent"
        joinStyle: ShapePath.BevelJoin
        capStyle: ShapePath.RoundCap
        scale: Qt.size(root.width / 1000, root.height / 400)

        PathSvg {
            path: root.commands
        }
    }
}
