#pragma once

#include <QObject>
#include <QString>


namespace orvo_ui {

// Which layout the on-screen keyboard shows, and its key presses.
class Keyboard : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool numeric READ numeric WRITE set_numeric NOTIFY numericChanged)

public:
    explicit Keyboard(QObject* parent = nullptr);

    bool numeric() const { return numeric_; }
    void set_numeric(bool value);

signals:
    void numericChanged();

    // Callbacks raised by the screens and answered by the controller.
    void pressed(const QString& key);

private:
    bool numeric_ = false;
};

}  // namespace orvo_ui
