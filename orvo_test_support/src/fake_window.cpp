/*
 * Records key events by value, so tests can compare them after delivery.
 */
#include "orvo_test_support/src/fake_window.hpp"

#include <QKeyEvent>

namespace orvo_test {

void FakeWindow::send_key(QKeyEvent& event) { keys.push_back({event.type(), event.key(), event.text()}); }

}  // namespace orvo_test
