#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <chrono>
#include <functional>

namespace qv {

// The index into pageListMainMenu() of the page the home shell shows.
class SelectedAppDrawerMenu : public Notifier<int> {
public:
    static constexpr std::chrono::milliseconds kHold{500};

    SelectedAppDrawerMenu() = default;

    // Puts the page into the shell's list in place of the page of its kind (or appends it), selects
    // it, keeps the store-order tab index in step, and holds the loading overlay for half a second.
    // The list and the index are changed before the hold begins. A page of the kind shown replaces
    // the shown one: watchers are told even though the index stays.
    QCoro::Task<> moveToWidget(PageDescriptor page);
    // The page is the one shown, as it was asked for: a menu row for it has nothing to do.
    bool isShown(const PageDescriptor& page) const;
    // Selects the home page (index 0); the list stays as it is.
    void update();

    // How many moves are still holding the overlay (tests wait for none).
    static int movesInProgress();
};

inline const Provider<SelectedAppDrawerMenu> selectedAppDrawerMenuProvider{
    "selectedAppDrawerMenuProvider",
    [](ProviderContainer&) { return std::make_shared<SelectedAppDrawerMenu>(); }, Lifetime::KeepAlive};

// The title of the module the drawer marks and unfolds, kept with the shell rather than with one
// drawer: a page that no module lists stays with the module marked before it, and the drawer of
// every layout (each one builds its own) marks the same one. Empty on the home pages.
inline const Provider<Notifier<QString>> drawerModuleInUseProvider{
    "drawerModuleInUseProvider", [](ProviderContainer&) { return std::make_shared<Notifier<QString>>(); },
    Lifetime::KeepAlive};

// Whether the desktop layout shows the drawer as a side panel.
class SidebarVisible : public Notifier<bool> {
public:
    SidebarVisible()
        : Notifier<bool>(true) {}
    void toggle() { setState(!state()); }
};

inline const Provider<SidebarVisible> isSidebarVisibleProvider{
    "isSidebarVisibleProvider", [](ProviderContainer&) { return std::make_shared<SidebarVisible>(); },
    Lifetime::KeepAlive};

// The app's notifier, for screens that open pages.
SelectedAppDrawerMenu& selectedAppDrawerMenu();

// App-wide: the selected tab of the store-order module's bottom bar, its position in
// PagesUtility::pagesListStoreOrders(); 0 at start.
inline const Provider<Notifier<int>> selectedStoreOrderPageProvider{
    "selectedStoreOrderPageProvider", [](ProviderContainer&) { return std::make_shared<Notifier<int>>(0); },
    Lifetime::KeepAlive};
// The app's tab notifier.
Notifier<int>& selectedStoreOrderPage();

// What the drawer does to make the store-order lists load afresh when it opens a store-order page.
// The store-order module sets it; nothing happens until then.
void setStoreOrderListsInvalidator(std::function<void()> invalidate);
void invalidateStoreOrderLists();

} // namespace qv
