#pragma once

#include "widgets/navigation/route_names.h"
#include "widgets/notices/loading_overlay_service.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace qv {

class RootWindow;

// What the sign-in screens do with the root window: the busy overlay, the notices and the moves
// between pages. Holds the window, not the screen, so it can finish a move after the screen is gone.
class SignInNavigation {
public:
    // The system settings page, opened by name so these screens need not depend on it.
    static inline const QString kSystemSettingsRoute = routes::systemSettings;

    explicit SignInNavigation(const QWidget* context);

    // The loading overlay: the sign-in attempts ask for the dark mask, the other waits keep it clear.
    void showBusy(const QString& text, LoadingOverlayService::Mask mask) const;
    void hideBusy() const;
    // "/home" as the only page, then "Welcome!".
    void openHomeAlone() const;
    // The named page in place of the current one.
    void replaceWith(const QString& route) const;
    // A page on top of the current one; the navigator takes it.
    void push(std::unique_ptr<QWidget> page, const QString& name) const;
    void pushNamed(const QString& name) const;
    void pop() const;
    void showError(const QString& message) const;
    void alert(const QString& title, const QString& text) const;

private:
    QPointer<RootWindow> root_;
};

} // namespace qv
