import QtQuick

// Rounds the corners of a clipped plot: fills the four corners outside a rounded rectangle of the item's
// size with the colour of what lies around the plot. Each corner is a shape of its own, no larger than the
// radius: a renderer that redraws what lies under a changed area then redraws a corner only when the change
// reaches it, not a shape as large as the plot at every change inside it.
Item {
    id: root

    property real radius: 0
    property color color: "transparent"

    readonly property real corner: Math.max(0, Math.min(radius, width / 2, height / 2))

    GraphPlotCorner {
        width: root.corner
        height: root.corner
        color: root.color
    }
    GraphPlotCorner {
        x: root.width - root.corner
        width: root.corner
        height: root.corner
        rotation: 90
        color: root.color
    }
    GraphPlotCorner {
        x: root.width - root.corner
        y: root.height - root.corner
        width: root.corner
        height: root.corner
        rotation: 180
        color: root.color
    }
    GraphPlotCorner {
        y: root.height - root.corner
        width: root.corner
        height: root.corner
        rotation: 270
        color: root.color
    }
}
