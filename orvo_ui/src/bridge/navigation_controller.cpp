/*
 * Moves the window from page to page and has the controller that owns a page's data load it first.
 * A request passes through navigate, which may stop at the unsaved-changes dialog, then through
 * enter_page, which loads and switches; navigate_back just picks the parent page and joins the
 * same path. The editor's state is shared with the editor controller: navigate reads it, notes the
 * pending page in it and clears it when the editor is left without changes.
 */
#include "orvo_ui/src/bridge/navigation_controller.hpp"

#include <string>

#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/editor_controller.hpp"
#include "orvo_ui/src/bridge/lists_controller.hpp"
#include "orvo_ui/src/bridge/settings_controller.hpp"
#include "orvo_ui/src/bridge/versions_controller.hpp"
#include "orvo_ui/src/bridge/wifi_controller.hpp"

namespace orvo_ui::bridge {

// The controllers are kept as references and not owned, so they must live as long as this object
// is used.
NavigationController::NavigationController(WeakWindow window, EditorController& editor, ListsController& lists,
                                           SettingsController& settings, VersionsController& versions,
                                           WifiController& wifi)
    : window_(std::move(window)), editor_(editor), lists_(lists), settings_(settings), versions_(versions), wifi_(wifi) {}

void NavigationController::navigate(AppPage target) {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    if (w->navigation().current_page() == AppPage::ProgramEdit && target != AppPage::ProgramEdit) {
        const std::string typed_name = w->program_editor().program_name().toStdString();
        // A reference and not a copy: the pending page and the reset below must reach the editor
        // controller's own state.
        std::optional<EditorState>& editor = editor_.state();
        if (editor && editor->has_changes(typed_name)) {
            // The unsaved-changes dialog's answer continues the navigation.
            editor->pending_page = target;
            w->program_editor().set_unsaved_dialog_open(true);
            return;
        }
        editor.reset();
    }
    // Must come before enter_page, whose loading may put an error in the banner; clearing it
    // afterwards would hide that.
    UiController::set_status(*w, std::string_view());
    enter_page(*w, target);
}

// Performs no check for unsaved changes; that is done in navigate.
void NavigationController::enter_page(Window& window, AppPage page) {
    switch (page) {
        case AppPage::RunSelect:
        case AppPage::Programs:
            lists_.refresh_programs();
            break;
        case AppPage::Protocols:
            lists_.refresh_protocols();
            break;
        case AppPage::Settings:
            settings_.push_settings();
            break;
        case AppPage::Versions:
            if (Window* w = window_.lock()) {
                versions_.push_versions_to(*w);
            }
            break;
        case AppPage::Wifi:
            // The page opens with the networks nmcli knows; a fresh scan is the operator's choice. While
            // another Wi-Fi operation runs this starts nothing, and the page shows that one's text.
            wifi_.scan_wifi(false);
            break;
        case AppPage::Menu:
        case AppPage::Run:
        case AppPage::ProgramEdit:
        case AppPage::ProtocolDetail:
            break;
    }
    // Set after the loading above, so the page appears with its new data, or with the old rows if
    // a listing failed.
    window.navigation().set_current_page(page);
}

void NavigationController::navigate_back() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    AppPage parent = AppPage::Menu;
    switch (w->navigation().current_page()) {
        case AppPage::ProgramEdit:
            parent = AppPage::Programs;
            break;
        case AppPage::ProtocolDetail:
            parent = AppPage::Protocols;
            break;
        case AppPage::Versions:
        case AppPage::Wifi:
            parent = AppPage::Settings;
            break;
        // The remaining pages hang directly under the menu, and the menu is its own parent.
        default:
            parent = AppPage::Menu;
            break;
    }
    navigate(parent);
}

}  // namespace orvo_ui::bridge
