/*
 * Serves rows of values to views, with role Qt::UserRole + i standing for field i. The constructor
 * fixes the field names, and replace_rows is where the rows change: it overwrites what both lists
 * share, then adds or removes at the end. Rows are matched by position, so one inserted at the
 * front shows up as changes to the rows after it plus an insertion at the end.
 */
#include "orvo_ui/ui/globals/list_model.hpp"

#include <algorithm>

namespace orvo_ui {

ListModel::ListModel(const QMetaObject& record_type, QObject* parent) : QAbstractListModel(parent) {
    for (int i = 0; i < record_type.propertyCount(); ++i) {
        role_names_.append(QByteArray(record_type.property(i).name()));
    }
}

// A flat list: a valid parent is a row, and rows have no children.
int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= rows_.size()) {
        return {};
    }
    const qsizetype field = role - Qt::UserRole;
    const QVariantList& row = rows_[index.row()];
    if (field < 0 || field >= row.size()) {
        return {};
    }
    return row[field];
}

QHash<int, QByteArray> ListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (qsizetype i = 0; i < role_names_.size(); ++i) {
        names.insert(Qt::UserRole + static_cast<int>(i), role_names_[i]);
    }
    return names;
}

QVariantMap ListModel::get(int row) const {
    QVariantMap map;
    if (row < 0 || row >= rows_.size()) {
        return map;
    }
    for (qsizetype i = 0; i < role_names_.size() && i < rows_[row].size(); ++i) {
        map.insert(QString::fromLatin1(role_names_[i]), rows_[row][i]);
    }
    return map;
}

void ListModel::replace_rows(QList<QVariantList> rows) {
    const qsizetype old_count = rows_.size();
    const qsizetype new_count = rows.size();
    const qsizetype common = std::min(old_count, new_count);

    // Rows present before and after: overwrite the changed ones, reporting each run of changed rows once.
    qsizetype run_start = -1;
    // The pass at i == common compares nothing and only closes a run still open: with rows 1, 2
    // and 4 of five changed, it reports 1-2 at i = 3 and 4-4 at i = 5.
    for (qsizetype i = 0; i <= common; ++i) {
        const bool changed = i < common && rows_[i] != rows[i];
        if (changed) {
            rows_[i] = std::move(rows[i]);
            if (run_start < 0) {
                run_start = i;
            }
        } else if (run_start >= 0) {
            emit dataChanged(index(static_cast<int>(run_start)), index(static_cast<int>(i - 1)));
            run_start = -1;
        }
    }

    if (new_count > old_count) {
        // Qt needs the range announced before the rows change; growing from 3 to 5 rows announces
        // 3 to 4.
        beginInsertRows(QModelIndex(), static_cast<int>(old_count), static_cast<int>(new_count - 1));
        for (qsizetype i = old_count; i < new_count; ++i) {
            rows_.append(std::move(rows[i]));
        }
        endInsertRows();
    } else if (new_count < old_count) {
        beginRemoveRows(QModelIndex(), static_cast<int>(new_count), static_cast<int>(old_count - 1));
        rows_.resize(new_count);
        endRemoveRows();
    }
    if (new_count != old_count) {
        emit countChanged();
    }
}

}  // namespace orvo_ui
