/*
 * Wraps two root-window services in plain calls: a confirmation that runs an action, and a delayed
 * lowering of the loader layer. Neither does anything when no root window exists.
 */
#include "widgets/notices/common_dialogs.h"

#include "core/async/spawn.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loader_layer.h"

#include <QPointer>
#include <QTimer>

namespace qv {

namespace {
// The arguments are taken by value because the coroutine goes on after confirm() has returned,
// when references to its arguments could dangle.
QCoro::Task<> confirmThenRun(QPointer<RootWindow> root, QString title, QString message,
                             std::function<void()> action, QString confirmText) {
    const bool confirmed = co_await root->dialogs().confirm(title, message, confirmText);
    if (confirmed && action) {
        action();
    }
}
} // namespace

void confirm(QWidget* context, const QString& title, const QString& message, std::function<void()> action,
             const QString& buttonConfirmText) {
    if (RootWindow* root = RootWindow::of(context)) {
        spawn(confirmThenRun(root, title, message, std::move(action), buttonConfirmText));
    }
}

void autoHideLoadingModal(QWidget* context) {
    if (RootWindow* root = RootWindow::of(context)) {
        QPointer<LoaderLayer> layer = &root->loaderLayer();
        // With the layer as context object, the timer's call is dropped if the layer is destroyed
        // first.
        QTimer::singleShot(0, layer, [layer] {
            if (layer) {
                layer->lowerLayer();
            }
        });
    }
}

} // namespace qv
