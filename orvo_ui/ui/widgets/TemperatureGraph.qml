import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// Temperature over time, drawn from GraphData: step bands, grid lines with tick labels, the planned curve
// and, in the live view (show_actual), the actual curve, its legend word and the run marker. The controller
// computes every range and position: ticks, bands and the cursor arrive as fractions of the plot, the curves
// as path commands in a 1000 × 400 box that is stretched onto the plot. So the graph does no work per data
// point and a resize recomputes nothing.
Rectangle {
    id: root

    property string title: ""
    property bool show_actual: false

    color: Theme.surface
    radius: Metrics.radius
    // The minimum is made of texts, paddings, spacings, the label column and the label strip; the plot
    // itself has none.
    implicitWidth: root_layout.implicitWidth + 2 * Metrics.space_s
    implicitHeight: root_layout.implicitHeight + 2 * Metrics.space_s
    Layout.minimumWidth: implicitWidth
    Layout.minimumHeight: implicitHeight

    // Which temperature tick labels are shown, by model row. They stand at least a line apart, so that none is
    // drawn over another: where the label area is too low for all of them (a graph given less than its minimum,
    // as the run page does on a low screen while the prompt is shown), the top one is kept and each further one
    // only if it lies a line below the last one kept; where the area is not even a line high, none is shown.
    readonly property var temp_labels_shown: labels_apart(GraphData.temp_ticks, temp_label_area.height,
                                                          label_metrics.height, temp_ticks_revision)
    property int temp_ticks_revision: 0

    onTemp_labels_shownChanged: {
        for (let i = 0; i < temp_tick_labels.count; ++i) {
            const label = temp_tick_labels.itemAt(i);
            if (label)
                label.visible = temp_labels_shown[i] === true;
        }
    }

    function labels_apart(ticks, area_height, line_height, revision) {
        const shown = [];
        const rows = [];
        for (let i = 0; i < ticks.count; ++i) {
            shown.push(false);
            rows.push({ row: i, y: ticks.get(i).position * area_height });
        }
        if (!(area_height >= line_height))
            return shown;
        rows.sort((a, b) => a.y - b.y);
        let last = -Infinity;
        for (const r of rows) {
            if (r.y - last >= line_height) {
                shown[r.row] = true;
                last = r.y;
            }
        }
        return shown;
    }

    FontMetrics {
        id: label_metrics
        font.pixelSize: Metrics.font_xs
    }

    // The model keeps its rows when new ones come, so their changes are counted here.
    Connections {
        target: GraphData.temp_ticks
        function onDataChanged() { ++root.temp_ticks_revision; }
        function onCountChanged() { ++root.temp_ticks_revision; }
    }

    ColumnLayout {
        id: root_layout
        anchors.fill: parent
        anchors.margins: Metrics.space_s
        spacing: Metrics.space_xs

        RowLayout {
            id: header_row
            objectName: "header_row"
            Layout.fillWidth: true
            // A nested layout would stretch by default; the header keeps the height of its line of text.
            Layout.fillHeight: false
            spacing: Metrics.space_m

            Text {
                id: title_label
                objectName: "title_label"
                Layout.fillHeight: true
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: Metrics.font_xs
                font.weight: 700
                color: Theme.text_muted
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Item {
                id: header_spacer
                objectName: "header_spacer"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }

            Text {
                id: legend_planned
                objectName: "legend_planned"
                Layout.fillHeight: true
                text: "Soll"
                font.pixelSize: Metrics.font_xs
                font.weight: 700
                color: Theme.accent
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // Present only in the live view; while absent it takes no cell and no spacing.
            Loader {
                id: legend_actual
                objectName: "legend_actual"
                Layout.fillHeight: true
                active: root.show_actual
                visible: active
                sourceComponent: Text {
                    text: "Ist"
                    font.pixelSize: Metrics.font_xs
                    font.weight: 700
                    color: Theme.heater_on
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        RowLayout {
            id: graph_body
            objectName: "graph_body"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Metrics.space_xs

            ColumnLayout {
                id: temp_axis_column
                Layout.fillHeight: true
                Layout.minimumWidth: 46 * Metrics.scale
                Layout.maximumWidth: 46 * Metrics.scale
                spacing: 0

                Item {
                    id: temp_label_area
                    objectName: "temp_label_area"
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Repeater {
                        id: temp_tick_labels
                        objectName: "temp_tick_labels"
                        model: GraphData.temp_ticks
                        onItemAdded: (index, item) => item.visible = root.temp_labels_shown[index] === true

                        Text {
                            required property string label
                            required property real position
                            x: 0
                            y: position * parent.height - 13 * Metrics.scale
                            width: 46 * Metrics.scale
                            height: 26 * Metrics.scale
                            text: label
                            textFormat: Text.PlainText
                            font.pixelSize: Metrics.font_xs
                            color: Theme.text_muted
                            horizontalAlignment: Text.AlignRight
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }

                Item {
                    id: temp_unit_box
                    objectName: "temp_unit_box"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 26 * Metrics.scale
                    Layout.maximumHeight: 26 * Metrics.scale

                    Text {
                        id: temp_unit_label
                        objectName: "temp_unit_label"
                        anchors.fill: parent
                        text: "°C"
                        font.pixelSize: Metrics.font_xs
                        color: Theme.text_muted
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            ColumnLayout {
                id: plot_column
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Rectangle {
                    id: plot_area
                    objectName: "plot_area"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    color: Theme.background_alt
                    radius: Metrics.radius / 2

                    // The background once more, square and so opaque: a renderer that draws again only what lies
                    // under a change (the software scene graph) stops here and leaves the graph's frame and the
                    // window below the plot alone. The corners drawn over the canvas round it.
                    Rectangle {
                        anchors.fill: parent
                        color: plot_area.color
                    }

                    Item {
                        id: plot_canvas
                        objectName: "plot_canvas"
                        anchors.fill: parent
                        clip: true

                        Repeater {
                            objectName: "bands"
                            model: GraphData.bands

                            Rectangle {
                                id: band
                                required property string kind
                                required property real span
                                required property real start
                                // Narrower than a pixel (or not a number) still shows as a 1 px strip.
                                readonly property real span_px: span * parent.width
                                x: start * parent.width
                                y: 0
                                width: span_px >= 1 ? span_px : 1
                                height: parent.height
                                border.width: 0
                                color: kind === "heat" ? Theme.band_heat
                                     : kind === "hold" ? Theme.band_hold
                                     : kind === "cool" ? Theme.band_cool
                                     : Theme.band_other

                                // The band's colour as it shows over the plot's background, which alone lies
                                // under a band, painted opaque over it: a renderer that draws again only what
                                // lies under a change (the software scene graph, under the moving run marker)
                                // then fills the band's plain colour instead of blending its colour over the
                                // background down the plot's whole height, which it would spread over threads.
                                Rectangle {
                                    anchors.fill: parent
                                    color: Qt.tint(Theme.background_alt, band.color)
                                }
                            }
                        }

                        Repeater {
                            objectName: "temp_grid_lines"
                            model: GraphData.temp_ticks

                            Rectangle {
                                required property real position
                                x: 0
                                y: position * parent.height
                                width: parent.width
                                height: 1
                                color: Theme.grid
                            }
                        }

                        Repeater {
                            objectName: "time_grid_lines"
                            model: GraphData.time_ticks

                            Rectangle {
                                required property real position
                                x: position * parent.width
                                y: 0
                                width: 1
                                height: parent.height
                                color: Theme.grid
                            }
                        }

                        GraphCurve {
                            id: planned_curve
                            objectName: "planned_curve"
                            anchors.fill: parent
                            commands: GraphData.planned_path
                            stroke_color: Theme.accent
                        }

                        Loader {
                            id: actual_curve
                            objectName: "actual_curve"
                            anchors.fill: parent
                            active: root.show_actual
                            sourceComponent: GraphCurve {
                                commands: GraphData.actual_path
                                stroke_color: Theme.heater_on
                            }
                        }

                        // A cursor that is not a number fails the comparison and counts as absent.
                        Loader {
                            id: run_marker
                            objectName: "run_marker"
                            x: GraphData.cursor * plot_canvas.width
                            y: 0
                            width: 2
                            height: plot_canvas.height
                            active: root.show_actual && GraphData.cursor >= 0
                            sourceComponent: Rectangle {
                                color: Theme.heater_on
                            }
                        }
                    }

                    // The canvas clips to a rectangle; this frame in the graph's own colour rounds its
                    // corners like the plot's.
                    GraphPlotCorners {
                        anchors.fill: parent
                        radius: plot_area.radius
                        color: root.color
                    }
                }

                Item {
                    id: time_label_area
                    objectName: "time_label_area"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 26 * Metrics.scale
                    Layout.maximumHeight: 26 * Metrics.scale

                    Repeater {
                        objectName: "time_tick_labels"
                        model: GraphData.time_ticks

                        Text {
                            required property string label
                            required property real position
                            x: position * parent.width - 24 * Metrics.scale
                            y: 0
                            width: 48 * Metrics.scale
                            height: 26 * Metrics.scale
                            text: label
                            textFormat: Text.PlainText
                            font.pixelSize: Metrics.font_xs
                            color: Theme.text_muted
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }

        Text {
            id: time_caption_label
            objectName: "time_caption_label"
            Layout.fillWidth: true
            text: GraphData.time_caption
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_xs
            color: Theme.text_muted
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
