#include "orvo_ui/src/app.hpp"

#include <chrono>

#include "orvo_core/src/atomic_file.hpp"
#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/sample_program.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_deploy/src/process.hpp"
#include "orvo_deploy/src/version_manager.hpp"
#include "orvo_ui/src/bridge/quick_window.hpp"
#include "orvo_ui/src/bridge/worker_thread.hpp"

namespace orvo_ui::app {

using orvo_core::err;

orvo_core::Result<Prepared, std::string> prepare(const std::filesystem::path& data_root) {
    for (const auto& dir : {orvo_core::programs_dir(data_root), orvo_core::protocols_dir(data_root)}) {
        if (auto made = orvo_core::make_directories(dir); !made) {
            return err(made.error().text());
        }
    }
    // Temporary files of writes cut off by a crash or power cut. One that cannot be removed is harmless (hidden,
    // never listed), so it does not stop the start.
    for (const auto& dir : {data_root, orvo_core::programs_dir(data_root), orvo_core::protocols_dir(data_root)}) {
        (void)orvo_core::remove_interrupted_writes(dir);
    }
    // The tag files lie beside the data root, among files that are not this system's: only their own leftovers.
    for (const auto& tag : orvo_deploy::VersionManager::tag_files(data_root)) {
        (void)orvo_core::remove_interrupted_writes_of(tag);
    }
    Prepared prepared{
        .settings = orvo_core::AppSettings::load_or_default(data_root),
        .config = orvo_deploy::DeployConfig::load_or_default(data_root),
    };
    const std::filesystem::path programs = orvo_core::programs_dir(prepared.settings.data_root);
    // Only whether one exists: the list itself is read after the window's first frame.
    auto any = orvo_core::ProgramStore::any_readable(programs);
    if (!any) {
        return err(any.error().text());
    }
    if (!any.value()) {
        if (auto saved = orvo_core::ProgramStore::save(programs, orvo_core::sample_program()); !saved) {
            return err(saved.error().text());
        }
    }
    return prepared;
}

void apply_display_settings(bridge::Window& window, std::uint32_t width_px, std::uint32_t height_px) {
    Metrics& metrics = window.metrics();
    metrics.set_design_width(static_cast<float>(width_px));
    metrics.set_design_height(static_cast<float>(height_px));
    metrics.set_scale(1.0f);
    window.request_size(width_px, height_px);
}

orvo_core::Result<Session, std::string> open(Prepared prepared) {
    auto created = AppWindow::create();
    if (!created) {
        return err(created.error().toStdString());
    }
    Session session;
    session.window = std::move(created).value();
    session.view = bridge::QuickWindow::attach(*session.window);
    apply_display_settings(*session.view, prepared.settings.display.width_px, prepared.settings.display.height_px);
    session.controller = bridge::UiController::create(bridge::WeakWindow(session.view), std::move(prepared.settings),
                                                      std::move(prepared.config));
    session.controller->install();
    return session;
}

orvo_core::Result<void, std::string> run() {
    auto prepared = prepare("data");
    if (!prepared) {
        return err(prepared.error());
    }
    auto opened = open(std::move(prepared).value());
    if (!opened) {
        return err(opened.error());
    }
    Session session = std::move(opened).value();
    orvo_deploy::process::end_limited_children_on_signals();
    auto ran = session.window->run();
    session.controller.reset();
    session.window.reset();
    // The tools that only read (a listing, a scan, a fetch) are ended, and no more of them start. A switch that
    // is under way runs its steps to their end, with the window gone: ended half-way, or left to die at its next
    // line of output once this process no longer reads it, it could leave the system half switched.
    orvo_deploy::process::end_limited_children(std::chrono::seconds(2));
    bridge::wait_for_workers();
    if (!ran) {
        return err(ran.error().toStdString());
    }
    return {};
}

}  // namespace orvo_ui::app
