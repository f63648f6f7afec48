#pragma once

#include "core/state/provider.h"
#include "features/home/pages/page_descriptor.h"

#include <QList>

namespace qv {

// The page lists of the modules. Each call makes new descriptors in a new list and, where rights
// decide, reflects the rights cached at that moment.
class PagesUtility {
public:
    PagesUtility() = delete;

    // The store-order pages the profile may view; a page's position is its store-order tab index.
    static QList<PageDescriptor> pagesListStoreOrders();
    static QList<PageDescriptor> pagesListManageClients();
    static QList<PageDescriptor> pagesListHoliday();
    static QList<PageDescriptor> pagesListOrderFullfillment();
    // Always 14 pages in a fixed order: the equipment-maintenance bottom bar opens them by position.
    static QList<PageDescriptor> pagesListEquipmentMaintenance();

    // The position of the first page of the kind, -1 when there is none.
    static int indexOfKind(const QList<PageDescriptor>& pages, const QString& kind);
};

// The home shell's page list, for the whole run: created with [home page, barcode scan page, tag
// scanner page]; it only grows and holds at most one page of a kind.
struct MainMenuPages {
    QList<PageDescriptor> pages;
};
extern const Provider<MainMenuPages> pageListMainMenuProvider;
// The app's page list.
QList<PageDescriptor>& pageListMainMenu();

// The pages of the "Ordering" entry: the store-order pages followed by the new-order, product
// search and product view pages. Built once, from the rights of whoever is signed in when it is first read.
const QList<PageDescriptor>& pagesListStoreOrdering();

} // namespace qv
