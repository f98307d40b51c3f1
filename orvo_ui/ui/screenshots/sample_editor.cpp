/*
 * Seeds the editor state of a short-lived controller and lets that controller's own editor write
 * into the caller's globals. ScreenshotWindow links the two, passing on the globals, the window's
 * size and key events. The order matters: state first, then name, selection and the optional
 * change, and the page switch last.
 */
#include "orvo_ui/ui/screenshots/sample_editor.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <utility>

#include "orvo_core/src/settings.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui::screenshots {

namespace {

// The screenshot window as the controller sees it.
class ScreenshotWindow final : public bridge::Window {
public:
    ScreenshotWindow(Globals& globals, QQuickWindow& window) : globals_(globals), window_(window) {}

    Globals& globals() override { return globals_; }
    // Device pixels: a window of 800x480 at ratio 2 reports 1600x960.
    QSize physical_size() const override { return window_.size() * window_.devicePixelRatio(); }
    double scale_factor() const override { return window_.devicePixelRatio(); }
    void send_key(QKeyEvent& event) override { QCoreApplication::sendEvent(&window_, &event); }
    // The tool sizes the window itself.
    void request_size(std::uint32_t, std::uint32_t) override {}

private:
    Globals& globals_;
    QQuickWindow& window_;
};

}  // namespace

void open_in_editor(Globals& g, QQuickWindow& window, orvo_core::Program program, int selected,
                    const EditorChange& change) {
    // Declared before the controller, so it is destroyed after it and the weak reference stays
    // valid for the controller's whole life.
    ScreenshotWindow view(g, window);
    // Never installed: no callback reaches it, and it writes no file.
    auto controller = bridge::UiController::create(bridge::WeakWindow(&view), orvo_core::AppSettings{},
                                                   orvo_deploy::DeployConfig::defaults());
    bridge::EditorController& editor = controller->editor();
    editor.state() = bridge::EditorState{.selected = std::nullopt,
                                         .program = std::move(program),
                                         .saved = std::nullopt,
                                         .pending_page = std::nullopt,
                                         .shown = {}};
    editor.push_program_name(view);
    editor.select_step(selected);
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (change) {
        change(editor);
    }
    g.navigation().set_current_page(AppPage::ProgramEdit);
}

}  // namespace orvo_ui::screenshots
