import QtQuick
import QtQuick.Shapes

// Rounds the corners of a clipped plot: fills the four corners outside a rounded rectangle of the item's
// size with the colour of what lies around the plot.
Shape {
    id: root

    property real radius: 0
    property color color: "transparent"

    readonly property string outline: {
        const w = width;
        const h = height;
        const r = Math.max(0, Math.min(radius, w / 2, h / 2));
        return "M 0 0 L " + w + " 0 L " + w + " " + h + " L 0 " + h + " Z"
            + " M " + r + " 0 L " + (w - r) + " 0 A " + r + " " + r + " 0 0 1 " + w + " " + r
            + " L " + w + " " + (h - r) + " A " + r + " " + r + " 0 0 1 " + (w - r) + " " + h
            + " L " + r + " " + h + " A " + r + " " + r + " 0 0 1 0 " + (h - r)
            + " L 0 " + r + " A " + r + " " + r + " 0 0 1 " + r + " 0 Z";
    }

    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        fillColor: root.color
        fillRule: ShapePath.OddEvenFill

        PathSvg {
            path: root.outline
        }
    }
}
