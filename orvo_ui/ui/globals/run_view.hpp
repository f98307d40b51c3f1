/*
 * Mirrors the state of a firing run for QML and carries the operator's requests out as signals. No
 * property here has a WRITE function, so data flows one way: C++ calls a setter, the notify signal
 * fires if the value changed, and bindings read the getter again. A request such as skip alters
 * nothing in this object; the page changes only when the setters are called afterwards.
 */
#pragma once

#include <QObject>
#include <QString>


namespace orvo_ui {

// The state of the current firing run as the run page shows it.
class RunView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ack_message READ ack_message NOTIFY ack_messageChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool can_skip READ can_skip NOTIFY can_skipChanged)
    Q_PROPERTY(QString elapsed_text READ elapsed_text NOTIFY elapsed_textChanged)
    Q_PROPERTY(bool heater_on READ heater_on NOTIFY heater_onChanged)
    Q_PROPERTY(QString program_name READ program_name NOTIFY program_nameChanged)
    Q_PROPERTY(QString remaining_text READ remaining_text NOTIFY remaining_textChanged)
    Q_PROPERTY(bool waiting_ack READ waiting_ack NOTIFY waiting_ackChanged)
    Q_PROPERTY(QString state_text READ state_text NOTIFY state_textChanged)
    Q_PROPERTY(QString step_text READ step_text NOTIFY step_textChanged)
    Q_PROPERTY(QString temperature_text READ temperature_text NOTIFY temperature_textChanged)

public:
    explicit RunView(QObject* parent = nullptr);

    QString ack_message() const { return ack_message_; }
    void set_ack_message(const QString& value);
    bool running() const { return running_; }
    void set_running(bool value);
    bool can_skip() const { return can_skip_; }
    // The flag is only shown state. Nothing in this class ties it to the skip signal, which can
    // still be raised while the flag is false.
    void set_can_skip(bool value);
    QString elapsed_text() const { return elapsed_text_; }
    // Times and temperature arrive as finished text, so units and rounding are settled before the
    // call, and a value that formats to the same text causes no update.
    void set_elapsed_text(const QString& value);
    bool heater_on() const { return heater_on_; }
    void set_heater_on(bool value);
    QString program_name() const { return program_name_; }
    void set_program_name(const QString& value);
    QString remaining_text() const { return remaining_text_; }
    void set_remaining_text(const QString& value);
    bool waiting_ack() const { return waiting_ack_; }
    void set_waiting_ack(bool value);
    QString state_text() const { return state_text_; }
    void set_state_text(const QString& value);
    QString step_text() const { return step_text_; }
    void set_step_text(const QString& value);
    QString temperature_text() const { return temperature_text_; }
    void set_temperature_text(const QString& value);

signals:
    void ack_messageChanged();
    void runningChanged();
    void can_skipChanged();
    void elapsed_textChanged();
    void heater_onChanged();
    void program_nameChanged();
    void remaining_textChanged();
    void waiting_ackChanged();
    void state_textChanged();
    void step_textChanged();
    void temperature_textChanged();

    // Callbacks raised by the screens and answered by the controller.
    void abort();
    // Does not clear waiting_ack_ or ack_message_; both stay as they are until their setters are
    // called.
    void confirm_ack();
    void finish();
    void skip();

private:
    QString ack_message_;
    // All flags start false and all texts empty, so bindings evaluated before the first update
    // show an idle page rather than undefined values.
    bool running_ = false;
    bool can_skip_ = false;
    QString elapsed_text_;
    bool heater_on_ = false;
    QString program_name_;
    QString remaining_text_;
    bool waiting_ack_ = false;
    QString state_text_;
    QString step_text_;
    QString temperature_text_;
};

}  // namespace orvo_ui
