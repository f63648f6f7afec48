#pragma once

#include "core/state/provider.h"
#include "features/home/menu/user_app_drawer_menu_model.h"

#include <QList>
#include <QString>

namespace qv {

// The menu entries of the drawer and of the home page's cards, each looked up afresh against the
// rights cached for the signed-in profile.
class AppDrawerMenus {
public:
    AppDrawerMenus() = delete;

    // The modules the profile may view, in table order.
    static QList<UserAppDrawerMenuModel> mainAppDrawerList();
    static QList<UserAppDrawerMenuModel> getSubListManageClients();
    // Always the same five entries.
    static QList<UserAppDrawerMenuModel> subListEquipmentMainteanance();
    // One to five entries: the store-clients entry is always there.
    static QList<UserAppDrawerMenuModel> getSubListStoreOrdering();

    // Whether the signed-in profile may view the menu code (its category is its first three letters).
    static bool canView(const QString& menuCode);
};

// The main menu list as it was when first read after the last invalidation.
struct MenuList {
    QList<UserAppDrawerMenuModel> entries;
};

inline const Provider<MenuList> menuListProvider{"menuListProvider",
                                                 [](ProviderContainer&) {
                                                     return std::make_shared<MenuList>(
                                                         MenuList{AppDrawerMenus::mainAppDrawerList()});
                                                 },
                                                 Lifetime::KeepAlive};

} // namespace qv
