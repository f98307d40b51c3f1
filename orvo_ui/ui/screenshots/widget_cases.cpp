// The shared widgets in the window: the temperature graph of the sample program "Beispiel Glasur" (start
// "Ofen beladen", heat to 200 °C at 60 °C/min, hold 1 min, natural cooling to 80 °C, end) in the live view and
// planned only, and both on-screen keyboards under a focused field. The graph data is set by hand as the
// controller would push it; the widgets are put into an empty page slot, so they go with the page.
#include <QCoreApplication>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_ui::AppPage;
using orvo_ui::Globals;
using orvo_ui::GraphBand;
using orvo_ui::GraphTick;
using orvo_ui::screenshots::add_case;
using orvo_ui::screenshots::find_item;

struct Point {
    double t_s;
    double temp_c;
};

// The sample's planned profile from 20 °C: 180 s heating, 60 s holding, then natural cooling towards 20 °C
// with a time constant of 300 s down to 80 °C (300 · ln 3 s), drawn in eight segments.
std::vector<Point> planned_points() {
    const double cool_s = 300.0 * std::log(3.0);
    std::vector<Point> points{{0.0, 20.0}, {180.0, 200.0}, {240.0, 200.0}};
    for (int k = 1; k < 8; ++k) {
        const double tau = k * cool_s / 8.0;
        points.push_back({240.0 + tau, 20.0 + 180.0 * std::exp(-tau / 300.0)});
    }
    points.push_back({240.0 + cool_s, 80.0});
    return points;
}

double total_s() { return 240.0 + 300.0 * std::log(3.0); }

// The planned temperature at a time, between the profile's points.
double planned_at(double t_s) {
    const std::vector<Point> points = planned_points();
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (t_s <= points[i].t_s) {
            const Point& a = points[i - 1];
            const Point& b = points[i];
            return a.temp_c + (b.temp_c - a.temp_c) * (t_s - a.t_s) / (b.t_s - a.t_s);
        }
    }
    return points.back().temp_c;
}

// The temperature range 20 … 200 °C widened by 8 % on each side.
constexpr double temp_lo = 20.0 - 0.08 * 180.0;
constexpr double temp_hi = 200.0 + 0.08 * 180.0;

QString path_commands(const std::vector<Point>& points, double t_max) {
    QString path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = 1000.0 * std::clamp(points[i].t_s / t_max, 0.0, 1.0);
        const double y = 384.0 - 368.0 * std::clamp((points[i].temp_c - temp_lo) / (temp_hi - temp_lo), 0.0, 1.0);
        path += (i == 0 ? QStringLiteral("M ") : QStringLiteral(" L ")) + QString::number(x, 'f', 2) +
                QLatin1Char(' ') + QString::number(y, 'f', 2);
    }
    return path;
}

// A run 400 s in: the kiln lags the plan by a few seconds and overshoots the hold a little.
constexpr double elapsed_s = 400.0;

std::vector<Point> actual_points() {
    std::vector<Point> points;
    for (double t = 0.0; t <= elapsed_s; t += 2.0) {
        const double lagged = planned_at(std::max(0.0, t - 6.0));
        const double overshoot = t > 180.0 && t < 300.0 ? 2.5 * std::sin((t - 180.0) / 120.0 * 3.14159) : 0.0;
        points.push_back({t, lagged + overshoot});
    }
    return points;
}

void push_sample_graph(Globals& g, bool running) {
    auto& graph = g.graph_data();
    const double t_max = total_s();
    graph.set_planned_path(path_commands(planned_points(), t_max));
    graph.set_actual_path(running ? path_commands(actual_points(), t_max) : QString());
    graph.set_cursor(running ? static_cast<float>(elapsed_s / t_max) : -1.0f);
    graph.set_bands({
        {QStringLiteral("heat"), static_cast<float>(180.0 / t_max), 0.0f},
        {QStringLiteral("hold"), static_cast<float>(60.0 / t_max), static_cast<float>(180.0 / t_max)},
        {QStringLiteral("cool"), static_cast<float>(1.0 - 240.0 / t_max), static_cast<float>(240.0 / t_max)},
    });
    std::vector<GraphTick> temp_ticks;
    for (int v = 50; v <= 200; v += 50) {
        const double f = (v - temp_lo) / (temp_hi - temp_lo);
        temp_ticks.push_back({QString::number(v), static_cast<float>((384.0 - 368.0 * f) / 400.0)});
    }
    graph.set_temp_ticks(std::move(temp_ticks));
    std::vector<GraphTick> time_ticks;
    for (int minutes = 0; minutes <= 8; minutes += 2) {
        time_ticks.push_back({QString::number(minutes), static_cast<float>(minutes * 60.0 / t_max)});
    }
    graph.set_time_ticks(std::move(time_ticks));
    graph.set_time_caption(QStringLiteral("Zeit (min)"));
}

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

void open_sample_editor(Globals& g) {
    auto& editor = g.program_editor();
    editor.set_program_name(QStringLiteral("Beispiel Glasur"));
    editor.set_steps({
        {QStringLiteral("· Ofen beladen"), false, 0, QStringLiteral("start"), true, QStringLiteral("1. Start")},
        {QStringLiteral("→ 200 °C @ 60 °C/min"), true, 1, QStringLiteral("heat"), false, QStringLiteral("2. Heizen")},
        {QStringLiteral("1 min"), true, 2, QStringLiteral("hold"), true, QStringLiteral("3. Halten")},
        {QStringLiteral("→ 80 °C"), true, 3, QStringLiteral("cool"), false, QStringLiteral("4. Abkühlen")},
        {QStringLiteral("· Fertig"), false, 4, QStringLiteral("end"), true, QStringLiteral("5. Ende")},
    });
    editor.set_selected_index(1);
    editor.set_selected_editable(true);
    editor.set_step_target(QStringLiteral("200"));
    editor.set_total_text(QStringLiteral("Gesamt 9:30"));
    push_sample_graph(g, false);
    g.navigation().set_current_page(AppPage::ProgramEdit);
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
    // A number field where the step detail panel goes, being typed into: the numeric key pad.
    add_case(QStringLiteral("keyboard_numeric"), [](Globals& g, QQuickWindow& window) {
        open_sample_editor(g);
        QQuickItem* page = page_in(window, QStringLiteral("programEditSlot"));
        QQuickItem* slot = page ? find_item(page, QStringLiteral("step_detail_slot")) : nullptr;
        QQuickItem* field = add_widget(window, slot,
                                       "NumberField { width: parent.width; label: \"Zieltemperatur\"; unit: \"°C\";"
                                       " value: \"200\" }");
        focus(field ? find_item(field, QStringLiteral("entry")) : nullptr);
    });
    // The program name being typed, with shift on: the text keyboard in upper case.
    add_case(QStringLiteral("keyboard_text_shift"), [](Globals& g, QQuickWindow& window) {
        open_sample_editor(g);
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
