/*
 * Holds the current page and the banner's message, each written through set_if_changed with its
 * own signal.
 */
#include "orvo_ui/ui/globals/navigation.hpp"

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

Navigation::Navigation(QObject* parent) : QObject(parent) {}

void Navigation::set_current_page(orvo_ui::pages::AppPage value) {
    set_if_changed(this, current_page_, value, &Navigation::current_pageChanged);
}

void Navigation::set_status_message(const QString& value) {
    set_if_changed(this, status_message_, value, &Navigation::status_messageChanged);
}

// Depends on the argument alone, not on the current page.
QString Navigation::title_of(AppPage page) const { return page_title(page); }

}  // namespace orvo_ui
