#pragma once

#include "core/json/json.h"
#include "core/models/base_view_model.h"
#include "core/models/date_model.h"
#include "core/time/date_time.h"
#include "features/orders/model/r_u_k_order_session_model.h"
#include "features/orders/model/r_u_k_product_view_session.h"
#include "features/orders/model/r_u_k_store_product_model.h"
#include "features/orders/model/ruk_order_contact_person_information.h"
#include "features/orders/model/ruk_order_customer_addresscontact_information.h"
#include "features/orders/model/ruk_order_customer_information.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// A store or customer order. One JSON form serves the back end's rows, the save request and the cached
// cart, which also carries the product-search state of the user composing it. Codes are kept as the back
// end's integers; the enumerations in r_u_k_order_enum.h name them.
struct RukOrderModel : BaseViewModel {
    qint64 id = 0; // 0 until saved
    qint64 orderTypeId = 0;
    qint64 customerTypeId = 0; // RukCustomerType id; 0 for none
    qint64 stellmarkStoreId = 0;
    qint64 customerId = 0;
    qint64 shipMethodId = 0; // RukOrderShipMethodType id
    std::optional<DateTime> shipDate;
    std::optional<RukOrderCustomerInformation> customerInfo;
    QList<RukOrderCustomerAddresscontactInformation> addressAndContactInfoList;
    QList<RukOrderContactPersonInformation> contactPersonsList;
    QString deliveryDate;
    QList<DateModel> cartAllowedShipDates;
    QList<RUKStoreProductModel> products;
    std::optional<RUKProductViewSession> orderViewSession;
    QList<RUKOrderSessionModel> orderSessionList;
    QString searchKey;
    qint64 selectedCustomerTypeID = 0;
    qint64 selectedOrderProductID = 0;
    QStringList selectedInventories; // storage-area filter, "1" to "4"
    std::optional<DateTime> createdDate;
    std::optional<QString> createdBy;
    std::optional<QString> createdByID;
    std::optional<QString> createdChannel;
    qint64 orderStatus = 0;       // RukOrderStatusType id
    qint64 fulfillmentStatus = 0; // RukOrderFullFillmentStatusType id
    qint64 itemCount = 0;
    QString codeSequence;
    QString referenceNumber;
    qint64 totalRecordCount = 0; // on rows of a paged list: the query's total
    QString assignedTo;          // the assignee as the back end identifies them
    QString assignedToName;
    std::optional<DateTime> assignedDate;
    std::optional<qint64> selectedClientId;
    std::optional<bool> saveClientOnOrderCreate = false;
    qint64 priority = 0; // RukOrderPriorityType id
    std::optional<DateTime> actualShipDate;
    std::optional<qint64> actualShippedByID;
    std::optional<qint64> sourceOrderID; // for a back-order: the order it was split from
    std::optional<QString> customerName;

    // A blank order: ship and creation date now, a blank customer, everything else zero, empty or absent.
    static RukOrderModel empty();
    // Throws JsonReadError naming the first key that breaks its rule; numbers given as text always fail.
    static RukOrderModel fromJson(const ordered_json& obj);
    static QList<RukOrderModel> fromJsonList(const ordered_json& list);
    // All 40 keys, nulls written; "orderViewSession" as a string holding the selection's JSON. Throws
    // JsonReadError when an allowed ship date has no full date.
    ordered_json toJson() const;

    struct Changes {
        std::optional<BaseResult> bresp;
        std::optional<qint64> id;
        std::optional<qint64> orderTypeId;
        std::optional<qint64> customerTypeId;
        std::optional<qint64> stellmarkStoreId;
        std::optional<qint64> customerId;
        std::optional<qint64> shipMethodId;
        std::optional<DateTime> shipDate;
        std::optional<RukOrderCustomerInformation> customerInfo;
        std::optional<QList<RukOrderCustomerAddresscontactInformation>> addressAndContactInfoList;
        std::optional<QList<RukOrderContactPersonInformation>> contactPersonsList;
        std::optional<QString> deliveryDate;
        std::optional<QList<DateModel>> cartAllowedShipDates;
        std::optional<QList<RUKStoreProductModel>> products;
        std::optional<RUKProductViewSession> orderViewSession;
        std::optional<QList<RUKOrderSessionModel>> orderSessionList;
        std::optional<QString> searchKey;
        std::optional<qint64> selectedCustomerTypeID;
        std::optional<qint64> selectedOrderProductID;
        std::optional<QStringList> selectedInventories;
        std::optional<DateTime> createdDate;
        std::optional<QString> createdBy;
        std::optional<QString> createdByID;
        std::optional<QString> createdChannel;
        std::optional<qint64> orderStatus;
        std::optional<qint64> fulfillmentStatus;
        std::optional<qint64> itemCount;
        std::optional<QString> codeSequence;
        std::optional<QString> referenceNumber;
        std::optional<qint64> totalRecordCount;
        std::optional<QString> assignedTo;
        std::optional<QString> assignedToName;
        std::optional<DateTime> assignedDate;
        std::optional<qint64> selectedClientId;
        std::optional<bool> saveClientOnOrderCreate;
        std::optional<qint64> priority;
        std::optional<DateTime> actualShipDate;
        std::optional<qint64> actualShippedByID;
        std::optional<qint64> sourceOrderID;
        std::optional<QString> customerName;
    };
    // A given field replaces the old value; an optional one cannot be cleared this way.
    RukOrderModel copyWith(const Changes& changes) const;

    friend bool operator==(const RukOrderModel&, const RukOrderModel&) = default;
};

} // namespace qv
