/*
 * Carries the Wi-Fi page's state from C++ to QML and the user's requests back. State goes out
 * through properties with change signals and through a list model for the networks; requests come
 * in as signals that QML raises by calling them. Raising a request changes no field here: whoever
 * is connected to it has to do the work and write the outcome through the setters.
 */
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "orvo_ui/ui/globals/list_model.hpp"
#include "orvo_ui/ui/globals/records.hpp"

namespace orvo_ui {

// The Wi-Fi page: networks of the last scan, the selection, the password and the operation log.
class WifiView : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString connection_text READ connection_text NOTIFY connection_textChanged)
    Q_PROPERTY(QString status_text READ status_text NOTIFY status_textChanged)
    Q_PROPERTY(QString log_text READ log_text NOTIFY log_textChanged)
    Q_PROPERTY(orvo_ui::ListModel* networks READ networks CONSTANT)
    Q_PROPERTY(QString password READ password WRITE set_password NOTIFY passwordChanged)
    Q_PROPERTY(bool radio_enabled READ radio_enabled NOTIFY radio_enabledChanged)
    Q_PROPERTY(bool selected_saved READ selected_saved NOTIFY selected_savedChanged)
    Q_PROPERTY(bool selected_secured READ selected_secured NOTIFY selected_securedChanged)
    Q_PROPERTY(QString selected_ssid READ selected_ssid NOTIFY selected_ssidChanged)
    // The selected SSID as the page shows it (the rows' `label` of it).
    Q_PROPERTY(QString selected_label READ selected_label NOTIFY selected_labelChanged)

public:
    explicit WifiView(QObject* parent = nullptr);

    bool available() const { return available_; }
    void set_available(bool value);
    bool busy() const { return busy_; }
    void set_busy(bool value);
    QString connection_text() const { return connection_text_; }
    void set_connection_text(const QString& value);
    QString status_text() const { return status_text_; }
    void set_status_text(const QString& value);
    QString log_text() const { return log_text_; }
    void set_log_text(const QString& value);
    // The model is a member, so the pointer stays the same for the view's whole life and the
    // property can be CONSTANT. It must not be deleted or kept beyond the view. Changes of the
    // rows are reported by the model's own signals.
    ListModel* networks() { return &networks_; }
    const std::vector<WifiListItem>& networks_rows() const { return networks_.rows(); }
    // There is no networksChanged signal: set_rows compares the new rows with the old ones and
    // reports the differences through the model.
    void set_networks(std::vector<WifiListItem> rows) { networks_.set_rows(std::move(rows)); }
    QString password() const { return password_; }
    // The one setter that QML can reach as a property write; the other properties are read-only
    // there.
    void set_password(const QString& value);
    bool radio_enabled() const { return radio_enabled_; }
    void set_radio_enabled(bool value);
    bool selected_saved() const { return selected_saved_; }
    void set_selected_saved(bool value);
    bool selected_secured() const { return selected_secured_; }
    void set_selected_secured(bool value);
    QString selected_ssid() const { return selected_ssid_; }
    void set_selected_ssid(const QString& value);
    // Kept separately from selected_ssid and not derived from it, so both must be set when the
    // selection changes.
    QString selected_label() const { return selected_label_; }
    void set_selected_label(const QString& value);

signals:
    void availableChanged();
    void busyChanged();
    void connection_textChanged();
    void status_textChanged();
    void log_textChanged();
    void passwordChanged();
    void radio_enabledChanged();
    void selected_savedChanged();
    void selected_securedChanged();
    void selected_ssidChanged();
    void selected_labelChanged();

    // Callbacks raised by the screens and answered by the controller. connect and disconnect hide QObject's
    // members of those names inside this class; from outside, QObject::connect(&view, &WifiView::connect, f).
    void connect();
    void disconnect();
    void forget();
    void scan();
    // Only a request: selected_ssid keeps its value until set_selected_ssid is called.
    void select(const QString& ssid);
    // Asks for the radio to be switched, while set_radio_enabled records the state to be shown.
    void set_radio(bool on);

private:
    bool available_ = false;
    bool busy_ = false;
    QString connection_text_;
    QString status_text_;
    QString log_text_;
    RecordListModel<WifiListItem> networks_;
    QString password_;
    bool radio_enabled_ = false;
    bool selected_saved_ = false;
    bool selected_secured_ = false;
    QString selected_ssid_;
    QString selected_label_;
};

}  // namespace orvo_ui
