import QtQuick
import QtQuick.Shapes
import Orvo.Globals
import Orvo.Ui

// One curve of the temperature graph: path commands in a 1000 × 400 box, stretched onto the item
// independently in x and y. The stretch moves the points only, so the stroke keeps its screen width. Of its
// two ways of drawing, the one in use is named "curve_stroke"; both tell their stroke by strokeColor and
// strokeWidth. The other one gets no commands and draws nothing.
Item {
    id: root

    property string commands: ""
    property color stroke_color: Theme.accent
    readonly property real stroke_width: 2.5 * Metrics.scale

    // Where a GPU draws: a shape. The GPU draws its triangles without anti-aliasing, which leaves the stroke
    // jagged; a multisampled layer smooths it.
    Shape {
        id: shape
        anchors.fill: parent
        visible: GraphData.multisampled_curves
        layer.enabled: visible
        layer.samples: 4

        ShapePath {
            objectName: shape.visible ? "curve_stroke" : ""
            strokeColor: root.stroke_color
            strokeWidth: root.stroke_width
            fillColor: "transparent"
            joinStyle: ShapePath.BevelJoin
            capStyle: ShapePath.RoundCap
            scale: Qt.size(root.width / 1000, root.height / 400)

            PathSvg {
                path: shape.visible ? root.commands : ""
            }
        }
    }

    // Where the CPU renders (the software scene graph, OpenGL emulated in software): painted anti-aliased into
    // a picture that is repainted only where the curve changes, without a layer.
    PaintedCurve {
        id: painted
        objectName: visible ? "curve_stroke" : ""
        anchors.fill: parent
        visible: !GraphData.multisampled_curves
        path: visible ? root.commands : ""
        strokeColor: root.stroke_color
        strokeWidth: root.stroke_width
    }
}
