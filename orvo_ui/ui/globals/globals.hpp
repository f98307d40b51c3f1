#pragma once

#include <QObject>

#include "orvo_ui/ui/globals/graph_data.hpp"
#include "orvo_ui/ui/globals/keyboard.hpp"
#include "orvo_ui/ui/globals/metrics.hpp"
#include "orvo_ui/ui/globals/navigation.hpp"
#include "orvo_ui/ui/globals/program_editor.hpp"
#include "orvo_ui/ui/globals/program_list.hpp"
#include "orvo_ui/ui/globals/protocol_view.hpp"
#include "orvo_ui/ui/globals/run_view.hpp"
#include "orvo_ui/ui/globals/settings_view.hpp"
#include "orvo_ui/ui/globals/system_status.hpp"
#include "orvo_ui/ui/globals/version_view.hpp"
#include "orvo_ui/ui/globals/wifi_view.hpp"

class QQmlEngine;

namespace orvo_ui {

// One instance of every view-model global, all created together at their defaults. The QML singletons of a
// QML engine are the instances of that engine's Globals, so the controller (through C++) and the window's
// components (through QML) reach the same objects.
class Globals : public QObject {
    Q_OBJECT

public:
    explicit Globals(QObject* parent = nullptr);

    // The engine's instance, created on first use as a child of the engine (and deleted with it).
    static Globals& of(QQmlEngine& engine);

    Navigation& navigation() { return navigation_; }
    Keyboard& keyboard() { return keyboard_; }
    SystemStatus& system_status() { return system_status_; }
    RunView& run_view() { return run_view_; }
    ProgramList& program_list() { return program_list_; }
    ProtocolView& protocol_view() { return protocol_view_; }
    SettingsView& settings_view() { return settings_view_; }
    GraphData& graph_data() { return graph_data_; }
    ProgramEditor& program_editor() { return program_editor_; }
    WifiView& wifi_view() { return wifi_view_; }
    VersionView& version_view() { return version_view_; }
    Metrics& metrics() { return metrics_; }

private:
    Navigation navigation_;
    Keyboard keyboard_;
    SystemStatus system_status_;
    RunView run_view_;
    ProgramList program_list_;
    ProtocolView protocol_view_;
    SettingsView settings_view_;
    GraphData graph_data_;
    ProgramEditor program_editor_;
    WifiView wifi_view_;
    VersionView version_view_;
    Metrics metrics_;
};

}  // namespace orvo_ui
