// The shared widgets in the window: the temperature graph of the sample program "Beispiel Glasur" (start
// "Ofen beladen", heat to 200 °C at 60 °C/min, hold 1 min, natural cooling to 80 °C, end) in the live view and
// planned only, and both on-screen keyboards under a focused field. The graph data comes from the
// controller's own graph builder; the widgets are put into an empty page slot, so they go with the page.
#include <QCoreApplication>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <utility>
#include <vector>

#include "orvo_core/src/sample_program.hpp"
#include "orvo_ui/ui/screenshots/sample_editor.hpp"
#include "orvo_ui/ui/screenshots/sample_graph.hpp"
#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_ui::AppPage;
using orvo_ui::Globals;
using orvo_ui::screenshots::add_case;
using orvo_ui::screenshots::find_item;
using orvo_ui::screenshots::open_in_editor;
using orvo_ui::screenshots::push_sample_graph;

// The page that the slot named slot_name holds, once the page switch has made it.
QQuickItem* page_in(QQuickWindow& window, const QString& slot_name) {
    QCoreApplication::processEvents();
    QQuickItem* slot = find_item(window.contentItem(), slot_name);
    if (!slot || slot->childItems().isEmpty()) {
        qWarning("screenshot: no page in %s", qPrintable(slot_name));
        return nullptr;
    }
    return slot->childItems().first();
}

// Creates a widget from QML text inside host, filling it; it is destroyed with the host's page.
QQuickItem* add_widget(QQuickWindow& window, QQuickItem* host, const QByteArray& qml) {
    if (!host) {
        return nullptr;
    }
    QQmlEngine* engine = qmlEngine(&window);
    QQmlComponent component(engine);
    component.setData("import QtQuick\nimport Orvo.Ui\n" + qml, QUrl(QStringLiteral("qrc:/screenshots/widget.qml")));
    // Parented before its bindings run, so that they see their host.
    QObject* object = component.beginCreate(qmlContext(host));
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item) {
        item->setParent(host);
        item->setParentItem(host);
    }
    if (object) {
        component.completeCreate();
    }
    if (!item) {
        qWarning("screenshot: %s", qPrintable(component.errorString()));
        delete object;
        return nullptr;
    }
    return item;
}

void open_sample_editor(Globals& g, QQuickWindow& window) {
    open_in_editor(g, window, orvo_core::sample_program(), 1);
}

void focus(QQuickItem* item) {
    if (item) {
        item->forceActiveFocus();
    }
}

const bool registered = [] {
    add_case(QStringLiteral("graph_live_sample"), [](Globals& g, QQuickWindow& window) {
        push_sample_graph(g, true);
        g.navigation().set_current_page(AppPage::Run);
        add_widget(window, page_in(window, QStringLiteral("runSlot")),
                   "TemperatureGraph { anchors.fill: parent; title: \"Verlauf\"; show_actual: true }");
    });
    add_case(QStringLiteral("graph_planned_sample"), [](Globals& g, QQuickWindow& window) {
        push_sample_graph(g, false);
        g.navigation().set_current_page(AppPage::Run);
        add_widget(window, page_in(window, QStringLiteral("runSlot")),
                   "TemperatureGraph { anchors.fill: parent; title: \"Soll-Profil\" }");
    });
    // The run page with no program: the controller has cleared the graph.
    add_case(QStringLiteral("graph_live_cleared"), [](Globals& g, QQuickWindow& window) {
        g.navigation().set_current_page(AppPage::Run);
        add_widget(window, page_in(window, QStringLiteral("runSlot")),
                   "TemperatureGraph { anchors.fill: parent; title: \"Verlauf\"; show_actual: true }");
    });
    // The target temperature of the step panel being typed into: the numeric key pad.
    add_case(QStringLiteral("keyboard_numeric"), [](Globals& g, QQuickWindow& window) {
        open_sample_editor(g, window);
        QQuickItem* page = page_in(window, QStringLiteral("programEditSlot"));
        QQuickItem* field = page ? find_item(page, QStringLiteral("target_field")) : nullptr;
        focus(field ? find_item(field, QStringLiteral("entry")) : nullptr);
    });
    // The program name being typed, with shift on: the text keyboard in upper case.
    add_case(QStringLiteral("keyboard_text_shift"), [](Globals& g, QQuickWindow& window) {
        open_sample_editor(g, window);
        QQuickItem* page = page_in(window, QStringLiteral("programEditSlot"));
        focus(page ? find_item(page, QStringLiteral("name_input")) : nullptr);
        QCoreApplication::processEvents();
        if (QQuickItem* keyboard = find_item(window.contentItem(), QStringLiteral("keyboardSlot"))) {
            if (!keyboard->childItems().isEmpty()) {
                QMetaObject::invokeMethod(keyboard->childItems().first(), "handle", Q_ARG(QString, QStringLiteral("shift")));
            }
        }
    });
    return true;
}();

}  // namespace
