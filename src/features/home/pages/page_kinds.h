#pragma once

#include "features/home/pages/page_descriptor.h"

#include <QString>
#include <QStringList>

namespace qv {

// The kinds of the pages that the home shell shows, and the factories the modules register for
// them at start-up, so the menu tables can name every page without depending on the modules. A
// kind nobody registered shows an empty page with its title.
class PageKinds {
public:
    PageKinds() = delete;

    static inline const QString HomePage = QStringLiteral("HomePage");
    static inline const QString BarCodeScanPage = QStringLiteral("BarCodeScanPage");
    static inline const QString TagScannerPage = QStringLiteral("TagScannerPage");
    static inline const QString MyActivityList = QStringLiteral("MyActivityList");
    static inline const QString UserProfilePage = QStringLiteral("UserProfilePage");

    static inline const QString ClientsList = QStringLiteral("ClientsList");
    static inline const QString ClientAddEdit = QStringLiteral("ClientAddEdit");
    static inline const QString HolidayManage = QStringLiteral("HolidayManage");
    static inline const QString HolidayAdd = QStringLiteral("HolidayAdd");

    static inline const QString StoreOrderMain = QStringLiteral("StoreOrderMain");
    static inline const QString StoreOrderManage = QStringLiteral("StoreOrderManage");
    static inline const QString StoreOrderPending = QStringLiteral("StoreOrderPending");
    static inline const QString StoreOrderShipped = QStringLiteral("StoreOrderShipped");
    static inline const QString StoreOrderProcessed = QStringLiteral("StoreOrderProcessed");
    static inline const QString StoreOrderReturns = QStringLiteral("StoreOrderReturns");
    static inline const QString StoreOrderCancellations = QStringLiteral("StoreOrderCancellations");
    static inline const QString StoreOrderAddNew = QStringLiteral("StoreOrderAddNew");
    static inline const QString StoreOrderProductSearch = QStringLiteral("StoreOrderProductSearch");
    static inline const QString StoreOrderViewProduct = QStringLiteral("StoreOrderViewProduct");

    static inline const QString OrderFulfillment = QStringLiteral("OrderFulfillment");

    static inline const QString EquipmentMaintenance = QStringLiteral("EquipmentMaintenance");
    static inline const QString EMEquipments = QStringLiteral("EMEquipments");
    static inline const QString EmEquipmentAdd = QStringLiteral("EmEquipmentAdd");
    static inline const QString EmEquipmentView = QStringLiteral("EmEquipmentView");
    static inline const QString EmEquipmentEdit = QStringLiteral("EmEquipmentEdit");
    static inline const QString EmLocationManage = QStringLiteral("EmLocationManage");
    static inline const QString EmLocationView = QStringLiteral("EmLocationView");
    static inline const QString EmLocationAdd = QStringLiteral("EmLocationAdd");
    static inline const QString EmLocationEdit = QStringLiteral("EmLocationEdit");
    static inline const QString EmRoomManage = QStringLiteral("EmRoomManage");
    static inline const QString EmRoomView = QStringLiteral("EmRoomView");
    static inline const QString EmRoomEdit = QStringLiteral("EmRoomEdit");
    static inline const QString EmRoomAddnew = QStringLiteral("EmRoomAddnew");
    static inline const QString EmPMScheduleManage = QStringLiteral("EmPMScheduleManage");
    static inline const QString EmPMScheduleView = QStringLiteral("EmPMScheduleView");
    static inline const QString EmPMScheduleEdit = QStringLiteral("EmPMScheduleEdit");
    static inline const QString EmWorkOrderMain = QStringLiteral("EmWorkOrderMain");
    static inline const QString EmWorkOrderView = QStringLiteral("EmWorkOrderView");
    static inline const QString EMMaintenanceSchedule = QStringLiteral("EMMaintenanceSchedule");
    static inline const QString EmWorkOrderBatch = QStringLiteral("EmWorkOrderBatch");

    // Argument keys of the pages made by the menu tables.
    static inline const QString kReturnTo = QStringLiteral("returnTo");
    static inline const QString kShowCartMessage = QStringLiteral("showCartMessage");
    static inline const QString kNumber = QStringLiteral("number");

    // Replaces an earlier factory of the kind.
    static void registerFactory(const QString& kind, PageDescriptor::Factory factory);
    static bool isRegistered(const QString& kind);
    // Every kind a factory is registered for, sorted.
    static QStringList registeredKinds();
    static void unregisterForTesting(const QString& kind);
    // The registered factory's page, else an empty page with the kind's title.
    static std::unique_ptr<QWidget> build(const PageDescriptor& page);
    // The name a person sees for a page of the kind ("Pending Orders"); the kind itself when unknown.
    static QString title(const QString& kind);
};

} // namespace qv
