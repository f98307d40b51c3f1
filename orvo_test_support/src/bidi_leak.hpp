#pragma once
// Whether a text that a screen shows could reorder what is drawn after it: any bidirectional formatting
// character but a first-strong isolate closed by its pop (the form in which the controller isolates a name).

#include <QString>
#include <string>

namespace orvo_test {

// What in the text could leak its direction into the text after it, for a failure message; empty when
// nothing could.
std::string bidi_leak(const QString& text);

}  // namespace orvo_test
