#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "orvo_ui/ui/globals/list_model.hpp"
#include "orvo_ui/ui/globals/records.hpp"

namespace orvo_ui {

// The stored firing protocols and the text of the opened one.
class ProtocolView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString detail_text READ detail_text NOTIFY detail_textChanged)
    Q_PROPERTY(orvo_ui::ListModel* protocols READ protocols CONSTANT)

public:
    explicit ProtocolView(QObject* parent = nullptr);

    QString detail_text() const { return detail_text_; }
    void set_detail_text(const QString& value);
    ListModel* protocols() { return &protocols_; }
    const std::vector<ProtocolListItem>& protocols_rows() const { return protocols_.rows(); }
    void set_protocols(std::vector<ProtocolListItem> rows) { protocols_.set_rows(std::move(rows)); }

signals:
    void detail_textChanged();

    // Callbacks raised by the screens and answered by the controller.
    void open(const QString& id);

private:
    QString detail_text_;
    RecordListModel<ProtocolListItem> protocols_;
};

}  // namespace orvo_ui
