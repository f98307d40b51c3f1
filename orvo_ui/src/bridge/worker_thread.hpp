#pragma once
// The start of the controller's background work: one new detached thread per operation.

#include <functional>

namespace orvo_ui::bridge {

// Starts the work on a thread of its own; 0 once it runs, else the operating system's error number (the work
// is then dropped without having run). The controller's features take this as a parameter so that a test can
// stand in a starter that fails.
using WorkerStarter = std::function<int(std::function<void()>)>;

// Starts the work on a new detached thread.
int start_detached_worker(std::function<void()> work);

// Waits until every work started by start_detached_worker has finished. The application's end waits here, so
// that a version switch under way finishes its steps (and its records) before the process ends.
void wait_for_workers();

}  // namespace orvo_ui::bridge
