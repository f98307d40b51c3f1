#include "orvo_ui/src/bridge/worker_thread.hpp"

#include <cerrno>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace orvo_ui::bridge {

int start_detached_worker(std::function<void()> work) {
    // std::thread reports a refused thread (no memory, a process or thread limit) by throwing; the controller
    // must see it as a value, since an exception must never reach the event loop.
    try {
        std::thread(std::move(work)).detach();
        return 0;
    } catch (const std::system_error& error) {
        return error.code().value() != 0 ? error.code().value() : EAGAIN;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

}  // namespace orvo_ui::bridge
