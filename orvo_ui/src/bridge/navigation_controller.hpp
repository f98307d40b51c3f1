#pragma once
// Page navigation: whether the page may change (the program editor asks first when it holds changes), what a
// page loads before it is shown, and each page's parent. Keeps no state of its own.

#include "orvo_ui/src/bridge/window.hpp"
#include "orvo_ui/ui/globals/app_page.hpp"

namespace orvo_ui::bridge {

class EditorController;
class ListsController;
class SettingsController;
class VersionsController;
class WifiController;

class NavigationController {
public:
    // Asks `editor` before the edit page is left; pages load through `lists`, `settings`, `versions` and
    // `wifi`.
    NavigationController(WeakWindow window, EditorController& editor, ListsController& lists,
                         SettingsController& settings, VersionsController& versions, WifiController& wifi);

    // Leaves the edit page only when nothing would be lost (else opens the unsaved-changes dialog, whose
    // answer continues the navigation); clears the status message and enters the page.
    void navigate(AppPage target);
    // Loads what the page shows, then shows it.
    void enter_page(Window& window, AppPage page);
    // Navigates to the current page's parent.
    void navigate_back();

private:
    WeakWindow window_;
    EditorController& editor_;
    ListsController& lists_;
    SettingsController& settings_;
    VersionsController& versions_;
    WifiController& wifi_;
};

}  // namespace orvo_ui::bridge
