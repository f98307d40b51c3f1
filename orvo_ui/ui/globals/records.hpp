#pragma once
// The rows of the view-model's lists: plain display values built by the controller. Each record is a gadget
// whose properties are its fields in declaration order; the list model takes its role names and values from
// them, so a field is named once, here. The records stay aggregates, so the controller builds them with
// braces or designated initialisers.

#include <QString>
#include <QtCore/qobjectdefs.h>

namespace orvo_ui {

// One row of the step list of the program edit page.
struct StepListItem {
    Q_GADGET
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(bool editable MEMBER editable)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(bool notify MEMBER notify)
    Q_PROPERTY(QString title MEMBER title)

public:
    QString detail;
    bool editable = false;
    int index = 0;
    QString kind;
    bool notify = false;
    QString title;

    bool operator==(const StepListItem&) const = default;
};

// One stored program.
struct ProgramListItem {
    Q_GADGET
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)

public:
    QString detail;
    QString id;
    QString name;

    bool operator==(const ProgramListItem&) const = default;
};

// One stored firing protocol.
struct ProtocolListItem {
    Q_GADGET
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)

public:
    QString detail;
    QString id;
    QString title;

    bool operator==(const ProtocolListItem&) const = default;
};

// One network of the last Wi-Fi scan.
struct WifiListItem {
    Q_GADGET
    Q_PROPERTY(bool active MEMBER active)
    Q_PROPERTY(int bars MEMBER bars)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool saved MEMBER saved)
    Q_PROPERTY(bool secured MEMBER secured)
    Q_PROPERTY(QString ssid MEMBER ssid)

public:
    bool active = false;
    int bars = 0;
    QString detail;
    // The SSID as the row shows it; `ssid` is the name itself, which a tap hands back.
    QString label;
    bool saved = false;
    bool secured = false;
    QString ssid;

    bool operator==(const WifiListItem&) const = default;
};

// The signal bars of a network row: 1 up to 32 %, 3 above 65 %, 2 in between.
int wifi_signal_bars(int signal_percent);

// One channel of the versions page.
struct BranchListItem {
    Q_GADGET
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString name MEMBER name)

public:
    QString detail;
    // The name as the row shows it; `name` is the branch itself, which a tap hands back.
    QString label;
    QString name;

    bool operator==(const BranchListItem&) const = default;
};

// One commit or release of the selected channel.
struct CommitListItem {
    Q_GADGET
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString subject MEMBER subject)

public:
    QString detail;
    QString id;
    QString subject;

    bool operator==(const CommitListItem&) const = default;
};

// One option of a segmented control.
struct SegmentOption {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)

public:
    QString key;
    QString label;

    bool operator==(const SegmentOption&) const = default;
};

// One tick of a graph axis; position is a fraction of the drawing box (from the top on the temperature axis,
// from the left on the time axis).
struct GraphTick {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(float position MEMBER position)

public:
    QString label;
    float position = 0.0f;

    bool operator==(const GraphTick&) const = default;
};

// One step band behind the graph curves, as fractions of the time axis.
struct GraphBand {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(float span MEMBER span)
    Q_PROPERTY(float start MEMBER start)

public:
    QString kind;
    float span = 0.0f;
    float start = 0.0f;

    bool operator==(const GraphBand&) const = default;
};

}  // namespace orvo_ui
