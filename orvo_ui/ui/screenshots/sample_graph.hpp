#pragma once
// The graph data of the sample program "Beispiel Glasur" as the controller writes it: its planned profile from
// 20 °C and, for the live view, a run 400 s in whose kiln lags the plan a little.

#include "orvo_ui/ui/globals/globals.hpp"

namespace orvo_ui::screenshots {

void push_sample_graph(Globals& g, bool running);

}  // namespace orvo_ui::screenshots
