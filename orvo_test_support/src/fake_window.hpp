#pragma once
// A window without a screen for the controller's tests: real view-model globals, a settable physical size and
// scale factor, and a record of the key events and size requests it received.

#include <QEvent>
#include <QSize>
#include <QString>
#include <cstdint>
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

    void set_physical_size(QSize size, double scale_factor) {
        physical_size_ = size;
        scale_factor_ = scale_factor;
    }

    std::vector<Key> keys;
    std::pair<std::uint32_t, std::uint32_t> requested_size{0, 0};

private:
    orvo_ui::Globals globals_;
    QSize physical_size_{1024, 800};
    double scale_factor_ = 1.0;
};

}  // namespace orvo_test
