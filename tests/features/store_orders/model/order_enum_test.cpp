/*
 * Pins the ids, labels and text names of the order enumerations. Small templates read any of these
 * types through the members they share, and plain wrapper functions turn the separate lookups into
 * one function type that a table can hold. The first test covers lookup by id, including unknown
 * ids; the second covers the order and content of the value lists. A changed id would alter how
 * stored numbers are read, so the lists are spelled out in full.
 */
#include "features/orders/model/r_u_k_order_enum.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Reduces a value to two strings, so results from different enumeration types fit in one table.
struct Looked {
    QString text;
    QString label;
};

// The text is the type and member name, as in "RukOrderStatusType.shipped"; the label is the
// wording for display, as in "Order Shipped".
template <typename E> Looked shown(E value) { return {value.toString(), value.label()}; }

// Keeps the order of values(), so a comparison catches a moved entry as well as a wrong id.
template <typename E> QList<qint64> idsOf() {
    QList<qint64> ids;
    for (const E value : E::values()) {
        ids.append(value.id());
    }
    return ids;
}

template <typename E> QStringList labelsOf() {
    QStringList labels;
    for (const E value : E::values()) {
        labels.append(value.label());
    }
    return labels;
}

// The lookup is spelled fromId on some types and fromID on others; these wrappers hide that and
// give the table one signature.
Looked status(qint64 id) { return shown(RukOrderStatusType::fromId(id)); }
Looked fulfillment(qint64 id) { return shown(RukOrderFullFillmentStatusType::fromID(id)); }
Looked session(qint64 id) { return shown(RukOrderFullFillmentSessionType::fromID(id)); }
Looked shipMethod(qint64 id) { return shown(RukOrderShipMethodType::fromID(id)); }
Looked priority(qint64 id) { return shown(RukOrderPriorityType::fromId(id)); }

} // namespace

TEST(OrderEnumerations, LookupsGiveTheMatchOrTheirFallback) {
    // An unknown id never fails but gives the type's fallback: status 99 and -1 both become draft.
    // The session type has ids 1 to 3 and falls back to statusChange, so 0 and 4 both land there,
    // while 3 is still a real match for comments.
    const struct {
        Looked (*lookup)(qint64);
        qint64 id;
        const char* text;
        const char* label;
    } cases[] = {
        {status, 5, "RukOrderStatusType.shipped", "Order Shipped"},
        {status, 99, "RukOrderStatusType.draft", "Draft"},
        {status, -1, "RukOrderStatusType.draft", "Draft"},
        {fulfillment, 4, "RukOrderFullFillmentStatusType.forshipping", "Submitted For Shipping"},
        {fulfillment, 9, "RukOrderFullFillmentStatusType.initial", "New"},
        {session, 1, "RukOrderFullFillmentSessionType.orderCreated", "Order Created"},
        {session, 3, "RukOrderFullFillmentSessionType.comments", "Comment"},
        {session, 4, "RukOrderFullFillmentSessionType.statusChange", "Status Change"},
        {session, 0, "RukOrderFullFillmentSessionType.statusChange", "Status Change"},
        {shipMethod, 5, "RukOrderShipMethodType.pickup", "Pick-up"},
        {shipMethod, -2, "RukOrderShipMethodType.notassigned", "Not Assigned"},
        {shipMethod, 7, "RukOrderShipMethodType.notassigned", "Not Assigned"},
        {priority, 3, "RukOrderPriorityType.urgent", "Urgent"},
        {priority, 2, "RukOrderPriorityType.rush", "Rush"},
        {priority, 4, "RukOrderPriorityType.none", "None"},
        {priority, 0, "RukOrderPriorityType.none", "None"},
    };
    for (const auto& c : cases) {
        // A fallback repeats the same text for several ids, so the trace adds the id to tell the
        // cases apart.
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.id));
        const Looked found = c.lookup(c.id);
        EXPECT_EQ(found.text, c.text);
        EXPECT_EQ(found.label, c.label);
    }
}

TEST(OrderEnumerations, ValuesInPositionOrderWithTheBackEndsIds) {
    // Ids and labels are checked as parallel lists: position 5 holds id 5 and "Order Shipped",
    // which agrees with the lookup test above.
    EXPECT_EQ(idsOf<RukOrderStatusType>(), (QList<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(labelsOf<RukOrderStatusType>(),
              (QStringList{"Draft", "Order Placed", "Assigned", "Re-Assigned", "Processing", "Order Shipped",
                           "Completed", "Returned", "Cancelled"}));
    EXPECT_EQ(idsOf<RukOrderFullFillmentStatusType>(), (QList<qint64>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(labelsOf<RukOrderFullFillmentStatusType>(),
              (QStringList{"New", "Assigned", "Process Started", "Order Completed", "Submitted For Shipping",
                           "Completed", "Cancelled"}));
    // These ids start at 1, so here the position in the list is one less than the id.
    EXPECT_EQ(idsOf<RukOrderFullFillmentSessionType>(), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(idsOf<RukOrderShipMethodType>(), (QList<qint64>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(labelsOf<RukOrderShipMethodType>(),
              (QStringList{"Not Assigned", "SM NV Truck", "SM KLO Truck", "Veltran", "Oskin", "Pick-up"}));
    EXPECT_EQ(labelsOf<RukOrderPriorityType>(), (QStringList{"None", "Normal", "Rush", "Urgent"}));

    EXPECT_EQ(idsOf<RukCustomerType>(), (QList<qint64>{1, 2}));
    EXPECT_EQ(RukCustomerType(RukCustomerType::customer).toString(), "RukCustomerType.customer");
    // Ties a list position to a named constant, which the id and label lists alone do not do.
    EXPECT_EQ(RukOrderShipMethodType::values().at(1), RukOrderShipMethodType::stellmarkNVTruck);
}
