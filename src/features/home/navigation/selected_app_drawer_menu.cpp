/*
 * Moves the home shell between pages by changing the shared page list and the selected index. The
 * list is changed before the index, so whoever reacts to the index finds the page in place. The
 * free functions reach the notifiers through the app's container.
 */
#include "features/home/navigation/selected_app_drawer_menu.h"

#include "core/state/provider_container.h"
#include "core/time/sleep_for.h"
#include "features/home/pages/pages_utility.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/loading_overlay_service.h"

#include <QPointer>

namespace qv {

namespace {
// Static rather than a member, so a move can still count itself out after its notifier is gone.
int& movesHolding() {
    static int count = 0;
    return count;
}

std::function<void()>& storeOrderListsInvalidator() {
    static std::function<void()> invalidate;
    return invalidate;
}
} // namespace

QCoro::Task<> SelectedAppDrawerMenu::moveToWidget(PageDescriptor page) {
    const QList<PageDescriptor> storeOrderPages = PagesUtility::pagesListStoreOrders();
    // Becomes null if the window is destroyed during the hold, and the dismissal is then skipped.
    QPointer<RootWindow> root = RootWindow::instance();
    if (root) {
        root->loading().show(QStringLiteral("loading"), LoadingOverlayService::Mask::black);
    }
    QList<PageDescriptor>& pages = pageListMainMenu();
    // Both lookups need the kind, so they come before the page is moved from.
    const int found = PagesUtility::indexOfKind(pages, page.kind());
    const int storeOrderTab = PagesUtility::indexOfKind(storeOrderPages, page.kind());
    if (storeOrderTab >= 0) {
        selectedStoreOrderPage().setState(storeOrderTab);
    }
    int index = found;
    if (found < 0) {
        // With three pages and no match the new page gets index 3; a match at 1 keeps the list at
        // three.
        pages << std::move(page);
        index = int(pages.size()) - 1;
    } else {
        pages[found] = std::move(page);
    }
    // The notifier may go with its container during the hold; nothing touches it afterwards.
    if (index == state()) {
        // The shown page was replaced by a new one of its kind: the shell builds that one.
        emit changed();
    } else {
        setState(index);
    }
    ++movesHolding();
    co_await sleepFor(kHold);
    --movesHolding();
    if (root) {
        root->loading().dismiss();
    }
}

bool SelectedAppDrawerMenu::isShown(const PageDescriptor& page) const {
    const QList<PageDescriptor>& pages = pageListMainMenu();
    const int found = PagesUtility::indexOfKind(pages, page.kind());
    // The found test must come first, as it guards the indexing. A page with its own factory never
    // counts as shown.
    return found >= 0 && found == state() && pages[found].isSameAs(page);
}

void SelectedAppDrawerMenu::update() {
    setState(0);
}

int SelectedAppDrawerMenu::movesInProgress() {
    return movesHolding();
}

SelectedAppDrawerMenu& selectedAppDrawerMenu() {
    return ProviderContainer::instance().read(selectedAppDrawerMenuProvider);
}

Notifier<int>& selectedStoreOrderPage() {
    return ProviderContainer::instance().read(selectedStoreOrderPageProvider);
}

void setStoreOrderListsInvalidator(std::function<void()> invalidate) {
    storeOrderListsInvalidator() = std::move(invalidate);
}

void invalidateStoreOrderLists() {
    // Calling an empty std::function throws, so an unset one is skipped.
    if (storeOrderListsInvalidator()) {
        storeOrderListsInvalidator()();
    }
}

} // namespace qv
