/*
 * Searches an item tree recursively, testing a parent before its children.
 */
#include "orvo_test_support/src/find_item.hpp"

#include <QQuickItem>

namespace orvo_test {

QQuickItem* find_item(QQuickItem* root, const char* name, const char* property, const QString& value) {
    // An invisible item prunes its whole subtree. The null check also lets callers pass on a
    // failed lookup.
    if (root == nullptr || !root->isVisible()) {
        return nullptr;
    }
    // A property the item lacks reads as an empty string, so it matches an empty value.
    if ((*name == 0 || root->objectName() == QLatin1String(name)) &&
        (property == nullptr || root->property(property).toString() == value)) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = find_item(child, name, property, value)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace orvo_test
