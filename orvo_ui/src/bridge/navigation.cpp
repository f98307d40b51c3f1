// Page navigation: whether the page may change, what a page loads before it is shown, and each page's parent.

#include "orvo_ui/src/bridge/controller.hpp"

namespace orvo_ui::bridge {

// Leaving the editor is the one move that can be held back. The name is read from the view and
// passed to has_changes, so that a name just typed counts as a change.
void UiController::navigate(AppPage target) {
    Window* w = window();
    if (!w) {
        return;
    }
    if (w->navigation().current_page() == AppPage::ProgramEdit && target != AppPage::ProgramEdit) {
        const std::string typed_name = w->program_editor().program_name().toStdString();
        if (state_->editor && state_->editor->has_changes(typed_name)) {
            // The unsaved-changes dialog's answer continues the navigation.
            state_->editor->pending_page = target;
            // The target is stored before the dialog opens, so its answer finds the page to go on
            // to.
            w->program_editor().set_unsaved_dialog_open(true);
            return;
        }
        // Nothing would be lost, so the working copy is dropped before the page changes.
        state_->editor.reset();
    }
    // Cleared before the page loads its data, so an error raised while loading stays in the
    // banner.
    set_status(*w, std::string_view());
    enter_page(*w, target);
}

void UiController::enter_page(Window& window, AppPage page) {
    switch (page) {
        case AppPage::RunSelect:
        case AppPage::Programs:
            refresh_programs();
            break;
        case AppPage::Protocols:
            refresh_protocols();
            break;
        case AppPage::Settings:
            push_settings();
            break;
        case AppPage::Versions:
            // The this-> is needed, as the parameter window hides the method of that name.
            if (Window* w = this->window()) {
                push_versions_to(*w);
            }
            break;
        case AppPage::Wifi:
            // Reading the networks on entry comes with the Wi-Fi operations.
            break;
        case AppPage::Menu:
        case AppPage::Run:
        case AppPage::ProgramEdit:
        case AppPage::ProtocolDetail:
            break;
    }
    // The page changes last, and also when loading failed.
    window.navigation().set_current_page(page);
}

void UiController::navigate_back() {
    Window* w = window();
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
        default:
            parent = AppPage::Menu;
            break;
    }
    // Goes through navigate, so leaving the editor this way asks about unsaved changes too.
    navigate(parent);
}

}  // namespace orvo_ui::bridge
