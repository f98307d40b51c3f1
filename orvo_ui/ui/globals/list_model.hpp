#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <utility>
#include <vector>

namespace orvo_ui {

// The one list model behind every list of the view-model. Its role names are the property names of its
// record gadget, in declaration order. New rows replace the old ones in place: changed rows are reported as
// changed, extra rows as inserted or removed, and equal rows as nothing at all, so a list view keeps its
// scroll position and its delegates.
class ListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    // The fields of one row by name; an empty map outside the rows.
    Q_INVOKABLE QVariantMap get(int row) const;

signals:
    void countChanged();

protected:
    ListModel(const QMetaObject& record_type, QObject* parent);
    // Each row holds one value per property of the record type, in property order.
    void replace_rows(QList<QVariantList> rows);

private:
    QList<QByteArray> role_names_;
    QList<QVariantList> rows_;
};

// The property values of a record gadget, in property order: one row of a ListModel.
template <class Record>
QVariantList record_values(const Record& record) {
    const QMetaObject& type = Record::staticMetaObject;
    QVariantList values;
    values.reserve(type.propertyCount());
    for (int i = 0; i < type.propertyCount(); ++i) {
        values.append(type.property(i).readOnGadget(&record));
    }
    return values;
}

// A list model of one record type, which keeps the typed rows for C++ readers.
template <class Record>
class RecordListModel final : public ListModel {
public:
    explicit RecordListModel(QObject* parent = nullptr) : ListModel(Record::staticMetaObject, parent) {}

    const std::vector<Record>& rows() const { return records_; }

    void set_rows(std::vector<Record> rows) {
        if (rows == records_) {
            return;
        }
        QList<QVariantList> values;
        values.reserve(static_cast<qsizetype>(rows.size()));
        for (const Record& row : rows) {
            values.append(record_values(row));
        }
        records_ = std::move(rows);
        replace_rows(std::move(values));
    }

private:
    std::vector<Record> records_;
};

}  // namespace orvo_ui
