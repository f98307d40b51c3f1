#pragma once
// What the controller's tests share: a GUI application (offscreen unless the environment picks a platform), a
// temporary data root and a controller installed on a fake window.

#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <memory>
#include <ostream>
#include <string>

#include "orvo_core/src/settings.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_core/src/test_temp_dir.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/test_window.hpp"

// Readable QString values in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orvo_ui::bridge::testing {

// The one application object of the test process; created on first use and kept to the end.
inline void ensure_application() {
    if (QGuiApplication::instance()) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "orvo_ui_bridge_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at process exit the toolkit's own statics may already be gone.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

// A controller on a fake window, with its data root in a fresh temporary directory (programs and protocols
// directories created). `install` is left to the test, so it can prepare files first.
struct ControllerFixture {
    orvo_core::testing::TempDir temp;
    std::filesystem::path data_root = temp.path / "data";
    std::unique_ptr<TestWindow> window;
    std::shared_ptr<UiController> controller;

    explicit ControllerFixture(orvo_core::AppSettings settings = {}) {
        ensure_application();
        std::filesystem::create_directories(orvo_core::programs_dir(data_root));
        std::filesystem::create_directories(orvo_core::protocols_dir(data_root));
        settings.data_root = data_root;
        window = std::make_unique<TestWindow>();
        controller = UiController::create(WeakWindow(window.get()), std::move(settings),
                                          orvo_deploy::DeployConfig::defaults());
    }
    ~ControllerFixture() {
        // The globals' handlers hold the controller; dropping the window lets it go.
        controller.reset();
        window.reset();
    }

    Globals& g() { return window->globals(); }
    AppState& state() { return controller->state(); }
    std::filesystem::path programs() const { return orvo_core::programs_dir(data_root); }
    std::filesystem::path protocols() const { return orvo_core::protocols_dir(data_root); }
};

// The first visible item below root (depth first) with that objectName (any when empty) whose property
// `property` (when given) holds `value`.
inline QQuickItem* find_item(QQuickItem* root, const char* name, const char* property = nullptr,
                             const QString& value = {}) {
    if (root == nullptr || !root->isVisible()) {
        return nullptr;
    }
    if ((*name == 0 || root->objectName() == QLatin1String(name)) &&
        (property == nullptr || root->property(property).toString() == value)) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = find_item(child, name, property, value)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace orvo_ui::bridge::testing
