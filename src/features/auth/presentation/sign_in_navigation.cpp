/*
 * Passes the sign-in screens' requests on to the root window, which is looked up once from the
 * widget given at construction. The window is held in a QPointer that turns null when it is
 * destroyed, so the overlay and navigator calls are skipped from then on. Notices go through a
 * CCNotifiers made for the single call.
 */
#include "features/auth/presentation/sign_in_navigation.h"

#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/loading_overlay_service.h"

namespace qv {

SignInNavigation::SignInNavigation(const QWidget* context)
    : root_(RootWindow::of(context)) {}

void SignInNavigation::showBusy(const QString& text, LoadingOverlayService::Mask mask) const {
    if (root_) {
        root_->loading().show(text, mask);
    }
}

void SignInNavigation::hideBusy() const {
    if (root_) {
        root_->loading().dismiss();
    }
}

// With the window gone neither the move nor the greeting happens.
void SignInNavigation::openHomeAlone() const {
    if (!root_) {
        return;
    }
    root_->navigator().pushNamedAndRemoveAll(routes::home);
    CCNotifiers(root_).showSuccessMessage(QStringLiteral("Welcome!"));
}

void SignInNavigation::replaceWith(const QString& route) const {
    if (root_) {
        root_->navigator().pushReplacementNamed(route);
    }
}

void SignInNavigation::push(std::unique_ptr<QWidget> page, const QString& name) const {
    if (root_) {
        // release() hands the raw pointer to the navigator. When there is no window the unique_ptr
        // still owns the page and deletes it.
        root_->navigator().push(page.release(), name);
    }
}

void SignInNavigation::pushNamed(const QString& name) const {
    // A name missing from the route table is ignored, so a screen can ask for a page that is not
    // registered. replaceWith makes no such check.
    if (root_ && root_->routes().contains(name)) {
        root_->navigator().pushNamed(name);
    }
}

void SignInNavigation::pop() const {
    if (root_) {
        root_->navigator().pop();
    }
}

void SignInNavigation::showError(const QString& message) const {
    CCNotifiers(root_).showErrorMessage(message);
}

void SignInNavigation::alert(const QString& title, const QString& text) const {
    CCNotifiers(root_).alert(title, text);
}

} // namespace qv
