/*
 * Implements the setters of the versions page, each comparing, storing and signalling through
 * set_if_changed. The two row lists do not pass through here. No setter touches a second value, so
 * a caller that changes the branch, for example, must also update the commit, the hint and the
 * switch flag where they depend on it.
 */
#include "orvo_ui/ui/globals/version_view.hpp"

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

// Both models receive this object at construction, which they only store at this point, since the
// remaining members are not yet initialised.
VersionView::VersionView(QObject* parent) : QObject(parent), branches_(this), commits_(this) {}

void VersionView::set_busy(bool value) {
    set_if_changed(this, busy_, value, &VersionView::busyChanged);
}

void VersionView::set_can_switch(bool value) {
    set_if_changed(this, can_switch_, value, &VersionView::can_switchChanged);
}

void VersionView::set_configured(bool value) {
    set_if_changed(this, configured_, value, &VersionView::configuredChanged);
}

void VersionView::set_confirm_text(const QString& value) {
    set_if_changed(this, confirm_text_, value, &VersionView::confirm_textChanged);
}

void VersionView::set_hint(const QString& value) {
    set_if_changed(this, hint_, value, &VersionView::hintChanged);
}

void VersionView::set_app_version(const QString& value) {
    set_if_changed(this, app_version_, value, &VersionView::app_versionChanged);
}

void VersionView::set_system_version(const QString& value) {
    set_if_changed(this, system_version_, value, &VersionView::system_versionChanged);
}

void VersionView::set_log_text(const QString& value) {
    set_if_changed(this, log_text_, value, &VersionView::log_textChanged);
}

void VersionView::set_selected_branch(const QString& value) {
    set_if_changed(this, selected_branch_, value, &VersionView::selected_branchChanged);
}

void VersionView::set_selected_commit(const QString& value) {
    set_if_changed(this, selected_commit_, value, &VersionView::selected_commitChanged);
}

// Only sets the flag. Fill confirm_text before opening, or a handler of this signal may read the
// previous text.
void VersionView::set_confirm_dialog_open(bool value) {
    set_if_changed(this, confirm_dialog_open_, value, &VersionView::confirm_dialog_openChanged);
}

// The member starts as "app", so a first call with "app" raises no signal, while any other key
// does.
void VersionView::set_target(const QString& value) {
    set_if_changed(this, target_, value, &VersionView::targetChanged);
}

}  // namespace orvo_ui
