/*
 * Checks whether an integer is a page number and gives each page its German title.
 */
#include "orvo_ui/ui/globals/app_page.hpp"

namespace orvo_ui {

// Holds only while the enum has no gaps and Wifi stays its last key: 9 passes, 10 and -1 fail.
bool is_app_page(int value) { return value >= 0 && value <= static_cast<int>(AppPage::Wifi); }

QString page_title(AppPage page) {
    switch (page) {
        case AppPage::Menu: return QStringLiteral("Hauptmenü");
        case AppPage::RunSelect: return QStringLiteral("Programm wählen");
        case AppPage::Run: return QStringLiteral("Ablauf");
        case AppPage::Programs: return QStringLiteral("Programme");
        case AppPage::ProgramEdit: return QStringLiteral("Programm bearbeiten");
        case AppPage::Protocols: return QStringLiteral("Protokolle");
        case AppPage::ProtocolDetail: return QStringLiteral("Protokoll");
        case AppPage::Settings: return QStringLiteral("Einstellungen");
        case AppPage::Versions: return QStringLiteral("Version wechseln");
        case AppPage::Wifi: return QStringLiteral("WLAN");
    }
    // Reached by a value cast from a number outside the enum.
    return {};
}

}  // namespace orvo_ui
