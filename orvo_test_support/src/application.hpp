#pragma once
// The one GUI application of a test process (offscreen unless the environment picks a platform), and readable
// QString values in test failures.

#include <QString>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orvo_test {

// Creates the application object on first use and keeps it to the end of the process.
void ensure_application();

}  // namespace orvo_test
