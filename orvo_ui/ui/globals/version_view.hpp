/*
 * Holds the state of the versions page and its confirm dialog, with branches and commits as row
 * models and the rest as single values. QML can only read the properties. A choice on the page
 * goes out as a signal carrying the branch name, commit hash or target key, and the display
 * follows when C++ calls the setters or replaces the rows. The selections are kept as strings
 * apart from the rows, so replacing a list does not reset the selection that referred to it.
 */
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "orvo_ui/ui/globals/list_model.hpp"
#include "orvo_ui/ui/globals/records.hpp"

namespace orvo_ui {

// The versions page and the version confirm dialog of the window.
class VersionView : public QObject {
    Q_OBJECT
    Q_PROPERTY(orvo_ui::ListModel* branches READ branches CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool can_switch READ can_switch NOTIFY can_switchChanged)
    Q_PROPERTY(orvo_ui::ListModel* commits READ commits CONSTANT)
    Q_PROPERTY(bool configured READ configured NOTIFY configuredChanged)
    Q_PROPERTY(QString confirm_text READ confirm_text NOTIFY confirm_textChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)
    Q_PROPERTY(QString app_version READ app_version NOTIFY app_versionChanged)
    Q_PROPERTY(QString system_version READ system_version NOTIFY system_versionChanged)
    Q_PROPERTY(QString log_text READ log_text NOTIFY log_textChanged)
    Q_PROPERTY(QString selected_branch READ selected_branch NOTIFY selected_branchChanged)
    Q_PROPERTY(QString selected_commit READ selected_commit NOTIFY selected_commitChanged)
    Q_PROPERTY(bool confirm_dialog_open READ confirm_dialog_open NOTIFY confirm_dialog_openChanged)
    Q_PROPERTY(QString target READ target NOTIFY targetChanged)

public:
    explicit VersionView(QObject* parent = nullptr);

    // The pointer is the same for the life of the object, which is what CONSTANT promises to QML;
    // only the rows behind it change.
    ListModel* branches() { return &branches_; }
    // Gives C++ read access to the current rows. Copy what has to outlive the next set_branches
    // call.
    const std::vector<BranchListItem>& branches_rows() const { return branches_.rows(); }
    // Replaces the whole list and leaves selected_branch_ alone, so a selected name may no longer
    // occur among the rows until set_selected_branch is called.
    void set_branches(std::vector<BranchListItem> rows) { branches_.set_rows(std::move(rows)); }
    bool busy() const { return busy_; }
    void set_busy(bool value);
    bool can_switch() const { return can_switch_; }
    void set_can_switch(bool value);
    ListModel* commits() { return &commits_; }
    const std::vector<CommitListItem>& commits_rows() const { return commits_.rows(); }
    // Like the branches, the commits are replaced as a whole, and selected_commit_ keeps its
    // value.
    void set_commits(std::vector<CommitListItem> rows) { commits_.set_rows(std::move(rows)); }
    bool configured() const { return configured_; }
    void set_configured(bool value);
    QString confirm_text() const { return confirm_text_; }
    void set_confirm_text(const QString& value);
    QString hint() const { return hint_; }
    void set_hint(const QString& value);
    QString app_version() const { return app_version_; }
    void set_app_version(const QString& value);
    QString system_version() const { return system_version_; }
    void set_system_version(const QString& value);
    QString log_text() const { return log_text_; }
    void set_log_text(const QString& value);
    QString selected_branch() const { return selected_branch_; }
    void set_selected_branch(const QString& value);
    QString selected_commit() const { return selected_commit_; }
    void set_selected_commit(const QString& value);
    bool confirm_dialog_open() const { return confirm_dialog_open_; }
    void set_confirm_dialog_open(bool value);
    QString target() const { return target_; }
    void set_target(const QString& value);

signals:
    void busyChanged();
    void can_switchChanged();
    void configuredChanged();
    void confirm_textChanged();
    void hintChanged();
    void app_versionChanged();
    void system_versionChanged();
    void log_textChanged();
    void selected_branchChanged();
    void selected_commitChanged();
    void confirm_dialog_openChanged();
    void targetChanged();

    // Callbacks raised by the screens and answered by the controller.
    void cancel_switch();
    void confirm_switch();
    void refresh();
    // Carries no arguments, so the receiver has to take the target, branch and commit from the
    // state held here or from its own.
    void request_switch();
    // Expects the name field of the row, not its label, which is the display form and may differ.
    void select_branch(const QString& name);
    // The selection is by hash and not by row number, so it keeps its meaning when the commit rows
    // are replaced.
    void select_commit(const QString& hash);
    void select_target(const QString& key);

private:
    RecordListModel<BranchListItem> branches_;
    // Shown state only: it does not hold back the request signals, which can still be raised while
    // it is true.
    bool busy_ = false;
    bool can_switch_ = false;
    RecordListModel<CommitListItem> commits_;
    bool configured_ = false;
    QString confirm_text_;
    QString hint_;
    QString app_version_;
    QString system_version_;
    QString log_text_;
    QString selected_branch_;
    QString selected_commit_;
    bool confirm_dialog_open_ = false;
    // The one text that does not start empty, so a target is selected before any setter runs.
    QString target_ = QStringLiteral("app");
};

}  // namespace orvo_ui
