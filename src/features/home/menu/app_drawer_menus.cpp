/*
 * Builds the drawer's menu entries from literal tables and keeps those that the signed-in profile
 * may see. The main list is put together from the sub-lists: these are made first, then each
 * module's own code is tested and the modules that pass take their sub-list along. No rights are
 * stored here, so a call made after the rights change gives the new result, while a list handed
 * out earlier keeps what it held.
 */
#include "features/home/menu/app_drawer_menus.h"

#include "core/utils/ccommon.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"

namespace qv {

namespace {

using Entry = UserAppDrawerMenuModel;

// Passes neither arguments nor a factory, so two menu pages of one kind compare equal in
// isSameAs(), and the widget comes from whatever PageKinds has for the kind.
PageDescriptor menuPage(const QString& kind) {
    return PageDescriptor(kind);
}
MenuIcon icon(MenuGlyph glyph) {
    return MenuIcon{glyph, Qt::white};
}

} // namespace

// The category is cut from the code itself: "CLM_CLIENT_LIST_PAGE" is looked up under "CLM". A new
// code must therefore begin with its three-letter category.
bool AppDrawerMenus::canView(const QString& menuCode) {
    return CCommon::getUserProfileMenuAccessByMenuCode(menuCode, menuCode.left(3)).hasView;
}

QList<UserAppDrawerMenuModel> AppDrawerMenus::mainAppDrawerList() {
    // Sub-lists do not decide whether their parent shows: a viewable clients module stays in the
    // drawer even when its sub-list is empty.
    const QList<Entry> clients = getSubListManageClients();
    const QList<Entry> equipment = subListEquipmentMainteanance();
    const QList<Entry> ordering = getSubListStoreOrdering();

    QList<Entry> entries;
    // The entry is an argument, so it and its page list are complete before the test runs; a
    // denied one is simply dropped.
    const auto addIfViewable = [&entries](const Entry& entry) {
        if (canView(entry.menuCode)) {
            entries << entry;
        }
    };
    addIfViewable(Entry(QStringLiteral("CLM_MANAGE_CLIENTS"), icon(MenuGlyph::people),
                        QStringLiteral("Manage Clients"), menuPage(PageKinds::ClientsList),
                        PagesUtility::pagesListManageClients(), clients));
    addIfViewable(Entry(QStringLiteral("EQM_EQUIPMENT_MAINTENANCE"), icon(MenuGlyph::wrench),
                        QStringLiteral("Equipment Maintenance"), menuPage(PageKinds::EquipmentMaintenance),
                        PagesUtility::pagesListEquipmentMaintenance(), equipment));
    addIfViewable(Entry(QStringLiteral("ORF_ORDER_FULLFILLMENT"), icon(MenuGlyph::fireTruck),
                        QStringLiteral("Order Fullfillment"), menuPage(PageKinds::OrderFulfillment),
                        PagesUtility::pagesListOrderFullfillment()));
    // Tested before the entry is made: the ordering pages are built on first use, from these rights.
    if (canView(QStringLiteral("ORM_ORDERING_MAIN"))) {
        entries << Entry(QStringLiteral("ORM_ORDERING_MAIN"), icon(MenuGlyph::shoppingBag),
                         QStringLiteral("Ordering"), menuPage(PageKinds::StoreOrderMain),
                         pagesListStoreOrdering(), ordering);
    }
    // Its code begins with "EQM", so the right is looked up in the equipment category although the
    // entry is a module of its own.
    addIfViewable(Entry(QStringLiteral("EQM_EM_HOLIDAY_MANAGE"), icon(MenuGlyph::beachUmbrella),
                        QStringLiteral("Holiday Calendar"), menuPage(PageKinds::HolidayManage),
                        PagesUtility::pagesListHoliday()));
    return entries;
}

QList<UserAppDrawerMenuModel> AppDrawerMenus::getSubListManageClients() {
    QList<Entry> entries;
    if (canView(QStringLiteral("CLM_CLIENT_LIST_PAGE"))) {
        entries << Entry(QStringLiteral("CLM_CLIENT_LIST_PAGE"), icon(MenuGlyph::peopleOutlined),
                         QStringLiteral("Client List"), menuPage(PageKinds::ClientsList));
    }
    return entries;
}

QList<UserAppDrawerMenuModel> AppDrawerMenus::subListEquipmentMainteanance() {
    // No rights are tested for these rows; mainAppDrawerList() tests only the parent's code. The
    // first row alone is given a page list, so ownsPageOfKind() is false for the other four.
    return {
        Entry(QStringLiteral("EQM_EM_LOCATION_MANAGE"), icon(MenuGlyph::mapPin),
              QStringLiteral("Manage Locations"), menuPage(PageKinds::EmLocationManage),
              PagesUtility::pagesListEquipmentMaintenance()),
        Entry(QStringLiteral("EQM_EM_ROOMS_MANAGE"), icon(MenuGlyph::roomGear),
              QStringLiteral("Manage Rooms"), menuPage(PageKinds::EmRoomManage)),
        Entry(QStringLiteral("EQM_EM_PM_MANAGE"), icon(MenuGlyph::calendarRepeat),
              QStringLiteral("Preventive Maintenance"), menuPage(PageKinds::EmPMScheduleManage)),
        Entry(QStringLiteral("EQM_EM_WORK_ORDER_GENERATE"), icon(MenuGlyph::listCheck),
              QStringLiteral("Generate Work Orders"), menuPage(PageKinds::EmWorkOrderBatch)),
        Entry(QStringLiteral("EQM_EM_EQUIPMENT_MANAGE"), icon(MenuGlyph::documentScanner),
              QStringLiteral("Equipments"), menuPage(PageKinds::EMEquipments)),
    };
}

QList<UserAppDrawerMenuModel> AppDrawerMenus::getSubListStoreOrdering() {
    struct Row {
        bool always;
        QString code;
        MenuGlyph glyph;
        QString title;
        QString kind;
    };
    // Built once, on the first call. It holds constants only; the rights are asked in the loop
    // below, so keeping it static does not freeze the result.
    static const QList<Row> table{
        {false, QStringLiteral("ORM_ORDER_MANAGE_PAGE"), MenuGlyph::clockGear,
         QStringLiteral("Manage Orders"), PageKinds::StoreOrderManage},
        {true, QStringLiteral("ORM_ORDER_MANAGE_PAGE"), MenuGlyph::clockGear,
         QStringLiteral("ManageStore Clients"), PageKinds::ClientsList},
        {false, QStringLiteral("ORM_ORDER_PENDING_PAGE"), MenuGlyph::mapPin, QStringLiteral("Pending Orders"),
         PageKinds::StoreOrderPending},
        {false, QStringLiteral("ORM_ORDER_SHIPPED_PAGE"), MenuGlyph::roomGear,
         QStringLiteral("Shipped Orders"), PageKinds::StoreOrderShipped},
        {false, QStringLiteral("ORM_ORDER_COMPLETED_PAGE"), MenuGlyph::documentScanner,
         QStringLiteral("Completed Orders"), PageKinds::StoreOrderProcessed},
    };
    QList<Entry> entries;
    for (const Row& row : table) {
        // A row marked always skips the rights test. With a right to ORM_ORDER_PENDING_PAGE alone
        // the result is "ManageStore Clients", then "Pending Orders". Two rows share
        // ORM_ORDER_MANAGE_PAGE, so a menu code does not identify one entry.
        if (row.always || canView(row.code)) {
            entries << Entry(row.code, icon(row.glyph), row.title, menuPage(row.kind));
        }
    }
    return entries;
}

} // namespace qv
