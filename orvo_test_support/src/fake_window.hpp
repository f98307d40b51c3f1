#pragma once
// A window without a screen for the controller's tests: real view-model globals, a settable physical size and
// scale factor, and a record of the key events and size requests it received.

#include <QEvent>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_test {

class FakeWindow final : public orvo_ui::bridge::Window {
public:
    struct Key {
        QEvent::Type type;
        int key;
        QString text;
        bool operator==(const Key&) const = default;
    };

    orvo_ui::Globals& globals() override { return globals_; }
    QSize physical_size() const override { return physical_size_; }
    double scale_factor() const override { return scale_factor_; }
    void send_key(QKeyEvent& event) override;
    void request_size(std::uint32_t width, std::uint32_t height) override { requested_size = {width, height}; }
    // Without a screen there is no frame to wait for: the work runs at once, unless a test holds it back in
    // first_frame_work to play the first frame itself.
    void after_first_frame(std::function<void()> work) override {
        if (hold_first_frame) {
            first_frame_work.push_back(std::move(work));
        } else {
            work();
        }
    }

    void set_physical_size(QSize size, double scale_factor) {
        physical_size_ = size;
        scale_factor_ = scale_factor;
    }

    std::vector<Key> keys;
    std::pair<std::uint32_t, std::uint32_t> requested_size{0, 0};
    bool hold_first_frame = false;
    std::vector<std::function<void()>> first_frame_work;

private:
    orvo_ui::Globals globals_;
    QSize physical_size_{1024, 800};
    double scale_factor_ = 1.0;
};

}  // namespace orvo_test
