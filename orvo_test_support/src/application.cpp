#include "orvo_test_support/src/application.hpp"

#include <QGuiApplication>

namespace orvo_test {

void ensure_application() {
    if (QGuiApplication::instance()) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "orvo_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at process exit the toolkit's own statics may already be gone.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

}  // namespace orvo_test
