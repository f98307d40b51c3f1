// Runs the Qt Quick tests given with -input, with the window's modules importable and a fresh view-model per
// test file.
#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>
#include <QtQml/qqmlextensionplugin.h>

#include "orvo_ui/ui/app_window.hpp"

Q_IMPORT_QML_PLUGIN(Orvo_TestingPlugin)

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { orvo_ui::prepare_engine(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(orvo_ui_qml_tests, Setup)

#include "qml_test_main.moc"
