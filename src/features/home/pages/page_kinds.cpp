/*
 * Keeps one process-wide map from page kinds to factories and a fixed map from kinds to titles,
 * and makes widgets from them. A descriptor without its own factory ends up here when it is built.
 * The factory is looked up at that moment, so a later registration affects the next build and
 * leaves widgets already made as they are.
 */
#include "features/home/pages/page_kinds.h"

#include "features/home/pages/module_placeholder_page.h"

#include <QHash>

namespace qv {

namespace {

// A local static is constructed on first use, so a registration made during static initialisation
// still finds a finished map. There is no lock around it.
QHash<QString, PageDescriptor::Factory>& factories() {
    static QHash<QString, PageDescriptor::Factory> registered;
    return registered;
}

// Titles cannot be derived from the kinds: StoreOrderProcessed reads "Completed Orders". A new
// kind needs a row here, or people see its raw name.
const QHash<QString, QString>& titles() {
    static const QHash<QString, QString> names{
        {PageKinds::HomePage, QStringLiteral("Home")},
        {PageKinds::BarCodeScanPage, QStringLiteral("Barcode Scanner")},
        {PageKinds::TagScannerPage, QStringLiteral("Tag Scanner")},
        {PageKinds::MyActivityList, QStringLiteral("My Activity")},
        {PageKinds::UserProfilePage, QStringLiteral("My Profile")},
        {PageKinds::ClientsList, QStringLiteral("Client List")},
        {PageKinds::ClientAddEdit, QStringLiteral("Client")},
        {PageKinds::HolidayManage, QStringLiteral("Holiday Calendar")},
        {PageKinds::HolidayAdd, QStringLiteral("Add Holiday")},
        {PageKinds::StoreOrderMain, QStringLiteral("Ordering")},
        {PageKinds::StoreOrderManage, QStringLiteral("Manage Orders")},
        {PageKinds::StoreOrderPending, QStringLiteral("Pending Orders")},
        {PageKinds::StoreOrderShipped, QStringLiteral("Shipped Orders")},
        {PageKinds::StoreOrderProcessed, QStringLiteral("Completed Orders")},
        {PageKinds::StoreOrderReturns, QStringLiteral("Returns")},
        {PageKinds::StoreOrderCancellations, QStringLiteral("Cancellations")},
        {PageKinds::StoreOrderAddNew, QStringLiteral("New Order")},
        {PageKinds::StoreOrderProductSearch, QStringLiteral("Product Search")},
        {PageKinds::StoreOrderViewProduct, QStringLiteral("View Product")},
        {PageKinds::OrderFulfillment, QStringLiteral("Order Fullfillment")},
        {PageKinds::EquipmentMaintenance, QStringLiteral("Equipment Maintenance")},
        {PageKinds::EMEquipments, QStringLiteral("Equipments")},
        {PageKinds::EmEquipmentAdd, QStringLiteral("Add Equipment")},
        {PageKinds::EmEquipmentView, QStringLiteral("View Equipment")},
        {PageKinds::EmEquipmentEdit, QStringLiteral("Edit Equipment")},
        {PageKinds::EmLocationManage, QStringLiteral("Manage Locations")},
        {PageKinds::EmLocationView, QStringLiteral("Location")},
        {PageKinds::EmLocationAdd, QStringLiteral("Add Location")},
        {PageKinds::EmLocationEdit, QStringLiteral("Edit Location")},
        {PageKinds::EmRoomManage, QStringLiteral("Manage Rooms")},
        {PageKinds::EmRoomView, QStringLiteral("Room")},
        {PageKinds::EmRoomEdit, QStringLiteral("Edit Room")},
        {PageKinds::EmRoomAddnew, QStringLiteral("Add Room")},
        {PageKinds::EmPMScheduleManage, QStringLiteral("Preventive Maintenance")},
        {PageKinds::EmPMScheduleView, QStringLiteral("View PM Schedule")},
        {PageKinds::EmPMScheduleEdit, QStringLiteral("Edit PM Schedule")},
        {PageKinds::EmWorkOrderMain, QStringLiteral("Work Orders")},
        {PageKinds::EmWorkOrderView, QStringLiteral("View Work Order")},
        {PageKinds::EMMaintenanceSchedule, QStringLiteral("Quick Work Order")},
        {PageKinds::EmWorkOrderBatch, QStringLiteral("Generate Work Orders")},
    };
    return names;
}

} // namespace

// An empty factory is stored as well: isRegistered() then answers true, yet build() still gives
// the placeholder page.
void PageKinds::registerFactory(const QString& kind, PageDescriptor::Factory factory) {
    factories().insert(kind, std::move(factory));
}

bool PageKinds::isRegistered(const QString& kind) {
    return factories().contains(kind);
}

QStringList PageKinds::registeredKinds() {
    QStringList kinds = factories().keys();
    // QHash returns its keys in no fixed order, so sorting makes the result repeatable. The
    // comparison is case-sensitive: "EMEquipments" comes before "EmEquipmentAdd".
    kinds.sort();
    return kinds;
}

void PageKinds::unregisterForTesting(const QString& kind) {
    factories().remove(kind);
}

std::unique_ptr<QWidget> PageKinds::build(const PageDescriptor& page) {
    // A lookup with operator[] would insert an empty factory for an unknown kind and make
    // isRegistered() true for it; constFind() leaves the map unchanged.
    const auto it = factories().constFind(page.kind());
    // The second test keeps an empty function from being called, which would throw.
    if (it != factories().constEnd() && *it) {
        return (*it)(page);
    }
    return std::make_unique<ModulePlaceholderPage>(page.kind(), title(page.kind()));
}

QString PageKinds::title(const QString& kind) {
    // The second argument is the fallback, so an unknown kind comes back unchanged.
    return titles().value(kind, kind);
}

} // namespace qv
