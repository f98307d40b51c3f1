/*
 * Builds the view-model objects as members of one Globals per engine and finds that Globals again
 * among the engine's children.
 */
#include "orvo_ui/ui/globals/globals.hpp"

#include <QQmlEngine>

namespace orvo_ui {

Globals::Globals(QObject* parent)
    : QObject(parent),
      navigation_(this),
      keyboard_(this),
      system_status_(this),
      run_view_(this),
      program_list_(this),
      protocol_view_(this),
      settings_view_(this),
      graph_data_(this),
      program_editor_(this),
      wifi_view_(this),
      version_view_(this),
      metrics_(this) {}

Globals& Globals::of(QQmlEngine& engine) {
    if (auto* existing = engine.findChild<Globals*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *existing;
    }
    // The engine as parent owns the object and lets the next call find it.
    return *new Globals(&engine);
}

}  // namespace orvo_ui
