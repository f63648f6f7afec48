/*
 * Finds the root window for the stored widget and hands the notice to its snack-bar or dialog
 * service. If the widget has been destroyed, the application's window is used; with no window,
 * nothing is shown.
 */
#include "widgets/notices/cc_notifiers.h"

#include "core/async/spawn.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/snack_bar_service.h"

namespace qv {

void CCNotifiers::showErrorMessage(const QString& message) const {
    if (RootWindow* root = RootWindow::of(context_)) {
        root->snackBars().showSnackBar(SnackBarOptions::error(message));
    }
}

void CCNotifiers::showSuccessMessage(const QString& message) const {
    if (RootWindow* root = RootWindow::of(context_)) {
        root->snackBars().showSnackBar(SnackBarOptions::success(message));
    }
}

void CCNotifiers::alert(const QString& title, const QString& text) const {
    if (RootWindow* root = RootWindow::of(context_)) {
        // The alert is a task; spawning it lets this call return without waiting for the answer.
        spawn(root->dialogs().alert(title, text));
    }
}

} // namespace qv
