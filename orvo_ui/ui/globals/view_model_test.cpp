/*
 * Drives the view models that hold the UI's state and checks two things: the values they give
 * back, and how often they signal a change. List models are filled twice and their row signals
 * compared. Setters are called with old and new values while a lambda counts notifications.
 * Lengths, font sizes, page titles, unit labels and signal bars are checked against tables of
 * inputs and results. The last test loads a small QML object to show that QML and C++ work on the
 * same instances, with signals raised in QML arriving in C++.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <cmath>
#include <limits>
#include <memory>

#include "orvo_ui/ui/globals/globals.hpp"

Q_IMPORT_QML_PLUGIN(Orvo_GlobalsPlugin)

namespace orvo_ui {
namespace {

// Counts what a model reports, so a test can tell an in-place update from a reset.
struct ModelEvents {
    // The lambdas capture this and are connected without a context object, so they last as long as
    // the model does. The recorder must therefore stay at its address and outlive the last change
    // made to the model.
    explicit ModelEvents(ListModel& model) {
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& first, const QModelIndex& last) {
                             // Row ranges are inclusive at both ends, as in the model's own
                             // signals: {1, 1} is the single row 1, {1, 2} is two rows.
                             changed.push_back({first.row(), last.row()});
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) { inserted.push_back({first, last}); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) { removed.push_back({first, last}); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
    std::vector<std::pair<int, int>> changed, inserted, removed;
    // Stays 0 when rows are replaced in place; a reset would make a view drop its delegates and
    // its scroll position.
    int resets = 0;
};

// The id is built from the name, so two calls with the same name give equal rows and different
// names give rows that differ in both fields.
ProgramListItem program(const char* name) {
    return ProgramListItem{QStringLiteral("5 Schritte"), QStringLiteral("id-") + QLatin1String(name),
                           QString::fromUtf8(name)};
}

TEST(ListModel, RoleNamesAreTheFieldNamesAndDataFollowsTheRows) {
    RecordListModel<StepListItem> model;
    // The values stand in the order of the role names checked below: detail, editable, index,
    // kind, notify, title.
    model.set_rows({StepListItem{QStringLiteral("Start"), false, 0, QStringLiteral("start"), true,
                                 QStringLiteral("1. Start")}});
    const auto roles = model.roleNames();
    QStringList names;
    // roleNames() is a hash without a useful order, so the names are read by counting up from
    // Qt::UserRole. A gap in the role numbers would show up as an empty name in the list.
    for (int role = Qt::UserRole; role < Qt::UserRole + roles.size(); ++role) {
        names.append(QString::fromLatin1(roles.value(role)));
    }
    EXPECT_EQ(names, (QStringList{"detail", "editable", "index", "kind", "notify", "title"}));
    const QModelIndex row = model.index(0);
    // Role offsets follow the same order: detail is 0, so kind is 3 and notify is 4.
    EXPECT_EQ(model.data(row, Qt::UserRole + 3).toString(), QStringLiteral("start"));
    EXPECT_EQ(model.data(row, Qt::UserRole + 4).toBool(), true);
    // Six fields take the offsets 0 to 5, so 6 is the first role past the end. A role or a row
    // that does not exist gives an invalid QVariant, and get() gives an empty map, rather than a
    // failure.
    EXPECT_FALSE(model.data(row, Qt::UserRole + 6).isValid());
    EXPECT_FALSE(model.data(model.index(1), Qt::UserRole).isValid());
    EXPECT_EQ(model.get(0).value(QStringLiteral("title")).toString(), QStringLiteral("1. Start"));
    EXPECT_TRUE(model.get(5).isEmpty());
}

// Rows are compared by position, not by id: the common length is checked for changes, and the rest
// is reported as one insertion or removal at the end.
TEST(ListModel, NewRowsReplaceTheOldOnesInPlace) {
    struct Case {
        const char* what;
        std::vector<ProgramListItem> before, after;
        std::vector<std::pair<int, int>> changed, inserted, removed;
    };
    const ProgramListItem a = program("a"), b = program("b"), c = program("c"), d = program("d");
    // In "two runs of changes", a b c d becomes b b c a: rows 1 and 2 stay equal, so rows 0 and 3
    // are reported as two ranges and not as 0 to 3. In "shorter list with a change", a b c becomes
    // d: row 0 is changed and rows 1 to 2 are removed.
    const Case cases[] = {
        {"equal rows report nothing", {a, b}, {a, b}, {}, {}, {}},
        {"one changed row", {a, b, c}, {a, d, c}, {{1, 1}}, {}, {}},
        {"two runs of changes", {a, b, c, d}, {b, b, c, a}, {{0, 0}, {3, 3}}, {}, {}},
        {"longer list", {a}, {a, b, c}, {}, {{1, 2}}, {}},
        {"shorter list with a change", {a, b, c}, {d}, {{0, 0}}, {}, {{1, 2}}},
        {"emptied", {a, b}, {}, {}, {}, {{0, 1}}},
        {"filled", {}, {a}, {}, {{0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordListModel<ProgramListItem> model;
        // The first fill comes before the connections, so that its own insertion is not counted.
        model.set_rows(c.before);
        int counts = 0;
        QObject::connect(&model, &ListModel::countChanged, [&counts] { ++counts; });
        ModelEvents events(model);
        model.set_rows(c.after);
        EXPECT_EQ(events.changed, c.changed);
        EXPECT_EQ(events.inserted, c.inserted);
        EXPECT_EQ(events.removed, c.removed);
        EXPECT_EQ(events.resets, 0);
        // The count is notified once when the length differs, however many rows came or went, and
        // not at all when only contents change.
        EXPECT_EQ(counts, c.before.size() == c.after.size() ? 0 : 1);
        EXPECT_EQ(model.rows(), c.after);
        // ASSERT rather than EXPECT, because the loop below uses the model's row count to index
        // c.after.
        ASSERT_EQ(model.rowCount(), static_cast<int>(c.after.size()));
        for (int i = 0; i < model.rowCount(); ++i) {
            EXPECT_EQ(model.get(i).value(QStringLiteral("name")).toString(), c.after[i].name);
        }
    }
}

TEST(Globals, SettersNotifyOnlyOnARealChange) {
    Globals g;
    // One counter serves all four properties, so a notification from any of them shows up in the
    // sum.
    int notified = 0;
    QObject::connect(&g.navigation(), &Navigation::status_messageChanged, [&] { ++notified; });
    QObject::connect(&g.graph_data(), &GraphData::cursorChanged, [&] { ++notified; });
    QObject::connect(&g.navigation(), &Navigation::current_pageChanged, [&] { ++notified; });
    QObject::connect(&g.system_status(), &SystemStatus::signal_barsChanged, [&] { ++notified; });

    g.navigation().set_status_message(QString());
    g.graph_data().set_cursor(-1.0f);
    g.navigation().set_current_page(AppPage::Menu);
    g.system_status().set_signal_bars(0);
    EXPECT_EQ(notified, 0) << "writing the defaults again changes nothing";

    // Five writes but four changes: the second "Gespeichert" equals the first and must stay
    // silent.
    g.navigation().set_status_message(QStringLiteral("Gespeichert"));
    g.navigation().set_status_message(QStringLiteral("Gespeichert"));
    g.graph_data().set_cursor(0.5f);
    g.navigation().set_current_page(AppPage::Wifi);
    g.system_status().set_signal_bars(3);
    EXPECT_EQ(notified, 4);
}

// NaN equals nothing, itself included, but writing it again shows nothing new; and a double written into a
// float property (as QML writes the speed slider's value) is compared as the float it becomes.
TEST(Globals, FloatSettersNotifyOnlyOnARealChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GraphData graph;
    Metrics metrics;
    SettingsView settings;
    int cursor = 0, scale = 0, canvas = 0, speed = 0;
    QObject::connect(&graph, &GraphData::cursorChanged, [&] { ++cursor; });
    QObject::connect(&metrics, &Metrics::scaleChanged, [&] { ++scale; });
    QObject::connect(&metrics, &Metrics::canvasChanged, [&] { ++canvas; });
    QObject::connect(&settings, &SettingsView::sim_speedChanged, [&] { ++speed; });

    // The cursor goes from -1 to NaN (1), NaN again (still 1), 0.25 (2), and 0.25 again (still 2).
    // A plain != would count the second NaN as a change.
    graph.set_cursor(nan);
    graph.set_cursor(nan);
    EXPECT_TRUE(std::isnan(graph.cursor()));
    graph.set_cursor(0.25f);
    graph.set_cursor(0.25f);
    EXPECT_EQ(cursor, 2);

    // The scale starts at 1, so leaving it for NaN and coming back are the two changes. The canvas
    // size is derived from the scale and is notified along with it each time.
    metrics.set_scale(nan);
    metrics.set_scale(nan);
    metrics.set_scale(1.0f);
    EXPECT_EQ(scale, 2);
    EXPECT_EQ(canvas, 2);

    // 37.3 has no exact float value, so comparing the stored float with the double would report a
    // change on every write. Compared as floats, the three writes amount to one change from the
    // default of 10.
    EXPECT_TRUE(settings.setProperty("sim_speed", 37.3));
    EXPECT_TRUE(settings.setProperty("sim_speed", 37.3));
    settings.set_sim_speed(37.3f);
    EXPECT_EQ(settings.sim_speed(), 37.3f);
    EXPECT_EQ(speed, 1);
}

// The actual path's end is written in place of the old end: the first `keep` characters stay. Writing the same
// text again notifies nothing; every change counts one revision, also a change through the whole-text setter.
TEST(Globals, ActualPathEndReplacesTheEnd) {
    struct Case {
        const char* before;
        qsizetype keep;
        const char* tail;
        const char* after;
        bool notified;
    };
    // "M 1 2" has five characters, so keeping 5 of "M 1 2 L 3 4" and adding " L 3 5" gives "M 1 2
    // L 3 5". A keep beyond the end (99) retains the whole text, and a negative one (-3) retains
    // nothing.
    const Case cases[] = {
        {"", 0, "M 1 2", "M 1 2", true},
        {"M 1 2", 5, " L 3 4", "M 1 2 L 3 4", true},
        {"M 1 2 L 3 4", 5, " L 3 5", "M 1 2 L 3 5", true},
        {"M 1 2 L 3 4", 5, " L 3 4", "M 1 2 L 3 4", false},
        {"M 1 2 L 3 4", 5, "", "M 1 2", true},
        {"M 1 2", 99, " L 3 4", "M 1 2 L 3 4", true},
        {"M 1 2", -3, "M 5 6", "M 5 6", true},
    };
    for (const Case& c : cases) {
        GraphData graph;
        graph.set_actual_path(QString::fromLatin1(c.before));
        // Read after the first text is set, since that write already counts a revision unless the
        // text is empty. Only the step made by set_actual_path_end is then compared.
        const quint64 revision = graph.actual_path_revision();
        int notified = 0;
        QObject::connect(&graph, &GraphData::actual_pathChanged, [&] { ++notified; });
        graph.set_actual_path_end(c.keep, QLatin1String(c.tail));
        EXPECT_EQ(graph.actual_path(), QString::fromLatin1(c.after)) << c.before << " + " << c.tail;
        EXPECT_EQ(notified, c.notified ? 1 : 0) << c.before << " + " << c.tail;
        EXPECT_EQ(graph.actual_path_revision(), revision + (c.notified ? 1 : 0)) << c.before << " + " << c.tail;
    }
    // The whole-text setter follows the same rule: from the empty start the first write makes
    // revision 1, and the repeated text leaves it there.
    GraphData graph;
    graph.set_actual_path(QStringLiteral("M 1 2"));
    graph.set_actual_path(QStringLiteral("M 1 2"));
    EXPECT_EQ(graph.actual_path_revision(), 1u);
}

// Values of a fresh Globals before anyone writes to it. The notification tests build on some of
// them: they need to know which write is a change and which repeats the default.
TEST(Globals, Defaults) {
    Globals g;
    EXPECT_EQ(g.navigation().current_page(), AppPage::Menu);
    EXPECT_EQ(g.navigation().status_message(), QString());
    EXPECT_EQ(g.graph_data().time_caption(), QStringLiteral("Zeit"));
    EXPECT_EQ(g.graph_data().cursor(), -1.0f);
    EXPECT_EQ(g.settings_view().sim_speed(), 10.0f);
    EXPECT_EQ(g.program_editor().selected_index(), -1);
    EXPECT_EQ(g.version_view().target(), QStringLiteral("app"));
    EXPECT_FALSE(g.version_view().confirm_dialog_open());
    EXPECT_FALSE(g.keyboard().numeric());
    EXPECT_EQ(g.program_list().programs()->rowCount(), 0);
}

TEST(ProgramEditor, DerivedPropertiesFollowKindAndUnit) {
    struct Case {
        const char* kind;
        bool hold, marker, ramp;
    };
    // Keys are matched exactly, with case: "Hold" and "HEAT" set none of the flags, just like the
    // empty key. No kind sets more than one flag.
    const Case kinds[] = {
        {"", false, false, false},     {"start", false, true, false}, {"heat", false, false, true},
        {"hold", true, false, false},  {"cool", false, false, true},  {"end", false, true, false},
        {"Hold", false, false, false}, {"HEAT", false, false, false},
    };
    // One editor runs through the whole table, so each kind is a change from the one before it. Of
    // the eight kinds the first, empty one equals the initial value, which leaves seven
    // notifications.
    ProgramEditor editor;
    int kind_notifications = 0;
    QObject::connect(&editor, &ProgramEditor::step_kindChanged, [&] { ++kind_notifications; });
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.kind);
        editor.set_step_kind_key(QString::fromLatin1(c.kind));
        EXPECT_EQ(editor.is_hold(), c.hold);
        EXPECT_EQ(editor.is_marker(), c.marker);
        EXPECT_EQ(editor.is_ramp(), c.ramp);
    }
    EXPECT_EQ(kind_notifications, 7) << "the derived flags are notified with the kind";

    // Anything but the three exact unit names falls back to "min", including the empty text,
    // "Seconds" with a capital letter and the unknown "days".
    const std::pair<const char*, const char*> units[] = {
        {"", "min"}, {"seconds", "s"}, {"minutes", "min"}, {"hours", "h"}, {"Seconds", "min"}, {"days", "min"}};
    for (const auto& [unit, label] : units) {
        editor.set_step_time_unit(QString::fromLatin1(unit));
        EXPECT_EQ(editor.step_unit_label(), QString::fromLatin1(label)) << unit;
    }
}

TEST(Metrics, DerivedLengthsFollowScaleAndDesignSize) {
    Metrics m;
    EXPECT_EQ(m.canvas_width(), 1024.0f);
    EXPECT_EQ(m.canvas_height(), 800.0f);
    EXPECT_EQ(m.field_height(), 58.0f);
    EXPECT_EQ(m.unit(), 1.0f);

    int canvas = 0, scale = 0;
    QObject::connect(&m, &Metrics::canvasChanged, [&] { ++canvas; });
    QObject::connect(&m, &Metrics::scaleChanged, [&] { ++scale; });
    // Lengths are a base value times the scale: 58 * 0.5 = 29 for the field height and 1024 * 0.5
    // = 512 for the canvas width. The design size itself is not scaled.
    m.set_scale(0.5f);
    EXPECT_EQ(m.field_height(), 29.0f);
    EXPECT_EQ(m.canvas_width(), 512.0f);
    EXPECT_EQ(m.space_l(), 11.0f);
    EXPECT_EQ(m.font_xxl(), 17.0f);
    EXPECT_EQ(m.unit(), m.scale());
    EXPECT_EQ(m.design_width(), 1024.0f);
    EXPECT_EQ(m.design_height(), 800.0f);

    // The canvas is design size times scale, here 800 * 0.5 = 400 and 480 * 0.5 = 240. Its signal
    // has then fired three times: once for the scale, once for the width and once for the height.
    m.set_design_width(800.0f);
    m.set_design_height(480.0f);
    EXPECT_EQ(m.canvas_width(), 400.0f);
    EXPECT_EQ(m.canvas_height(), 240.0f);
    EXPECT_EQ(m.radius(), 5.0f);
    EXPECT_EQ(canvas, 3);
    EXPECT_EQ(scale, 1) << "a new design size leaves the scale-only lengths alone";
}

// Every text takes its size from here, so the rounding to whole pixels happens once: halves round up, and no
// scale gives a size below one pixel.
TEST(Metrics, FontSizesAreWholePixels) {
    struct Case {
        float scale;
        int xs, s, m, l, xl, xxl;
    };
    // At 0.5 the smallest font is 13 * 0.5 = 6.5 and rounds up to 7; at 0.78125 the largest is 34
    // * 0.78125 = 26.56 and becomes 27. At 0.03 the smallest would round to 0 and is raised to 1,
    // and zero, negative and NaN scales end at 1 as well.
    const Case cases[] = {
        {1.0f, 13, 15, 18, 21, 26, 34},
        {0.5f, 7, 8, 9, 11, 13, 17},
        {1.5f, 20, 23, 27, 32, 39, 51},
        {0.78125f, 10, 12, 14, 16, 20, 27},
        {0.03f, 1, 1, 1, 1, 1, 1},
        {0.0f, 1, 1, 1, 1, 1, 1},
        {-2.0f, 1, 1, 1, 1, 1, 1},
        {std::numeric_limits<float>::quiet_NaN(), 1, 1, 1, 1, 1, 1},
    };
    Metrics m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        m.set_scale(c.scale);
        EXPECT_EQ((std::vector<int>{m.font_xs(), m.font_s(), m.font_m(), m.font_l(), m.font_xl(), m.font_xxl()}),
                  (std::vector<int>{c.xs, c.s, c.m, c.l, c.xl, c.xxl}));
    }
}

TEST(AppPage, EveryPageHasOneTitle) {
    // Listed in the order of the enum values, because the loop below uses the index as the value.
    // Inserting or moving a page in AppPage means changing this table and the loop's bound with
    // it.
    const std::pair<AppPage, const char*> titles[] = {
        {AppPage::Menu, "Hauptmenü"},
        {AppPage::RunSelect, "Programm wählen"},
        {AppPage::Run, "Ablauf"},
        {AppPage::Programs, "Programme"},
        {AppPage::ProgramEdit, "Programm bearbeiten"},
        {AppPage::Protocols, "Protokolle"},
        {AppPage::ProtocolDetail, "Protokoll"},
        {AppPage::Settings, "Einstellungen"},
        {AppPage::Versions, "Version wechseln"},
        {AppPage::Wifi, "WLAN"},
    };
    for (int value = 0; value < 10; ++value) {
        EXPECT_EQ(static_cast<int>(titles[value].first), value);
        EXPECT_EQ(page_title(titles[value].first), QString::fromUtf8(titles[value].second));
        EXPECT_TRUE(is_app_page(value));
    }
    // The values just outside the range on both sides, and one far outside: the title is empty and
    // the check for a valid page fails.
    for (int value : {-1, 10, 255}) {
        EXPECT_EQ(page_title(static_cast<AppPage>(value)), QString()) << value;
        EXPECT_FALSE(is_app_page(value));
    }
}

TEST(Records, WifiSignalBars) {
    // Each pair stands on both sides of a limit: up to 32 percent is one bar, 33 to 65 two, from
    // 66 three. Even 0 percent shows one bar.
    const std::pair<int, int> cases[] = {{0, 1}, {32, 1}, {33, 2}, {65, 2}, {66, 3}, {100, 3}};
    for (const auto& [percent, bars] : cases) {
        EXPECT_EQ(wifi_signal_bars(percent), bars) << percent;
    }
}

// The QML singletons are the C++ instances: what the controller writes, the window reads, and a screen can
// write only the properties meant for it.
TEST(QmlSingletons, AreTheEnginesInstances) {
    // QCoreApplication keeps references to argc and argv, so both must live as long as the
    // application object; all of them are static for that reason. The application has to exist
    // before the engine is created.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Asking again for the same engine must give the same object, otherwise C++ would write to one
    // instance while QML reads another.
    Globals& g = Globals::of(engine);
    EXPECT_EQ(&Globals::of(engine), &g);

    QString raised;
    QObject::connect(&g.program_list(), &ProgramList::open, [&](const QString& id) { raised = id; });
    // Callbacks named like QObject's own members still reach C++ and QML alike.
    int wifi_calls = 0;
    // The handlers add 1, 10 and 100, so a total of 111 shows that each was reached once and none
    // was mistaken for another.
    QObject::connect(&g.wifi_view(), &WifiView::connect, [&] { wifi_calls += 1; });
    QObject::connect(&g.wifi_view(), &WifiView::disconnect, [&] { wifi_calls += 10; });
    QObject::connect(&g.program_list(), &ProgramList::create, [&] { wifi_calls += 100; });
    AppPage navigated = AppPage::Menu;
    QObject::connect(&g.navigation(), &Navigation::navigate, [&](AppPage page) { navigated = page; });
    g.navigation().set_status_message(QStringLiteral("Gespeichert"));

    // The properties are bindings on the singletons, evaluated when the object is created; the
    // status message is set before that. In act(), assigning to the read-only status_message
    // throws a TypeError in QML, which the catch swallows so that the value can be checked
    // afterwards.
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Orvo.Globals
        QtObject {
            property string message: Navigation.status_message
            property bool is_menu: Navigation.current_page === AppPage.Menu
            property string title: Navigation.title_of(AppPage.Versions)
            property real canvas: Metrics.canvas_width
            function act() {
                Keyboard.numeric = true;
                SettingsView.sim_speed = 42;
                ProgramList.open("abc");
                Navigation.navigate(AppPage.Protocols);
                WifiView.connect();
                WifiView.disconnect();
                ProgramList.create();
                try { Navigation.status_message = "x"; } catch (e) {}
            }
        })",
                      QUrl(QStringLiteral("qrc:/view_model_test.qml")));
    // create() returns null if the text does not compile or the import fails; the component's
    // error text then says why. The object is declared after the engine, so it is destroyed first.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("message").toString(), QStringLiteral("Gespeichert"));
    EXPECT_TRUE(object->property("is_menu").toBool());
    EXPECT_EQ(object->property("title").toString(), QStringLiteral("Version wechseln"));
    EXPECT_EQ(object->property("canvas").toDouble(), 1024.0);

    // Bindings are re-evaluated while the change signal is being emitted, so the new values can be
    // read without running an event loop.
    g.metrics().set_scale(0.5f);
    g.navigation().set_current_page(AppPage::Run);
    EXPECT_EQ(object->property("canvas").toDouble(), 512.0);
    EXPECT_FALSE(object->property("is_menu").toBool());

    // Caller and object share a thread, so act() runs before this call returns and its effects can
    // be checked at once.
    QMetaObject::invokeMethod(object.get(), "act");
    EXPECT_TRUE(g.keyboard().numeric());
    EXPECT_EQ(g.settings_view().sim_speed(), 42.0f);
    EXPECT_EQ(raised, QStringLiteral("abc"));
    EXPECT_EQ(navigated, AppPage::Protocols);
    EXPECT_EQ(wifi_calls, 111);
    EXPECT_EQ(g.navigation().status_message(), QStringLiteral("Gespeichert"));
}

}  // namespace
}  // namespace orvo_ui
