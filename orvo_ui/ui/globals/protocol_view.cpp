#include "orvo_ui/ui/globals/protocol_view.hpp"

namespace orvo_ui {

ProtocolView::ProtocolView(QObject* parent) : QObject(parent), protocols_(this) {}

void ProtocolView::set_detail_text(const QString& value) {
    if (detail_text_ == value) {
        return;
    }
    detail_text_ = value;
    emit detail_textChanged();
}

}  // namespace orvo_ui
