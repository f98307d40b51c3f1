// The yardstick of the start-up benchmark: a Qt Quick window of the application's size and colour showing one
// line of text, linking nothing but Qt. It prints its peak memory at its first frame and ends (first_frame.hpp).

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "orvo_ui/bench/startup/first_frame.hpp"

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { width: 1024; height: 800; color: \"#0B0F12\"\n"
                    "  Text { x: 22; y: 22; text: \"Programm ablaufen lassen\"; color: \"#F2F5F8\"; font.pixelSize: 22 }\n"
                    "}\n");
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects()[0]);
    if (!window) {
        return 2;
    }
    orvo_bench::exit_at_first_frame(window);
    window->show();
    return QGuiApplication::exec();
}
