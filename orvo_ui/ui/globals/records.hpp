#pragma once
// The rows of the view-model's lists: plain display values built by the controller. Each record names its
// fields in declaration order (these are the role names the list model gives to QML) and gives its values in
// the same order.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace orvo_ui {

// One row of the step list of the program edit page.
struct StepListItem {
    QString detail;
    bool editable = false;
    int index = 0;
    QString kind;
    bool notify = false;
    QString title;

    static const QList<QByteArray>& field_names();
    QVariantList values() const;
    bool operator==(const StepListItem&) const = default;
};

// One stored program.
struct ProgramListItem {
    QString detail;
    QString id;
    QString name;

    static const QList<QByteArray>& field_names();
    QVariantList values() const;
    bool operator==(const ProgramListItem&) const = default;
};

// One stored firing protocol.
struct ProtocolListItem {
    QString detail;
    QString id;
    QString title;

    static const QList<QByteArray>& field_names();
    QVariantList values() const;
    bool operator==(const ProtocolListItem&) const = default;
};

// One network of the last Wi-Fi scan.
struct WifiListItem {
    bool active = false;
    int bars = 0;
    QString detail;
    bool saved = false;
    bool secured = false;
    QString ssid;

    static const QList<QByteArray>& field_names();
    QVariantList values() const;
    bool operator==(const WifiListItem&) const = default;
};

// The signal bars of a network row: 1 up to 32 %, 3 above 65 %, 2 in between.
int wifi_signal_bars(int signal_percent);

// One channel of the versions page.
struct BranchListItem {
    QString detail;
    QString name;

    static const QList<QByteArray>& field_names();
    QVariantList values() const;
    bool operator==(const BranchListItem&) const = default;
};

// One commit or release of the selected channel.
struct CommitListItem {
    QString detail;
    QString id;
    QString subject;

    static const QList<QByteArray>& field_names();
    QVariantList values() const;
    bool operator==(const CommitListItem&) const = default;
};

// One option of a segmented control.
struct SegmentOption {
    QString key;
    QString label;

    static const QList<QByteArray>& field_names();
    QVariantList values() const;
    bool operator==(const SegmentOption&) const = default;
};

// One tick of a graph axis; position is a fraction of the drawing box (from the top on the temperature axis,
// from the left on the time axis).
struct GraphTick {
    QString label;
    float position = 0.0f;

    static const QList<QByteArray>& field_names();
    QVariantList values() const;
    bool operator==(const GraphTick&) const = default;
};

// One step band behind the graph curves, as fractions of the time axis.
struct GraphBand {
    QString kind;
    float span = 0.0f;
    float start = 0.0f;

    static const QList<QByteArray>& field_names();
    QVariantList values() const;
    bool operator==(const GraphBand&) const = default;
};

}  // namespace orvo_ui
