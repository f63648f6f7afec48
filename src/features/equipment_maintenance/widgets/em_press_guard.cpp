/*
 * Runs a delete press from the question to the next page, reporting each outcome to the press
 * guard. The owner is checked again after each wait, because the guard belongs to it and must not
 * be touched once it is gone.
 */
#include "features/equipment_maintenance/widgets/em_press_guard.h"

#include "core/async/spawn.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/dialog_service.h"

namespace qv {

QCoro::Task<> emConfirmThenRemove(EmPressGuard& guard, QPointer<QWidget> owner, EmRemoval removal) {
    QPointer<RootWindow> root = owner ? RootWindow::of(owner) : nullptr;
    // The root window is tested first, so a press that cannot show a dialog never takes the guard.
    if (!root || !guard.tryBegin()) {
        co_return;
    }
    const bool confirmed = co_await root->dialogs().confirm(removal.title, removal.question, QStringLiteral("Delete"));
    if (!owner) {
        co_return;
    }
    if (!confirmed) {
        guard.cancel();
        co_return;
    }
    const BaseResult result = co_await removal.remove();
    if (!owner) {
        co_return;
    }
    if (result.status != 1) {
        // The message is copied into the callback, which may outlive this coroutine's result.
        guard.failed([owner, message = result.message] { CCNotifiers(owner).showErrorMessage(message); });
        co_return;
    }
    guard.succeeded();
    CCNotifiers(owner).showSuccessMessage(removal.deletedText);
    spawn(selectedAppDrawerMenu().moveToWidget(removal.next()));
}

} // namespace qv
