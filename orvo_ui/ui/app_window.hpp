#pragma once

#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <memory>

#include "orvo_core/src/result.hpp"
#include "orvo_ui/ui/globals/globals.hpp"

class QGuiApplication;
class QQmlApplicationEngine;
class QQmlEngine;

namespace orvo_ui {

// Makes the window's QML modules importable by an engine (also one that a test creates) and gives the engine
// its view-model instances at their defaults, before any component reads them.
void prepare_engine(QQmlEngine& engine);

// The application window: the QML component AppWindow (module Orvo.Ui) with the view-model globals of its
// engine. The window and its globals live as long as this object.
class AppWindow {
public:
    // Creates the GUI application when none exists yet, builds the window with all globals at their
    // defaults (the first page is the main menu) and its native window, without showing it. Fails with the
    // engine's messages when the component cannot be created.
    static orvo_core::Result<std::unique_ptr<AppWindow>, QString> create();

    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // Shows the window and runs the event loop until the window is closed, then hides it.
    orvo_core::Result<void, QString> run();

    // The toolkit window: size, device pixel ratio, key-event delivery.
    QQuickWindow* window() const { return window_; }
    Globals& globals() { return *globals_; }
    QQmlEngine& engine();

private:
    AppWindow() = default;

    std::unique_ptr<QGuiApplication> own_application_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    Globals* globals_ = nullptr;
    QPointer<QQuickWindow> window_;
};

}  // namespace orvo_ui
