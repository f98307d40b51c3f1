/*
 * Writes view-model properties by name on behalf of QML tests. A static table pairs each
 * "Global.property" key with a small function that converts a QVariant to the property's type and
 * calls the matching C++ setter; list values first pass through two templates that build records
 * by way of Qt's meta-object system. One call looks up a single key, while the reset walks the
 * whole table and feeds each function the value read from a freshly built Globals. A key therefore
 * has to work both as a lookup name and as a class name plus property name. The metrics stay
 * outside the table and are written directly.
 */
#include "orvo_ui/ui/testing/view_model_access.hpp"

#include <QHash>
#include <QMetaProperty>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "orvo_ui/ui/globals/records.hpp"

namespace orvo_ui::testing {
namespace {

// A record from one row object of a test: each property from the value of the same name, converted as the
// property's type asks; a missing value leaves the property empty (false, 0 or "").
template <class Record>
Record record_from(const QVariantMap& map) {
    // Record has to be a gadget type that can be default-constructed, because the loop finds its
    // fields through staticMetaObject and writes them into this local object.
    Record row;
    const QMetaObject& type = Record::staticMetaObject;
    // Starting at 0 also takes in properties inherited from a base gadget, since propertyCount
    // counts those too. The loop is driven by the record's properties and not by the map, so a map
    // entry whose name matches no property is ignored.
    for (int i = 0; i < type.propertyCount(); ++i) {
        const QMetaProperty property = type.property(i);
        property.writeOnGadget(&row, map.value(QString::fromLatin1(property.name())));
    }
    return row;
}

// Turns a test's array into the vector that the list setters take, one record per element and in
// the same order. A value that can't be converted to a list gives an empty vector, which clears
// the list.
template <class Record>
std::vector<Record> rows_from(const QVariant& value) {
    std::vector<Record> rows;
    for (const QVariant& row : value.toList()) {
        // An element that isn't an object becomes an empty map and still adds a row, with its
        // fields left empty, so the row count equals the array length.
        rows.push_back(record_from<Record>(row.toMap()));
    }
    return rows;
}

using Setter = std::function<void(Globals&, const QVariant&)>;

// The one list of properties that tests can write, used for both lookup and reset; a property
// without an entry here is reached by neither. To add one, use the class name of the global, a dot
// and the exact name of the Qt property, because the reset reads the default under that name. The
// setter may be called differently: "ProgramEditor.step_kind" goes to set_step_kind_key.
const QHash<QString, Setter>& setters() {
    // Built on the first call and shared from then on. Returning a reference to this one object is
    // what lets callers compare an iterator from one call with the constEnd() of another.
    static const QHash<QString, Setter> table{
        {"Navigation.current_page", [](Globals& g, const QVariant& v) { g.navigation().set_current_page(static_cast<AppPage>(v.toInt())); }},
        {"Navigation.status_message", [](Globals& g, const QVariant& v) { g.navigation().set_status_message(v.toString()); }},
        {"Keyboard.numeric", [](Globals& g, const QVariant& v) { g.keyboard().set_numeric(v.toBool()); }},
        {"SystemStatus.signal_bars", [](Globals& g, const QVariant& v) { g.system_status().set_signal_bars(v.toInt()); }},
        {"SystemStatus.connected", [](Globals& g, const QVariant& v) { g.system_status().set_connected(v.toBool()); }},
        {"SystemStatus.network_text", [](Globals& g, const QVariant& v) { g.system_status().set_network_text(v.toString()); }},
        {"SystemStatus.temperature_text", [](Globals& g, const QVariant& v) { g.system_status().set_temperature_text(v.toString()); }},
        {"SystemStatus.clock_text", [](Globals& g, const QVariant& v) { g.system_status().set_clock_text(v.toString()); }},
        {"RunView.ack_message", [](Globals& g, const QVariant& v) { g.run_view().set_ack_message(v.toString()); }},
        {"RunView.running", [](Globals& g, const QVariant& v) { g.run_view().set_running(v.toBool()); }},
        {"RunView.can_skip", [](Globals& g, const QVariant& v) { g.run_view().set_can_skip(v.toBool()); }},
        {"RunView.elapsed_text", [](Globals& g, const QVariant& v) { g.run_view().set_elapsed_text(v.toString()); }},
        {"RunView.heater_on", [](Globals& g, const QVariant& v) { g.run_view().set_heater_on(v.toBool()); }},
        {"RunView.program_name", [](Globals& g, const QVariant& v) { g.run_view().set_program_name(v.toString()); }},
        {"RunView.remaining_text", [](Globals& g, const QVariant& v) { g.run_view().set_remaining_text(v.toString()); }},
        {"RunView.waiting_ack", [](Globals& g, const QVariant& v) { g.run_view().set_waiting_ack(v.toBool()); }},
        {"RunView.state_text", [](Globals& g, const QVariant& v) { g.run_view().set_state_text(v.toString()); }},
        {"RunView.step_text", [](Globals& g, const QVariant& v) { g.run_view().set_step_text(v.toString()); }},
        {"RunView.temperature_text", [](Globals& g, const QVariant& v) { g.run_view().set_temperature_text(v.toString()); }},
        {"ProgramList.programs", [](Globals& g, const QVariant& v) { g.program_list().set_programs(rows_from<ProgramListItem>(v)); }},
        {"ProtocolView.detail_text", [](Globals& g, const QVariant& v) { g.protocol_view().set_detail_text(v.toString()); }},
        {"ProtocolView.protocols", [](Globals& g, const QVariant& v) { g.protocol_view().set_protocols(rows_from<ProtocolListItem>(v)); }},
        {"SettingsView.data_dir", [](Globals& g, const QVariant& v) { g.settings_view().set_data_dir(v.toString()); }},
        {"SettingsView.resolution_text", [](Globals& g, const QVariant& v) { g.settings_view().set_resolution_text(v.toString()); }},
        {"SettingsView.sim_speed", [](Globals& g, const QVariant& v) { g.settings_view().set_sim_speed(v.toFloat()); }},
        {"GraphData.bands", [](Globals& g, const QVariant& v) { g.graph_data().set_bands(rows_from<GraphBand>(v)); }},
        {"GraphData.cursor", [](Globals& g, const QVariant& v) { g.graph_data().set_cursor(v.toFloat()); }},
        {"GraphData.actual_path", [](Globals& g, const QVariant& v) { g.graph_data().set_actual_path(v.toString()); }},
        {"GraphData.planned_path", [](Globals& g, const QVariant& v) { g.graph_data().set_planned_path(v.toString()); }},
        {"GraphData.temp_ticks", [](Globals& g, const QVariant& v) { g.graph_data().set_temp_ticks(rows_from<GraphTick>(v)); }},
        {"GraphData.time_caption", [](Globals& g, const QVariant& v) { g.graph_data().set_time_caption(v.toString()); }},
        {"GraphData.time_ticks", [](Globals& g, const QVariant& v) { g.graph_data().set_time_ticks(rows_from<GraphTick>(v)); }},
        {"GraphData.multisampled_curves", [](Globals& g, const QVariant& v) { g.graph_data().set_multisampled_curves(v.toBool()); }},
        {"ProgramEditor.program_name", [](Globals& g, const QVariant& v) { g.program_editor().set_program_name(v.toString()); }},
        {"ProgramEditor.selected_index", [](Globals& g, const QVariant& v) { g.program_editor().set_selected_index(v.toInt()); }},
        {"ProgramEditor.selected_editable", [](Globals& g, const QVariant& v) { g.program_editor().set_selected_editable(v.toBool()); }},
        {"ProgramEditor.unsaved_dialog_open", [](Globals& g, const QVariant& v) { g.program_editor().set_unsaved_dialog_open(v.toBool()); }},
        {"ProgramEditor.step_band_summary", [](Globals& g, const QVariant& v) { g.program_editor().set_step_band_summary(v.toString()); }},
        {"ProgramEditor.step_duration", [](Globals& g, const QVariant& v) { g.program_editor().set_step_duration(v.toString()); }},
        {"ProgramEditor.step_hold", [](Globals& g, const QVariant& v) { g.program_editor().set_step_hold(v.toString()); }},
        {"ProgramEditor.step_kind", [](Globals& g, const QVariant& v) { g.program_editor().set_step_kind_key(v.toString()); }},
        {"ProgramEditor.step_note", [](Globals& g, const QVariant& v) { g.program_editor().set_step_note(v.toString()); }},
        {"ProgramEditor.step_notify", [](Globals& g, const QVariant& v) { g.program_editor().set_step_notify(v.toBool()); }},
        {"ProgramEditor.step_ramp_mode", [](Globals& g, const QVariant& v) { g.program_editor().set_step_ramp_mode(v.toString()); }},
        {"ProgramEditor.step_rate", [](Globals& g, const QVariant& v) { g.program_editor().set_step_rate(v.toString()); }},
        {"ProgramEditor.step_target", [](Globals& g, const QVariant& v) { g.program_editor().set_step_target(v.toString()); }},
        {"ProgramEditor.step_time_unit", [](Globals& g, const QVariant& v) { g.program_editor().set_step_time_unit(v.toString()); }},
        {"ProgramEditor.step_warning", [](Globals& g, const QVariant& v) { g.program_editor().set_step_warning(v.toString()); }},
        {"ProgramEditor.steps", [](Globals& g, const QVariant& v) { g.program_editor().set_steps(rows_from<StepListItem>(v)); }},
        {"ProgramEditor.total_text", [](Globals& g, const QVariant& v) { g.program_editor().set_total_text(v.toString()); }},
        {"WifiView.available", [](Globals& g, const QVariant& v) { g.wifi_view().set_available(v.toBool()); }},
        {"WifiView.busy", [](Globals& g, const QVariant& v) { g.wifi_view().set_busy(v.toBool()); }},
        {"WifiView.connection_text", [](Globals& g, const QVariant& v) { g.wifi_view().set_connection_text(v.toString()); }},
        {"WifiView.status_text", [](Globals& g, const QVariant& v) { g.wifi_view().set_status_text(v.toString()); }},
        {"WifiView.log_text", [](Globals& g, const QVariant& v) { g.wifi_view().set_log_text(v.toString()); }},
        {"WifiView.networks", [](Globals& g, const QVariant& v) { g.wifi_view().set_networks(rows_from<WifiListItem>(v)); }},
        {"WifiView.password", [](Globals& g, const QVariant& v) { g.wifi_view().set_password(v.toString()); }},
        {"WifiView.radio_enabled", [](Globals& g, const QVariant& v) { g.wifi_view().set_radio_enabled(v.toBool()); }},
        {"WifiView.selected_saved", [](Globals& g, const QVariant& v) { g.wifi_view().set_selected_saved(v.toBool()); }},
        {"WifiView.selected_secured", [](Globals& g, const QVariant& v) { g.wifi_view().set_selected_secured(v.toBool()); }},
        {"WifiView.selected_ssid", [](Globals& g, const QVariant& v) { g.wifi_view().set_selected_ssid(v.toString()); }},
        {"WifiView.selected_label", [](Globals& g, const QVariant& v) { g.wifi_view().set_selected_label(v.toString()); }},
        {"VersionView.branches", [](Globals& g, const QVariant& v) { g.version_view().set_branches(rows_from<BranchListItem>(v)); }},
        {"VersionView.busy", [](Globals& g, const QVariant& v) { g.version_view().set_busy(v.toBool()); }},
        {"VersionView.can_switch", [](Globals& g, const QVariant& v) { g.version_view().set_can_switch(v.toBool()); }},
        {"VersionView.commits", [](Globals& g, const QVariant& v) { g.version_view().set_commits(rows_from<CommitListItem>(v)); }},
        {"VersionView.configured", [](Globals& g, const QVariant& v) { g.version_view().set_configured(v.toBool()); }},
        {"VersionView.confirm_text", [](Globals& g, const QVariant& v) { g.version_view().set_confirm_text(v.toString()); }},
        {"VersionView.hint", [](Globals& g, const QVariant& v) { g.version_view().set_hint(v.toString()); }},
        {"VersionView.app_version", [](Globals& g, const QVariant& v) { g.version_view().set_app_version(v.toString()); }},
        {"VersionView.system_version", [](Globals& g, const QVariant& v) { g.version_view().set_system_version(v.toString()); }},
        {"VersionView.log_text", [](Globals& g, const QVariant& v) { g.version_view().set_log_text(v.toString()); }},
        {"VersionView.selected_branch", [](Globals& g, const QVariant& v) { g.version_view().set_selected_branch(v.toString()); }},
        {"VersionView.selected_commit", [](Globals& g, const QVariant& v) { g.version_view().set_selected_commit(v.toString()); }},
        {"VersionView.confirm_dialog_open", [](Globals& g, const QVariant& v) { g.version_view().set_confirm_dialog_open(v.toBool()); }},
        {"VersionView.target", [](Globals& g, const QVariant& v) { g.version_view().set_target(v.toString()); }},
    };
    return table;
}

}  // namespace

// Keeps only the address of globals and takes no ownership, so the Globals object has to outlive
// this one.
ViewModelTest::ViewModelTest(Globals& globals, QObject* parent) : QObject(parent), globals_(&globals) {}

// A true result means that the name was found, not that the value suited the property. For
// example, "SystemStatus.signal_bars" with "3" sets 3 through toInt(), while "abc" sets 0, and
// both return true.
bool ViewModelTest::set(const QString& name, const QVariant& value) {
    const auto setter = setters().constFind(name);
    // An unknown name leaves the view-model untouched; the warning makes a misspelt name show up
    // in the test output even if the test ignores the result.
    if (setter == setters().constEnd()) {
        qWarning("ViewModelTest.set: no property %s", qPrintable(name));
        return false;
    }
    (*setter)(*globals_, value);
    return true;
}

// Takes the defaults from a new Globals instead of repeating them here, so a default changed there
// is picked up without an edit. The live objects are kept and only their values are rewritten,
// through the same setters that the tests use.
void ViewModelTest::reset() {
    // Has to live until the end of the method, since both the loop and the metrics lines below
    // read from it.
    Globals defaults;
    for (auto it = setters().constBegin(); it != setters().constEnd(); ++it) {
        // Splits the key at its first dot: "RunView.ack_message" gives the global "RunView" here
        // and the property "ack_message" on the next line.
        const QString global = it.key().section(QLatin1Char('.'), 0, 0);
        const QByteArray property = it.key().section(QLatin1Char('.'), 1).toLatin1();
        QObject* holder = nullptr;
        // Finds the global among the direct children by its class name, which Qt reports with the
        // namespace, so "RunView" is compared as "orvo_ui::RunView". Each global named in the
        // table has to be a direct child of Globals and a class of its own with Q_OBJECT, or its
        // name would not match.
        for (QObject* child : defaults.children()) {
            if (QString::fromLatin1(child->metaObject()->className()) == QStringLiteral("orvo_ui::") + global) {
                holder = child;
            }
        }
        // Reads the default by property name, without needing the C++ type. For a list such as
        // "ProgramList.programs" the variant holds a model object, not rows, so the call below
        // passes an empty list instead and rows_from makes an empty vector of it.
        const QVariant value = holder->property(property.constData());
        // Lists are models; their default is no rows.
        it.value()(*globals_, value.canConvert<QObject*>() ? QVariant(QVariantList()) : value);
    }
    // The metrics have no entry in the table, so the loop above doesn't touch them; a new metric
    // that tests can change needs its own line here.
    globals_->metrics().set_design_width(defaults.metrics().design_width());
    globals_->metrics().set_design_height(defaults.metrics().design_height());
    globals_->metrics().set_scale(defaults.metrics().scale());
}

// The parameters are double, the number type of QML, and are narrowed to the float that the
// setters are given. The values stay in force until the next call or a reset.
void ViewModelTest::set_metrics(double design_width, double design_height, double scale) {
    globals_->metrics().set_design_width(static_cast<float>(design_width));
    globals_->metrics().set_design_height(static_cast<float>(design_height));
    globals_->metrics().set_scale(static_cast<float>(scale));
}

}  // namespace orvo_ui::testing
