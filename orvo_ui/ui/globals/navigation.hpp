#pragma once

#include <QObject>
#include <QString>

#include "orvo_ui/ui/globals/app_page.hpp"

namespace orvo_ui {

// The page the window shows and the one-line status message of its banner.
class Navigation : public QObject {
    Q_OBJECT
    Q_PROPERTY(orvo_ui::pages::AppPage current_page READ current_page NOTIFY current_pageChanged)
    Q_PROPERTY(QString status_message READ status_message NOTIFY status_messageChanged)

public:
    explicit Navigation(QObject* parent = nullptr);

    orvo_ui::pages::AppPage current_page() const { return current_page_; }
    void set_current_page(orvo_ui::pages::AppPage value);
    QString status_message() const { return status_message_; }
    void set_status_message(const QString& value);

    // The title of the window's top row for a page (empty for a value that names no page).
    Q_INVOKABLE QString title_of(orvo_ui::pages::AppPage page) const;

signals:
    void current_pageChanged();
    void status_messageChanged();

    // Callbacks raised by the screens and answered by the controller.
    void back();
    void navigate(orvo_ui::pages::AppPage page);

private:
    orvo_ui::pages::AppPage current_page_ = AppPage::Menu;
    QString status_message_;
};

}  // namespace orvo_ui
