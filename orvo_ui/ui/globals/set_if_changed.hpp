#pragma once
// The one setter of the view-model's properties: a global notifies only when a value really changes, so that
// a screen's bindings and handlers run once per change and never for the controller rewriting what is shown.

#include <QtCore/qobjectdefs.h>
#include <cmath>
#include <type_traits>

namespace orvo_ui {

// Whether next shows the same as current. Numbers compare in the member's own type: a float property compares
// the float it stores, never the double a caller or QML handed in. NaN equals no number, itself included, yet
// writing NaN over NaN changes nothing that can be seen, so two NaNs are the same value here.
template <class T>
bool same_value(const T& current, const T& next) {
    if constexpr (std::is_floating_point_v<T>) {
        return current == next || (std::isnan(current) && std::isnan(next));
    } else {
        return current == next;
    }
}

// Stores value in member and raises object's changed signal, unless the value is the same; true when it
// stored. The value is converted to the member's type before the comparison.
template <class Object, class T>
bool set_if_changed(Object* object, T& member, const std::type_identity_t<T>& value, void (Object::*changed)()) {
    if (same_value(member, value)) {
        return false;
    }
    member = value;
    emit(object->*changed)();
    return true;
}

}  // namespace orvo_ui
