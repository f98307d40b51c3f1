#include "orvo_ui/src/bridge/worker_thread.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace orvo_ui::bridge {
namespace {

// The application's end waits for the work still running: none may be cut off by the process ending.
TEST(WorkerThread, WaitingEndsOnceEveryStartedWorkHasFinished) {
    std::promise<void> go;
    const std::shared_future<void> released = go.get_future().share();
    std::atomic<int> finished{0};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(start_detached_worker([released, &finished] {
                      released.wait();
                      finished.fetch_add(1);
                  }),
                  0);
    }
    go.set_value();
    wait_for_workers();
    EXPECT_EQ(finished.load(), 3);
    // Nothing runs: no wait at all.
    wait_for_workers();
}

}  // namespace
}  // namespace orvo_ui::bridge
