// The application's side of the start-up benchmark: the start-up of `orvo` (data directory, settings, sample
// program, window, controller) in the data directory given as the only argument, then the event loop until the
// first frame, where it prints its peak memory and ends (first_frame.hpp).

#include <QGuiApplication>
#include <filesystem>
#include <utility>

#include "orvo_ui/bench/startup/first_frame.hpp"
#include "orvo_ui/src/app.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    auto prepared = orvo_ui::app::prepare(std::filesystem::path(argv[1]));
    if (!prepared) {
        return 2;
    }
    auto opened = orvo_ui::app::open(std::move(prepared).value());
    if (!opened) {
        return 2;
    }
    orvo_ui::app::Session session = std::move(opened).value();
    orvo_bench::exit_at_first_frame(session.window->window());
    session.window->window()->show();
    return QGuiApplication::exec();
}
