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
    // writer left there (another page drew its own graph); of the actual curve only the commands after those of
    // the points it wrote before are formatted and written.
    void write(GraphData& graph, const orvo_core::RunnerSnapshot& snapshot);

private:
    // Forgets the settled points, so the next write formats the whole actual curve.
    void forget_points(const orvo_core::PlannedProfile& profile);
    void write_actual(GraphData& graph, std::span<const orvo_core::TempPoint> samples, bool whole);

    std::optional<orvo_core::PlannedProfile> profile_;
    graph::Frame frame_;
    // As handed to the graph: while the graph holds this very string, nobody else has written the graph since.
    QString planned_path_;
    // All but the newest sample of the last write, the planned range widened by them, and how many characters
    // their commands take at the start of the graph's actual path. The newest sample follows the kiln until the
    // next one is taken, so it is formatted anew each time.
    std::vector<orvo_core::TempPoint> fixed_points_;
    graph::TempRange fixed_range_;
    qsizetype fixed_chars_ = 0;
    // The graph's revision of the actual path after this writer's last write.
    std::optional<quint64> actual_revision_;
    // The commands written at one write, kept for its capacity.
    std::string text_;
};

}  // namespace orvo_ui::bridge
