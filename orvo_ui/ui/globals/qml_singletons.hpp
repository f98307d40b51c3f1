/*
 * Makes the view-model objects available to QML as singletons through stateless gadget structs,
 * one for each exposed class. When QML first uses a name, the engine calls that struct's static
 * create, which looks up the Globals of the calling engine, takes one object from it and passes it
 * through cpp_owned. No struct constructs a view-model object, so C++ code and QML work on the
 * same instance and see the same property values.
 */
#pragma once
// QML singletons for the view-model globals. Each returns the instance that the engine's Globals holds (created
// before the window's first component), and the instance stays owned by C++. The registrations are foreign
// types so that the callbacks can keep their names (ProgramList.create would clash with a singleton's own
// static create).

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "orvo_ui/ui/globals/globals.hpp"

namespace orvo_ui::qml {

// Takes a reference and returns its address, so create never returns null. The QML engine would
// otherwise treat a singleton from a create function as its own and delete it at teardown,
// although Globals still holds it. Setting the ownership again on the same object does no harm.
template <class T>
T* cpp_owned(T& instance) {
    QJSEngine::setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}

// Q_GADGET gives the struct the meta-object that registration needs without making it a QObject.
// QML_FOREIGN points the registration at the view-model class, so QML sees that class's properties
// and signals, not this struct.
struct NavigationSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::Navigation)
    QML_NAMED_ELEMENT(Navigation)
    QML_SINGLETON

public:
    // The second parameter is unused but must stay, because the engine looks for a create with
    // exactly these two pointer parameters.
    static orvo_ui::Navigation* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).navigation()); }
};

struct KeyboardSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::Keyboard)
    QML_NAMED_ELEMENT(Keyboard)
    QML_SINGLETON

public:
    static orvo_ui::Keyboard* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).keyboard()); }
};

struct SystemStatusSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::SystemStatus)
    QML_NAMED_ELEMENT(SystemStatus)
    QML_SINGLETON

public:
    static orvo_ui::SystemStatus* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).system_status()); }
};

struct RunViewSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::RunView)
    QML_NAMED_ELEMENT(RunView)
    QML_SINGLETON

public:
    static orvo_ui::RunView* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).run_view()); }
};

struct ProgramListSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::ProgramList)
    QML_NAMED_ELEMENT(ProgramList)
    QML_SINGLETON

public:
    static orvo_ui::ProgramList* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).program_list()); }
};

struct ProtocolViewSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::ProtocolView)
    QML_NAMED_ELEMENT(ProtocolView)
    QML_SINGLETON

public:
    static orvo_ui::ProtocolView* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).protocol_view()); }
};

struct SettingsViewSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::SettingsView)
    QML_NAMED_ELEMENT(SettingsView)
    QML_SINGLETON

public:
    static orvo_ui::SettingsView* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).settings_view()); }
};

struct GraphDataSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::GraphData)
    QML_NAMED_ELEMENT(GraphData)
    QML_SINGLETON

public:
    static orvo_ui::GraphData* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).graph_data()); }
};

struct ProgramEditorSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::ProgramEditor)
    QML_NAMED_ELEMENT(ProgramEditor)
    QML_SINGLETON

public:
    static orvo_ui::ProgramEditor* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).program_editor()); }
};

struct WifiViewSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::WifiView)
    QML_NAMED_ELEMENT(WifiView)
    QML_SINGLETON

public:
    static orvo_ui::WifiView* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).wifi_view()); }
};

struct VersionViewSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::VersionView)
    QML_NAMED_ELEMENT(VersionView)
    QML_SINGLETON

public:
    static orvo_ui::VersionView* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).version_view()); }
};

struct MetricsSingleton {
    Q_GADGET
    QML_FOREIGN(orvo_ui::Metrics)
    QML_NAMED_ELEMENT(Metrics)
    QML_SINGLETON

public:
    // The accessor has to return a reference to a lasting object: cpp_owned binds to a non-const
    // reference, so an accessor returning by value would not compile.
    static orvo_ui::Metrics* create(QQmlEngine* qml, QJSEngine*) { return cpp_owned(Globals::of(*qml).metrics()); }
};

}  // namespace orvo_ui::qml
