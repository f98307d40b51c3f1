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

}  // namespace orvo_ui::bridge
