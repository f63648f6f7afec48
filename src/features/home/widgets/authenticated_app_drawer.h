#pragma once

#include "core/state/watch.h"
#include "features/home/menu/app_drawer_menus.h"
#include "features/home/navigation/selected_app_drawer_menu.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace qv {

class DrawerListTile;
class IdleCountdownWidget;

// The navigation panel of the home shell: who is signed in and the idle countdown, "Home", the
// modules the profile may view in the order of the cached rights (the one in use expanded with its
// sub-rows), and "Sign Out".
class AuthenticatedAppDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;

    explicit AuthenticatedAppDrawer(QWidget* parent = nullptr);

    // The module entries in cache order, each kept only with the view right and a main-list entry.
    static QList<UserAppDrawerMenuModel> menuEntries(const QList<UserAppDrawerMenuModel>& mainList);
    // First letters of the first and last name, upper-cased.
    static QString initials(const QString& firstName, const QString& lastName);

    QList<DrawerListTile*> rows() const;
    QString initialsText() const;
    QString fullNameText() const;
    IdleCountdownWidget* idleCountdown() const { return idle_; }
    DrawerListTile* signOutRow() const { return signOut_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    void rebuildRows();
    void addModuleRows(QVBoxLayout* list, const QString& currentKind);
    void openModule(const UserAppDrawerMenuModel& entry);
    QCoro::Task<> signOut();

    Watch<SelectedAppDrawerMenu> selected_;
    Watch<MenuList> menuList_;
    IdleCountdownWidget* idle_ = nullptr;
    QLabel* avatar_ = nullptr;
    QLabel* fullName_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* rowsHost_ = nullptr;
    DrawerListTile* signOut_ = nullptr;
};

} // namespace qv
