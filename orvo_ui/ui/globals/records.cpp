#include "orvo_ui/ui/globals/records.hpp"

namespace orvo_ui {

const QList<QByteArray>& StepListItem::field_names() {
    static const QList<QByteArray> names{QByteArrayLiteral("detail"), QByteArrayLiteral("editable"), QByteArrayLiteral("index"), QByteArrayLiteral("kind"), QByteArrayLiteral("notify"), QByteArrayLiteral("title")};
    return names;
}

QVariantList StepListItem::values() const { return {QVariant(detail), QVariant(editable), QVariant(index), QVariant(kind), QVariant(notify), QVariant(title)}; }

const QList<QByteArray>& ProgramListItem::field_names() {
    static const QList<QByteArray> names{QByteArrayLiteral("detail"), QByteArrayLiteral("id"), QByteArrayLiteral("name")};
    return names;
}

QVariantList ProgramListItem::values() const { return {QVariant(detail), QVariant(id), QVariant(name)}; }

const QList<QByteArray>& ProtocolListItem::field_names() {
    static const QList<QByteArray> names{QByteArrayLiteral("detail"), QByteArrayLiteral("id"), QByteArrayLiteral("title")};
    return names;
}

QVariantList ProtocolListItem::values() const { return {QVariant(detail), QVariant(id), QVariant(title)}; }

const QList<QByteArray>& WifiListItem::field_names() {
    static const QList<QByteArray> names{QByteArrayLiteral("active"), QByteArrayLiteral("bars"), QByteArrayLiteral("detail"), QByteArrayLiteral("saved"), QByteArrayLiteral("secured"), QByteArrayLiteral("ssid")};
    return names;
}

QVariantList WifiListItem::values() const { return {QVariant(active), QVariant(bars), QVariant(detail), QVariant(saved), QVariant(secured), QVariant(ssid)}; }

const QList<QByteArray>& BranchListItem::field_names() {
    static const QList<QByteArray> names{QByteArrayLiteral("detail"), QByteArrayLiteral("name")};
    return names;
}

QVariantList BranchListItem::values() const { return {QVariant(detail), QVariant(name)}; }

const QList<QByteArray>& CommitListItem::field_names() {
    static const QList<QByteArray> names{QByteArrayLiteral("detail"), QByteArrayLiteral("id"), QByteArrayLiteral("subject")};
    return names;
}

QVariantList CommitListItem::values() const { return {QVariant(detail), QVariant(id), QVariant(subject)}; }

const QList<QByteArray>& SegmentOption::field_names() {
    static const QList<QByteArray> names{QByteArrayLiteral("key"), QByteArrayLiteral("label")};
    return names;
}

QVariantList SegmentOption::values() const { return {QVariant(key), QVariant(label)}; }

const QList<QByteArray>& GraphTick::field_names() {
    static const QList<QByteArray> names{QByteArrayLiteral("label"), QByteArrayLiteral("position")};
    return names;
}

QVariantList GraphTick::values() const { return {QVariant(label), QVariant(position)}; }

const QList<QByteArray>& GraphBand::field_names() {
    static const QList<QByteArray> names{QByteArrayLiteral("kind"), QByteArrayLiteral("span"), QByteArrayLiteral("start")};
    return names;
}

QVariantList GraphBand::values() const { return {QVariant(kind), QVariant(span), QVariant(start)}; }

int wifi_signal_bars(int signal_percent) {
    if (signal_percent <= 32) {
        return 1;
    }
    return signal_percent > 65 ? 3 : 2;
}

}  // namespace orvo_ui
