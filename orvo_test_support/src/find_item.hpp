#pragma once
// Finding the items of a window as the operator sees them.

#include <QString>

QT_BEGIN_NAMESPACE
class QQuickItem;
QT_END_NAMESPACE

namespace orvo_test {

// The first visible item below root (depth first) with that objectName (any when empty) whose property
// `property` (when given) holds `value`.
QQuickItem* find_item(QQuickItem* root, const char* name, const char* property = nullptr, const QString& value = {});

}  // namespace orvo_test
