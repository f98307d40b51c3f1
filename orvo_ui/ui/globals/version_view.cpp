#include "orvo_ui/ui/globals/version_view.hpp"

namespace orvo_ui {

VersionView::VersionView(QObject* parent) : QObject(parent), branches_(this), commits_(this) {}

void VersionView::set_busy(bool value) {
    if (busy_ == value) {
        return;
    }
    busy_ = value;
    emit busyChanged();
}

void VersionView::set_can_switch(bool value) {
    if (can_switch_ == value) {
        return;
    }
    can_switch_ = value;
    emit can_switchChanged();
}

void VersionView::set_configured(bool value) {
    if (configured_ == value) {
        return;
    }
    configured_ = value;
    emit configuredChanged();
}

void VersionView::set_confirm_text(const QString& value) {
    if (confirm_text_ == value) {
        return;
    }
    confirm_text_ = value;
    emit confirm_textChanged();
}

void VersionView::set_hint(const QString& value) {
    if (hint_ == value) {
        return;
    }
    hint_ = value;
    emit hintChanged();
}

void VersionView::set_app_version(const QString& value) {
    if (app_version_ == value) {
        return;
    }
    app_version_ = value;
    emit app_versionChanged();
}

void VersionView::set_system_version(const QString& value) {
    if (system_version_ == value) {
        return;
    }
    system_version_ = value;
    emit system_versionChanged();
}

void VersionView::set_log_text(const QString& value) {
    if (log_text_ == value) {
        return;
    }
    log_text_ = value;
    emit log_textChanged();
}

void VersionView::set_selected_branch(const QString& value) {
    if (selected_branch_ == value) {
        return;
    }
    selected_branch_ = value;
    emit selected_branchChanged();
}

void VersionView::set_selected_commit(const QString& value) {
    if (selected_commit_ == value) {
        return;
    }
    selected_commit_ = value;
    emit selected_commitChanged();
}

void VersionView::set_confirm_dialog_open(bool value) {
    if (confirm_dialog_open_ == value) {
        return;
    }
    confirm_dialog_open_ = value;
    emit confirm_dialog_openChanged();
}

void VersionView::set_target(const QString& value) {
    if (target_ == value) {
        return;
    }
    target_ = value;
    emit targetChanged();
}

}  // namespace orvo_ui
