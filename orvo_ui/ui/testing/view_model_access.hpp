#pragma once

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "orvo_ui/ui/globals/globals.hpp"

namespace orvo_ui::testing {

// Lets QML tests play the controller: they write the view-model's controller-owned properties, which have no
// QML setter. Only the test runner and tools link this module.
class ViewModelTest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ViewModelTest(Globals& globals, QObject* parent = nullptr);

    static ViewModelTest* create(QQmlEngine* qml, QJSEngine*) { return new ViewModelTest(Globals::of(*qml)); }

    // Writes "Global.property" through its C++ setter, as the controller would; a list takes an array of
    // row objects with the record's field names. False (and a warning) for an unknown name.
    Q_INVOKABLE bool set(const QString& name, const QVariant& value);
    // Puts every global back to its default.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void set_metrics(double design_width, double design_height, double scale);

private:
    Globals* globals_;
};

}  // namespace orvo_ui::testing
