/*
 * Holds what the status bar shows and lets QML read it but not assign it. C++ pushes values
 * through the setters and each property has its own change signal, so a new clock text does not
 * make the temperature binding run again. Unlike the page objects, it declares no request signals.
 */
#pragma once

#include <QObject>
#include <QString>


namespace orvo_ui {

// The texts and indicators of the status bar.
class SystemStatus : public QObject {
    Q_OBJECT
    Q_PROPERTY(int signal_bars READ signal_bars NOTIFY signal_barsChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    Q_PROPERTY(QString network_text READ network_text NOTIFY network_textChanged)
    Q_PROPERTY(QString temperature_text READ temperature_text NOTIFY temperature_textChanged)
    Q_PROPERTY(QString clock_text READ clock_text NOTIFY clock_textChanged)

public:
    explicit SystemStatus(QObject* parent = nullptr);

    int signal_bars() const { return signal_bars_; }
    // The count is stored as given, without limiting it to the range that wifi_signal_bars
    // returns.
    void set_signal_bars(int value);
    bool connected() const { return connected_; }
    void set_connected(bool value);
    QString network_text() const { return network_text_; }
    void set_network_text(const QString& value);
    QString temperature_text() const { return temperature_text_; }
    void set_temperature_text(const QString& value);
    QString clock_text() const { return clock_text_; }
    void set_clock_text(const QString& value);

signals:
    void signal_barsChanged();
    void connectedChanged();
    void network_textChanged();
    void temperature_textChanged();
    void clock_textChanged();

private:
    // Zero bars is the state before the first update; wifi_signal_bars itself never returns 0.
    int signal_bars_ = 0;
    bool connected_ = false;
    QString network_text_;
    QString temperature_text_;
    QString clock_text_;
};

}  // namespace orvo_ui
