#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "orvo_ui/ui/globals/list_model.hpp"
#include "orvo_ui/ui/globals/records.hpp"

namespace orvo_ui {

// The stored programs, for the program list and the run selection.
class ProgramList : public QObject {
    Q_OBJECT
    Q_PROPERTY(orvo_ui::ListModel* programs READ programs CONSTANT)

public:
    explicit ProgramList(QObject* parent = nullptr);

    ListModel* programs() { return &programs_; }
    const std::vector<ProgramListItem>& programs_rows() const { return programs_.rows(); }
    void set_programs(std::vector<ProgramListItem> rows) { programs_.set_rows(std::move(rows)); }

signals:

    // Callbacks raised by the screens and answered by the controller.
    void create();
    void open(const QString& id);
    void remove(const QString& id);
    void start(const QString& id);

private:
    RecordListModel<ProgramListItem> programs_;
};

}  // namespace orvo_ui
