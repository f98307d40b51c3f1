#pragma once

#include <QObject>
#include <QString>


namespace orvo_ui {

// What the settings page shows; the simulation speed is two-way with its slider.
class SettingsView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString data_dir READ data_dir NOTIFY data_dirChanged)
    Q_PROPERTY(QString resolution_text READ resolution_text NOTIFY resolution_textChanged)
    Q_PROPERTY(float sim_speed READ sim_speed WRITE set_sim_speed NOTIFY sim_speedChanged)

public:
    explicit SettingsView(QObject* parent = nullptr);

    QString data_dir() const { return data_dir_; }
    void set_data_dir(const QString& value);
    QString resolution_text() const { return resolution_text_; }
    void set_resolution_text(const QString& value);
    float sim_speed() const { return sim_speed_; }
    void set_sim_speed(float value);

signals:
    void data_dirChanged();
    void resolution_textChanged();
    void sim_speedChanged();

    // Callbacks raised by the screens and answered by the controller.
    void save();

private:
    QString data_dir_;
    QString resolution_text_;
    float sim_speed_ = 10.0f;
};

}  // namespace orvo_ui
