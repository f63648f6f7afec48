#pragma once

#include "core/state/watch.h"
#include "features/home/navigation/selected_app_drawer_menu.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace qv {

class RootWindow;
class ScaffoldResponsive;
class WsUserHub;

// The home shell, the screen of "/home": the app bar ("Toggle menu", the chat-hub status,
// "QUARVEL", "Settings"), the drawer and the selected page of pageListMainMenu(). While it exists,
// closing the window asks whether to sign out first.
class WidgetTree : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSignOutQuestion = QStringLiteral("Do you really want to sign-out?");

    explicit WidgetTree(QWidget* parent = nullptr);
    ~WidgetTree() override;

    ScaffoldResponsive* scaffold() const { return scaffold_; }
    QToolButton* menuButton() const { return menuButton_; }
    QToolButton* settingsButton() const { return settingsButton_; }

    // The close question: "Yes" reports the logout and lets the window close; "No" or no answer keeps it.
    static QCoro::Task<bool> askToSignOut(QPointer<RootWindow> root);

private:
    QWidget* buildAppBar();
    void toggleMenu();
    void openSettings();

    Watch<SelectedAppDrawerMenu> selected_;
    ScaffoldResponsive* scaffold_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    QToolButton* settingsButton_ = nullptr;
};

} // namespace qv
