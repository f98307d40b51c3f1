import QtQuick
import QtTest
import Orvo.Testing
import Orvo.Ui

Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: graph_component
        TemperatureGraph {
            title: "Verlauf"
        }
    }

    TestCase {
        name: "TemperatureGraph"
        when: windowShown

        function cleanup() {
            ViewModelTest.reset();
        }

        function make_graph(properties) {
            const graph = createTemporaryObject(graph_component, root,
                                                Object.assign({ width: 600, height: 400 }, properties));
            verify(graph);
            waitForRendering(graph);
            return graph;
        }

        // The instances a repeated layer made, in model order.
        function instances(graph, layer) {
            const repeater = findChild(graph, layer);
            verify(repeater, layer);
            const items = [];
            for (let i = 0; i < repeater.count; ++i)
                items.push(repeater.itemAt(i));
            return items;
        }

        // The element that strokes a curve: a painted curve or a shape's path, both with strokeColor and
        // strokeWidth.
        function stroke_of(curve) {
            const stroke = findChild(curve, "curve_stroke");
            verify(stroke, "curve_stroke");
            return stroke;
        }

        function rect_in(item, graph) {
            const p = item.mapToItem(graph, 0, 0);
            return { x: p.x, y: p.y, width: item.width, height: item.height };
        }

        function compare_rect(actual, expected, message) {
            fuzzyCompare(actual.x, expected.x, 0.01, message + " x");
            fuzzyCompare(actual.y, expected.y, 0.01, message + " y");
            fuzzyCompare(actual.width, expected.width, 0.01, message + " width");
            fuzzyCompare(actual.height, expected.height, 0.01, message + " height");
        }

        function test_geometry_data() {
            return [
                { tag: "scale 1", scale: 1, width: 600, height: 400 },
                { tag: "scale 2", scale: 2, width: 1200, height: 700 },
            ];
        }

        // The areas of the graph follow its size and the scale: paddings 8, spacings 4 and 14, label column 46,
        // label strips 26 (all × scale); the plot takes the rest.
        function test_geometry(data) {
            ViewModelTest.set_metrics(1024, 800, data.scale);
            const s = data.scale;
            const graph = make_graph({ width: data.width, height: data.height });
            const header = findChild(graph, "header_row");
            const caption = findChild(graph, "time_caption_label");
            const h_t = header.height;
            const h_c = caption.height;
            verify(h_t > 0 && h_c > 0);
            const plot = rect_in(findChild(graph, "plot_area"), graph);
            const W = data.width - 66 * s;
            const H = data.height - 50 * s - h_t - h_c;
            compare_rect(plot, { x: 58 * s, y: 12 * s + h_t, width: W, height: H }, "plot_area");
            compare_rect(rect_in(findChild(graph, "plot_canvas"), graph), plot, "plot_canvas");
            compare_rect(rect_in(findChild(graph, "temp_label_area"), graph),
                         { x: 8 * s, y: plot.y, width: 46 * s, height: H }, "temp_label_area");
            compare_rect(rect_in(findChild(graph, "time_label_area"), graph),
                         { x: 58 * s, y: plot.y + H, width: W, height: 26 * s }, "time_label_area");
            compare_rect(rect_in(findChild(graph, "temp_unit_box"), graph),
                         { x: 8 * s, y: plot.y + H, width: 46 * s, height: 26 * s }, "temp_unit_box");
            compare_rect(rect_in(findChild(graph, "temp_unit_label"), graph),
                         { x: 8 * s, y: plot.y + H, width: 46 * s, height: 26 * s }, "temp_unit_label");
            compare_rect(rect_in(caption, graph),
                         { x: 8 * s, y: data.height - 8 * s - h_c, width: data.width - 16 * s, height: h_c },
                         "time_caption_label");
            compare(findChild(graph, "temp_unit_label").horizontalAlignment, Text.AlignRight);
            compare(graph.radius, 10 * s);
            compare(findChild(graph, "plot_area").radius, 5 * s);
            compare(findChild(graph, "title_label").font.pixelSize, 13 * s);
            compare(stroke_of(findChild(graph, "planned_curve")).strokeWidth, 2.5 * s);

            // Taller graph: the plot alone grows.
            graph.height += 100;
            waitForRendering(graph);
            fuzzyCompare(findChild(graph, "plot_area").height, H + 100, 0.01);
        }

        function test_header_data() {
            return [
                { tag: "editor", title: "Soll-Profil", show_actual: false },
                { tag: "live", title: "Verlauf", show_actual: true },
                { tag: "no title", title: "", show_actual: true },
            ];
        }

        // The title at the left, the legend words at the right edge, "Ist" only in the live view, 14 right of
        // "Soll".
        function test_header(data) {
            const graph = make_graph({ title: data.title, show_actual: data.show_actual });
            const header = findChild(graph, "header_row");
            const title = findChild(graph, "title_label");
            const planned = findChild(graph, "legend_planned");
            const actual = findChild(graph, "legend_actual");
            compare(title.x, 0);
            compare(title.text, data.title);
            compare(planned.text, "Soll");
            compare(planned.color, Theme.accent);
            compare(actual.active, data.show_actual);
            if (data.show_actual) {
                compare(actual.item.text, "Ist");
                compare(actual.item.color, Theme.heater_on);
                fuzzyCompare(actual.x, planned.x + planned.width + 14, 0.01);
                fuzzyCompare(actual.x + actual.width, header.width, 0.01);
            } else {
                fuzzyCompare(planned.x + planned.width, header.width, 0.01);
            }

            // Switching the live view gives the cell and its spacing back, or takes them.
            graph.show_actual = !data.show_actual;
            waitForRendering(graph);
            const last = graph.show_actual ? actual : planned;
            fuzzyCompare(last.x + last.width, header.width, 0.01);
            compare(actual.active, graph.show_actual);
        }

        // A long title takes the spacer's width first and is never cut; title and legend stay 2 × 14 apart.
        function test_long_title() {
            const graph = make_graph({ show_actual: true, width: 300 });
            const title = findChild(graph, "title_label");
            const actual = findChild(graph, "legend_actual");
            const spacer = findChild(graph, "header_spacer");
            // (The row is laid out when it is next polished, which a threaded render loop may do after the
            // frame that waitForRendering sees: wait for the layout itself.)
            graph.title = "Verlauf des Glasurbrands";
            tryVerify(() => title.width >= title.implicitWidth, 1000, "short title whole");
            verify(spacer.width > 0);
            graph.title = "Verlauf des Glasurbrands Steinzeug 1240 °C mit Haltestufe";
            tryVerify(() => title.width >= title.implicitWidth, 1000, "long title whole");
            tryCompare(spacer, "width", 0);
            fuzzyCompare(findChild(graph, "legend_planned").x, title.width + 28, 0.01);
            verify(actual.width >= actual.implicitWidth);
        }

        function test_live_layers_data() {
            return [
                { tag: "editor with cursor", show_actual: false, cursor: 0.5, curve: false, marker: false },
                { tag: "live, no cursor", show_actual: true, cursor: -1, curve: true, marker: false },
                { tag: "live, cursor 0", show_actual: true, cursor: 0, curve: true, marker: true },
                { tag: "live, cursor 0.5", show_actual: true, cursor: 0.5, curve: true, marker: true },
                { tag: "live, cursor NaN", show_actual: true, cursor: NaN, curve: true, marker: false },
            ];
        }

        // The actual curve and the run marker exist only in the live view, the marker only with a cursor.
        function test_live_layers(data) {
            ViewModelTest.set("GraphData.actual_path", "M 0 384 L 500 200");
            ViewModelTest.set("GraphData.cursor", data.cursor);
            const graph = make_graph({ show_actual: data.show_actual });
            const curve = findChild(graph, "actual_curve");
            const marker = findChild(graph, "run_marker");
            compare(curve.active, data.curve);
            compare(marker.active, data.marker);
            if (data.curve) {
                compare(curve.item.commands, "M 0 384 L 500 200");
                compare(stroke_of(curve.item).strokeColor, Theme.heater_on);
            }
            if (data.marker) {
                const W = findChild(graph, "plot_canvas").width;
                const H = findChild(graph, "plot_canvas").height;
                fuzzyCompare(marker.x, data.cursor * W, 0.01);
                compare(marker.y, 0);
                compare(marker.width, 2);
                compare(marker.height, H);
                compare(marker.item.width, 2);
                compare(marker.item.color, Theme.heater_on);
            }
            // Data arriving later shows at once.
            ViewModelTest.set("GraphData.cursor", 0.25);
            compare(marker.active, data.show_actual);
        }

        function test_band_colour_data() {
            return [
                { tag: "heat", kind: "heat", colour: Theme.band_heat },
                { tag: "hold", kind: "hold", colour: Theme.band_hold },
                { tag: "cool", kind: "cool", colour: Theme.band_cool },
                { tag: "start", kind: "start", colour: Theme.band_other },
                { tag: "end", kind: "end", colour: Theme.band_other },
                { tag: "empty", kind: "", colour: Theme.band_other },
                { tag: "capital", kind: "Heat", colour: Theme.band_other },
            ];
        }

        function test_band_colour(data) {
            ViewModelTest.set("GraphData.bands", [{ kind: data.kind, start: 0.1, span: 0.2 }]);
            const graph = make_graph({});
            const bands = instances(graph, "bands");
            compare(bands.length, 1);
            compare(bands[0].color, data.colour);
        }

        // Bands: start and span scale with the plot's width, full height, at least 1 px wide; in model order.
        function test_band_geometry() {
            ViewModelTest.set("GraphData.bands", [
                { kind: "hold", start: 0.25, span: 0.5 },
                { kind: "heat", start: 0.4, span: 0 },
                { kind: "cool", start: 0.9, span: -0.1 },
                { kind: "end", start: 1, span: NaN },
            ]);
            const graph = make_graph({});
            const canvas = findChild(graph, "plot_canvas");
            // A plot 800 × 300.
            graph.width += 800 - canvas.width;
            graph.height += 300 - canvas.height;
            waitForRendering(graph);
            compare(canvas.width, 800);
            compare(canvas.height, 300);
            const bands = instances(graph, "bands");
            compare(bands.length, 4);
            compare_rect(rect_in(bands[0], canvas), { x: 200, y: 0, width: 400, height: 300 }, "hold band");
            compare(bands[0].color, Theme.band_hold);
            compare(bands[0].radius, 0);
            compare(bands[0].border.width, 0);
            compare_rect(rect_in(bands[1], canvas), { x: 320, y: 0, width: 1, height: 300 }, "span 0");
            compare_rect(rect_in(bands[2], canvas), { x: 720, y: 0, width: 1, height: 300 }, "negative span");
            compare_rect(rect_in(bands[3], canvas), { x: 800, y: 0, width: 1, height: 300 }, "span NaN");
            verify(canvas.clip);
        }

        function test_ticks_data() {
            return [
                { tag: "scale 1", scale: 1 },
                { tag: "scale 2", scale: 2 },
            ];
        }

        // Tick labels and grid lines sit at their fractions of the plot; grid lines stay 1 px at any scale.
        function test_ticks(data) {
            const s = data.scale;
            ViewModelTest.set_metrics(1024, 800, s);
            ViewModelTest.set("GraphData.temp_ticks", [{ label: "200", position: 0.04 }, { label: "100", position: 0.5 }]);
            ViewModelTest.set("GraphData.time_ticks", [{ label: "0", position: 0 }, { label: "2", position: 0.5 },
                                                       { label: "4", position: 1 }]);
            const graph = make_graph({ width: 600 * s, height: 400 * s });
            const canvas = findChild(graph, "plot_canvas");
            // The label area as high as the plot: A = 300 (× scale).
            graph.height += 300 * s - canvas.height;
            waitForRendering(graph);
            const A = findChild(graph, "temp_label_area").height;
            compare(A, 300 * s);
            const W = canvas.width;

            const temp_labels = instances(graph, "temp_tick_labels");
            compare(temp_labels.length, 2);
            compare(temp_labels[1].text, "100");
            compare_rect(rect_in(temp_labels[1], findChild(graph, "temp_label_area")),
                         { x: 0, y: 150 * s - 13 * s, width: 46 * s, height: 26 * s }, "temperature label");
            compare(temp_labels[1].horizontalAlignment, Text.AlignRight);
            compare(temp_labels[1].verticalAlignment, Text.AlignVCenter);
            compare(temp_labels[1].font.pixelSize, 13 * s);
            compare(temp_labels[1].color, Theme.text_muted);

            const temp_lines = instances(graph, "temp_grid_lines");
            compare(temp_lines.length, 2);
            compare_rect(rect_in(temp_lines[0], canvas), { x: 0, y: 0.04 * 300 * s, width: W, height: 1 }, "temp line");
            compare(temp_lines[0].color, Theme.grid);

            const time_labels = instances(graph, "time_tick_labels");
            compare(time_labels.map(l => l.text), ["0", "2", "4"]);
            const strip = findChild(graph, "time_label_area");
            compare_rect(rect_in(time_labels[0], strip), { x: -24 * s, y: 0, width: 48 * s, height: 26 * s }, "time label 0");
            compare_rect(rect_in(time_labels[2], strip), { x: W - 24 * s, y: 0, width: 48 * s, height: 26 * s }, "time label 1");
            compare(time_labels[1].horizontalAlignment, Text.AlignHCenter);

            const time_lines = instances(graph, "time_grid_lines");
            compare(time_lines.length, 3);
            compare_rect(rect_in(time_lines[1], canvas), { x: W / 2, y: 0, width: 1, height: 300 * s }, "time line");

            // New models replace the instances.
            ViewModelTest.set("GraphData.temp_ticks", []);
            ViewModelTest.set("GraphData.time_ticks", [{ label: "9", position: 0.25 }]);
            compare(instances(graph, "temp_tick_labels").length, 0);
            compare(instances(graph, "temp_grid_lines").length, 0);
            compare(instances(graph, "time_tick_labels").map(l => l.text), ["9"]);
            fuzzyCompare(instances(graph, "time_grid_lines")[0].x, W / 4, 0.01);
        }

        function test_labels_that_fit_data() {
            // A 13 px label is about 15 px high; these ticks lie 0.3067 of the area apart.
            return [
                { tag: "room for all", area: 300, shown: ["200", "150", "100", "50"] },
                { tag: "every second one, from the top", area: 40, shown: ["200", "100"] },
                { tag: "the order of the model does not matter", area: 40, reversed: true, shown: ["200", "100"] },
                { tag: "lower than a line", area: 10, shown: [] },
                { tag: "no room at all", area: 0, shown: [] },
            ];
        }

        // Temperature labels never overlap: where the plot is too low, only labels a line apart are shown. The
        // grid lines all stay.
        function test_labels_that_fit(data) {
            let ticks = [{ label: "50", position: 0.96 }, { label: "100", position: 0.6533 },
                         { label: "150", position: 0.3467 }, { label: "200", position: 0.04 }];
            if (data.reversed)
                ticks = ticks.reverse();
            ViewModelTest.set("GraphData.temp_ticks", ticks);
            const graph = make_graph({ width: 600, height: 400 });
            const area = findChild(graph, "temp_label_area");
            graph.height = Math.max(0, graph.height + data.area - area.height);
            waitForRendering(graph);
            compare(area.height, data.area);

            const labels = instances(graph, "temp_tick_labels").filter(l => l.visible);
            labels.sort((a, b) => a.y - b.y);
            compare(labels.map(l => l.text), data.shown);
            compare(instances(graph, "temp_grid_lines").length, 4);

            // With room again, all of them.
            graph.height += 300 - area.height;
            waitForRendering(graph);
            compare(instances(graph, "temp_tick_labels").filter(l => l.visible).length, 4);
        }

        // Pixel colour of the graph's image, as "#rrggbb".
        function colour_at(image, x, y) {
            const c = image.pixel(Math.round(x), Math.round(y));
            return Qt.rgba(c.r, c.g, c.b, 1).toString();
        }

        function near_colour(image, x, y, colour) {
            // Anti-aliasing: look in a small neighbourhood.
            for (let dx = -1; dx <= 1; ++dx)
                for (let dy = -1; dy <= 1; ++dy)
                    if (colour_at(image, x + dx, y + dy) === colour)
                        return true;
            return false;
        }

        function test_curve_mapping_data() {
            return [
                { tag: "painted by the CPU", multisampled: false },
                { tag: "a shape for a GPU", multisampled: true },
            ];
        }

        // The curve's commands in the 1000 × 400 box are stretched onto the plot: a plot of 534 × 300 maps
        // (0, 384) to (0, 288) and (1000, 16) to (534, 12), and the stroke stays 2.5 px wide; drawn the same
        // either way.
        function test_curve_mapping(data) {
            ViewModelTest.set("GraphData.multisampled_curves", data.multisampled);
            ViewModelTest.set("GraphData.planned_path", "M 0 384 L 1000 16");
            const graph = make_graph({ width: 600 });
            const plot = findChild(graph, "plot_area");
            graph.height += 300 - plot.height;
            waitForRendering(graph);
            compare(plot.width, 534);
            compare(plot.height, 300);
            const curve = findChild(graph, "planned_curve");
            compare_rect(rect_in(curve, plot), { x: 0, y: 0, width: 534, height: 300 }, "curve");
            compare(stroke_of(curve).strokeColor, Theme.accent);

            const image = grabImage(graph);
            const origin = plot.mapToItem(graph, 0, 0);
            const accent = Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 1).toString();
            const background = Qt.rgba(Theme.background_alt.r, Theme.background_alt.g, Theme.background_alt.b, 1).toString();
            // Points on the line from (0, 288) to (534, 12).
            for (const f of [0.1, 0.5, 0.9]) {
                const x = origin.x + f * 534;
                const y = origin.y + 288 - f * 276;
                verify(near_colour(image, x, y, accent), "curve at " + f);
                // 6 px above and below the 2.5 px stroke there is plot background.
                compare(colour_at(image, x, y - 6), background, "above the curve at " + f);
                compare(colour_at(image, x, y + 6), background, "below the curve at " + f);
            }

            // The stroke is anti-aliased: its edges blend into the background. (A hardware scene graph draws
            // shapes aliased unless they are multisampled.)
            for (const f of [0.1, 0.5, 0.9]) {
                const x = origin.x + f * 534;
                const y = origin.y + 288 - f * 276;
                let blended = 0;
                for (let dy = -5; dy <= 5; ++dy) {
                    const c = colour_at(image, x, y + dy);
                    if (c !== accent && c !== background)
                        ++blended;
                }
                verify(blended > 0, "anti-aliased edge at " + f);
            }

            // A taller plot stretches the same commands over the new height.
            graph.height += 100;
            waitForRendering(graph);
            const taller = grabImage(graph);
            verify(near_colour(taller, origin.x + 267, origin.y + 400 * 0.5, accent), "taller plot");
        }

        // The cleared run page: an empty plot, "°C" and the caption "Zeit"; nothing in the plot.
        function test_empty_data() {
            const graph = make_graph({ show_actual: true });
            compare(findChild(graph, "time_caption_label").text, "Zeit");
            compare(findChild(graph, "temp_unit_label").text, "°C");
            compare(instances(graph, "bands").length, 0);
            compare(instances(graph, "temp_tick_labels").length, 0);
            compare(instances(graph, "time_grid_lines").length, 0);
            compare(findChild(graph, "run_marker").active, false);
            const plot = findChild(graph, "plot_area");
            const image = grabImage(graph);
            const origin = plot.mapToItem(graph, 0, 0);
            const background = Qt.rgba(Theme.background_alt.r, Theme.background_alt.g, Theme.background_alt.b, 1).toString();
            for (const f of [0.1, 0.5, 0.9])
                compare(colour_at(image, origin.x + f * plot.width, origin.y + f * plot.height), background);

            ViewModelTest.set("GraphData.time_caption", "Zeit (min)");
            compare(findChild(graph, "time_caption_label").text, "Zeit (min)");
        }
    }
}
