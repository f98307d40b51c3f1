#include "orvo_ui/ui/globals/navigation.hpp"

namespace orvo_ui {

Navigation::Navigation(QObject* parent) : QObject(parent) {}

void Navigation::set_current_page(orvo_ui::pages::AppPage value) {
    if (current_page_ == value) {
        return;
    }
    current_page_ = value;
    emit current_pageChanged();
}

void Navigation::set_status_message(const QString& value) {
    if (status_message_ == value) {
        return;
    }
    status_message_ = value;
    emit status_messageChanged();
}

QString Navigation::title_of(AppPage page) const { return page_title(page); }

}  // namespace orvo_ui
