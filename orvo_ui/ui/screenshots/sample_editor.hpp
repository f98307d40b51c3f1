#pragma once
// The program editor as the controller fills it. A controller of its own, on the screenshot window, opens the
// program, selects a step and makes a change, so that the step list, the step panel's texts, the summary and
// the warning are exactly what the controller writes; then it goes, and the view-model keeps its texts.

#include <QQuickWindow>
#include <functional>

#include "orvo_core/src/program.hpp"
#include "orvo_ui/src/bridge/editor_controller.hpp"
#include "orvo_ui/ui/globals/globals.hpp"

namespace orvo_ui::screenshots {

using EditorChange = std::function<void(bridge::EditorController&)>;

// Opens the program on the program edit page with the step at `selected` selected (-1: none), then applies
// `change` (when given).
void open_in_editor(Globals& g, QQuickWindow& window, orvo_core::Program program, int selected,
                    const EditorChange& change = {});

}  // namespace orvo_ui::screenshots
