#include "orvo_ui/ui/app_window.hpp"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickWindow>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>

#include "orvo_ui/ui/graphics_probe.hpp"

Q_IMPORT_QML_PLUGIN(Orvo_GlobalsPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_UiPlugin)

namespace orvo_ui {

void prepare_engine(QQmlEngine& engine) {
    // The modules are compiled into the program; their files live under this resource path.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    Globals::of(engine);
}

orvo_core::Result<std::unique_ptr<AppWindow>, QString> AppWindow::create() {
    std::unique_ptr<AppWindow> app(new AppWindow);
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "orvo";
        static char* argv[] = {name, nullptr};
        app->own_application_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Standard controls (sliders, scroll views) take the plain style, whatever the platform would pick. Named
    // through the environment rather than QQuickStyle, so the process does not load the Controls libraries at
    // its start: they come with the first page that imports them.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");

    app->engine_ = std::make_unique<QQmlApplicationEngine>();
    QStringList messages;
    // Collected only while the window loads: the connection must not outlive the local list.
    const QMetaObject::Connection collect =
        QObject::connect(app->engine_.get(), &QQmlEngine::warnings, [&messages](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) {
                messages.append(error.toString());
            }
        });
    prepare_engine(*app->engine_);
    app->globals_ = &Globals::of(*app->engine_);
    app->engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Orvo/Ui/AppWindow.qml")));

    QObject::disconnect(collect);

    const auto roots = app->engine_->rootObjects();
    app->window_ = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (!app->window_) {
        QString text = messages.isEmpty() ? QStringLiteral("AppWindow konnte nicht erstellt werden")
                                          : messages.join(QLatin1Char('\n'));
        return orvo_core::err(std::move(text));
    }
    // The graph's curves are drawn as the window's graphics allow; decided before any page with a graph shows.
    new GraphicsProbe(*app->window_, app->globals_->graph_data());
    app->window_->create();
    return app;
}

AppWindow::~AppWindow() {
    // The window and the globals go with the engine, before the application that owns the event loop.
    engine_.reset();
}

QQmlEngine& AppWindow::engine() { return *engine_; }

orvo_core::Result<void, QString> AppWindow::run() {
    if (!window_) {
        return orvo_core::err(QStringLiteral("Kein Fenster"));
    }
    window_->show();
    const int status = QGuiApplication::exec();
    if (window_) {
        window_->hide();
    }
    if (status != 0) {
        return orvo_core::err(QStringLiteral("Ereignisschleife endete mit Status ") + QString::number(status));
    }
    return {};
}

}  // namespace orvo_ui
