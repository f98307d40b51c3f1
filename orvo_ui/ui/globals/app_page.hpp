#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvo_ui {

// The pages of the window. QML sees only enum keys that start with an upper-case letter, so the keys are
// spelled in CamelCase (AppPage.RunSelect in QML, AppPage::RunSelect in C++); the values 0-9 are fixed.
namespace pages {
Q_NAMESPACE
QML_NAMED_ELEMENT(AppPage)

enum class AppPage : int {
    Menu = 0,
    RunSelect = 1,
    Run = 2,
    Programs = 3,
    ProgramEdit = 4,
    Protocols = 5,
    ProtocolDetail = 6,
    Settings = 7,
    Versions = 8,
    Wifi = 9,
};
Q_ENUM_NS(AppPage)
}  // namespace pages

using pages::AppPage;

// True for the ten values above; anything else (a number passed in from QML) names no page.
bool is_app_page(int value);

// The title of the window's top row for the page; empty for a value that names no page.
QString page_title(AppPage page);

}  // namespace orvo_ui
