#pragma once
// Cases of the screenshot tool. A case sets the view-model the way the controller would (every global starts
// at its default) and may act on the window, e.g. focus a field; the tool then renders it at each display
// size. Add cases in any .cpp file of this folder:
//
//     static const bool registered = orvo_ui::screenshots::add_case("programs_list", [](auto& g, auto&) {
//         g.navigation().set_current_page(orvo_ui::AppPage::Programs);
//     });

#include <QQuickWindow>
#include <QString>
#include <functional>
#include <vector>

#include "orvo_ui/ui/globals/globals.hpp"

namespace orvo_ui::screenshots {

using Setup = std::function<void(Globals&, QQuickWindow&)>;

struct Case {
    QString name;
    Setup setup;
};

// Registers a case (during static initialisation); returns true so that it can initialise a constant.
bool add_case(const QString& name, Setup setup);
const std::vector<Case>& cases();

// The first item below root (depth first) whose objectName is name, or nullptr.
QQuickItem* find_item(QQuickItem* root, const QString& name);

}  // namespace orvo_ui::screenshots
