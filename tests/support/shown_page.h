#pragma once

#include "features/home/navigation/selected_app_drawer_menu.h"
#include "support/run_task.h"

#include <QWidget>

namespace qv::test {

// The page of type T that is on screen under root, once there is one and the shell's move to it has
// ended (the move's overlay holds the keyboard until then); nullptr when none shows in the wait.
template <typename T> T* shownPage(const QWidget& root) {
    T* found = nullptr;
    waitUntil([&] {
        found = nullptr;
        for (T* page : root.findChildren<T*>()) {
            if (page->isVisible()) {
                found = page;
            }
        }
        return found != nullptr && SelectedAppDrawerMenu::movesInProgress() == 0;
    });
    return found;
}

} // namespace qv::test
