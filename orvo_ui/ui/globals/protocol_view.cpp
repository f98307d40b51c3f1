/*
 * Stores the detail text, notifying only on a real change, and hands the object to its row model.
 */
#include "orvo_ui/ui/globals/protocol_view.hpp"

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

ProtocolView::ProtocolView(QObject* parent) : QObject(parent), protocols_(this) {}

void ProtocolView::set_detail_text(const QString& value) {
    set_if_changed(this, detail_text_, value, &ProtocolView::detail_textChanged);
}

}  // namespace orvo_ui
