#pragma once
// An unbounded multi-producer channel: worker threads send, the UI thread's timer receives without waiting.
// A mutex-guarded queue shared by the two ends.

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace orvo_ui::bridge {

template <class T>
class Channel {
    struct Queue {
        std::mutex mutex;
        std::deque<T> items;
    };

public:
    // The sending end; copies go to the worker threads. Sending never blocks for longer than the queue lock.
    class Sender {
    public:
        void send(T item) const {
            std::lock_guard lock(queue_->mutex);
            queue_->items.push_back(std::move(item));
        }

    private:
        friend class Channel;
        explicit Sender(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
        std::shared_ptr<Queue> queue_;
    };

    // The receiving end, kept by the controller.
    class Receiver {
    public:
        // The oldest waiting message, or nothing when none waits; never waits itself.
        std::optional<T> try_recv() const {
            std::lock_guard lock(queue_->mutex);
            if (queue_->items.empty()) {
                return std::nullopt;
            }
            T item = std::move(queue_->items.front());
            queue_->items.pop_front();
            return item;
        }

    private:
        friend class Channel;
        explicit Receiver(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
        std::shared_ptr<Queue> queue_;
    };

    // The two ends of a new, empty channel.
    static std::pair<Sender, Receiver> open() {
        auto queue = std::make_shared<Queue>();
        return {Sender(queue), Receiver(queue)};
    }
};

}  // namespace orvo_ui::bridge
