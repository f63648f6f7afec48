/*
 * Supplies the page descriptors that the modules and the home shell show, as lists in a set order
 * because some are opened by position. Store-order pages are filtered through
 * AppDrawerMenus::canView, while the client, holiday, fulfilment and equipment lists are fixed.
 * Two lists outlive the call: the main menu's, held by a kept-alive provider and changed in place
 * by its readers, and the ordering list, kept in a function-local static and handed out as const.
 */
#include "features/home/pages/pages_utility.h"

#include "core/state/provider_container.h"
#include "features/home/menu/app_drawer_menus.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/presentation/bar_code_scan_page.h"
#include "features/home/presentation/home_page.h"

#include <optional>

namespace qv {

namespace {

PageDescriptor page(const QString& kind, QVariantMap arguments = {}) {
    return PageDescriptor(kind, arguments);
}

struct RightsPage {
    QStringList anyOf; // one of these view rights suffices
    QString kind;
};

} // namespace

// The table is built once, but the rights are asked again on each call. A row that fails leaves no
// gap, so positions depend on the profile: with only the pending and returned rights the list is
// StoreOrderPending at 0 and StoreOrderReturns at 1.
QList<PageDescriptor> PagesUtility::pagesListStoreOrders() {
    static const QList<RightsPage> table{
        {{QStringLiteral("ORM_ORDER_MAIN_PAGE"), QStringLiteral("ORM_ORDERING_MAIN")},
         PageKinds::StoreOrderMain},
        {{QStringLiteral("ORM_ORDER_MANAGE_PAGE")}, PageKinds::StoreOrderManage},
        {{QStringLiteral("ORM_ORDER_PENDING_PAGE")}, PageKinds::StoreOrderPending},
        {{QStringLiteral("ORM_ORDER_SHIPPED_PAGE")}, PageKinds::StoreOrderShipped},
        {{QStringLiteral("ORM_ORDER_COMPLETED_PAGE")}, PageKinds::StoreOrderProcessed},
        {{QStringLiteral("ORM_ORDER_RETURNED_PAGE")}, PageKinds::StoreOrderReturns},
        {{QStringLiteral("ORM_ORDER_CANCELLED_PAGE")}, PageKinds::StoreOrderCancellations},
    };
    QList<PageDescriptor> pages;
    for (const RightsPage& row : table) {
        // A row adds its page once, even when the profile holds both rights of the main page.
        if (std::any_of(row.anyOf.begin(), row.anyOf.end(), AppDrawerMenus::canView)) {
            pages << page(row.kind);
        }
    }
    return pages;
}

QList<PageDescriptor> PagesUtility::pagesListManageClients() {
    return {page(PageKinds::ClientsList), page(PageKinds::ClientAddEdit)};
}

QList<PageDescriptor> PagesUtility::pagesListHoliday() {
    return {page(PageKinds::HolidayManage), page(PageKinds::HolidayAdd)};
}

QList<PageDescriptor> PagesUtility::pagesListOrderFullfillment() {
    return {page(PageKinds::OrderFulfillment)};
}

// EmLocationView and EmLocationAdd stand at 7 and 8 and again at 12 and 13. Dropping the second
// pair would shorten the list that is opened by position; indexOfKind finds only the first pair.
QList<PageDescriptor> PagesUtility::pagesListEquipmentMaintenance() {
    return {
        page(PageKinds::EquipmentMaintenance),
        page(PageKinds::EmWorkOrderMain),
        page(PageKinds::EMEquipments),
        page(PageKinds::EmPMScheduleManage),
        page(PageKinds::EMMaintenanceSchedule),
        page(PageKinds::EmEquipmentAdd),
        page(PageKinds::EmLocationManage),
        page(PageKinds::EmLocationView),
        page(PageKinds::EmLocationAdd),
        page(PageKinds::EmRoomManage),
        page(PageKinds::EmRoomEdit),
        page(PageKinds::EmRoomAddnew, {{PageKinds::kNumber, 0}}),
        page(PageKinds::EmLocationView),
        page(PageKinds::EmLocationAdd),
    };
}

int PagesUtility::indexOfKind(const QList<PageDescriptor>& pages, const QString& kind) {
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (pages[i].kind() == kind) {
            return int(i);
        }
    }
    return -1;
}

const Provider<MainMenuPages> pageListMainMenuProvider{
    "pageListMainMenuProvider",
    [](ProviderContainer&) {
        return std::make_shared<MainMenuPages>(MainMenuPages{
            {HomePage::descriptor(), BarCodeScanPage::descriptor(), page(PageKinds::TagScannerPage)}});
    },
    Lifetime::KeepAlive};

// Returns a reference into the provider's state, not a copy, so a page appended here is seen by
// the next reader.
QList<PageDescriptor>& pageListMainMenu() {
    return ProviderContainer::instance().read(pageListMainMenuProvider).pages;
}

const QList<PageDescriptor>& pagesListStoreOrdering() {
    static std::optional<QList<PageDescriptor>> pages;
    if (!pages) {
        // The extra pages go last so the store-order pages keep their tab positions. With all
        // seven rights, the new-order page lands at 7, the search at 8 and the product view at 9.
        pages = PagesUtility::pagesListStoreOrders();
        *pages << page(PageKinds::StoreOrderAddNew)
               << page(PageKinds::StoreOrderProductSearch, {{PageKinds::kShowCartMessage, false}})
               // Opened from the search's cards: shown, it keeps the drawer's "Ordering" marked.
               << page(PageKinds::StoreOrderViewProduct);
    }
    return *pages;
}

} // namespace qv
