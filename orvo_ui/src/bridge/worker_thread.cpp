#include "orvo_ui/src/bridge/worker_thread.hpp"

#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace orvo_ui::bridge {

namespace {

// The number of workers that run. Never destroyed: a detached worker may still be on its way out while the
// process ends.
struct Running {
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t count = 0;
};

Running& running() {
    static Running* const state = new Running;
    return *state;
}

void worker_done() {
    Running& r = running();
    std::lock_guard lock(r.mutex);
    --r.count;
    r.finished.notify_all();
}

}  // namespace

int start_detached_worker(std::function<void()> work) {
    {
        Running& r = running();
        std::lock_guard lock(r.mutex);
        ++r.count;
    }
    // std::thread reports a refused thread (no memory, a process or thread limit) by throwing; the controller
    // must see it as a value, since an exception must never reach the event loop.
    try {
        std::thread([work = std::move(work)] {
            work();
            worker_done();
        }).detach();
        return 0;
    } catch (const std::system_error& error) {
        worker_done();
        return error.code().value() != 0 ? error.code().value() : EAGAIN;
    } catch (const std::bad_alloc&) {
        worker_done();
        return ENOMEM;
    }
}

void wait_for_workers() {
    Running& r = running();
    std::unique_lock lock(r.mutex);
    r.finished.wait(lock, [&] { return r.count == 0; });
}

}  // namespace orvo_ui::bridge
