#pragma once
// The run page's graph, written at every timer tick. From one tick to the next a run changes the newest point
// of its actual curve and the cursor, now and then adds a sample, and only rarely changes the frame (a run
// longer or hotter than planned) or thins its curve. So this writer keeps what it wrote last and formats and
// writes only what differs; what the graph shows is the same as graph::write_run would make of the snapshot.

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "orvo_core/src/profile.hpp"
#include "orvo_core/src/runner.hpp"
#include "orvo_ui/src/bridge/graph.hpp"

namespace orvo_ui {
class GraphData;
}

namespace orvo_ui::bridge {

class RunGraph {
public:
    // Writes the snapshot's graph into graph. The planned curve, the bands, the ticks and the caption are written
    // again only when the program or the frame changed or the graph no longer holds the planned curve this
    // writer left there (another page drew its own graph); the actual curve formats only the points after those
    // it formatted before.
    void write(GraphData& graph, const orvo_core::RunnerSnapshot& snapshot);

private:
    // The actual curve's commands for the samples, reusing the text of the points known from the last write.
    QString actual_path(std::span<const orvo_core::TempPoint> samples);

    std::optional<orvo_core::PlannedProfile> profile_;
    graph::Frame frame_;
    // As handed to the graph: while the graph holds this very string, nobody else has written the graph since.
    QString planned_path_;
    // All but the newest sample of the last write, and their commands; the newest follows the kiln until the
    // next sample is taken, so it is formatted anew each time.
    std::vector<orvo_core::TempPoint> fixed_points_;
    std::string fixed_text_;
};

}  // namespace orvo_ui::bridge
