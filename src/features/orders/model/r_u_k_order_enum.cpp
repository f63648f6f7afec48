/*
 * Holds the tables behind the order enumerations, one row per value with its id, name and label.
 * Base uses a value's position as the index into its table, and finds a value from a stored id by
 * scanning the ids. Rows must therefore stand in the same order as the enum's values, and a new
 * value needs a row at the same place.
 */
#include "features/orders/model/r_u_k_order_enum.h"

namespace qv {

using order_enum::Entry;

std::span<const Entry> RukOrderStatusType::entries() {
    // The array has to be static: the returned span only points at it and would dangle if the
    // array ended with the call.
    static constexpr Entry kEntries[] = {
        {0, "draft", "Draft"},         {1, "submitted", "Order Placed"},   {2, "assigned", "Assigned"},
        {3, "reassigned", "Re-Assigned"}, {4, "processing", "Processing"}, {5, "shipped", "Order Shipped"},
        {6, "completed", "Completed"}, {7, "returned", "Returned"},         {8, "cancelled", "Cancelled"},
    };
    return kEntries;
}

std::span<const Entry> RukOrderFullFillmentStatusType::entries() {
    static constexpr Entry kEntries[] = {
        {0, "initial", "New"},
        {1, "assigned", "Assigned"},
        {2, "started", "Process Started"},
        {3, "ordercompleted", "Order Completed"},
        {4, "forshipping", "Submitted For Shipping"},
        {5, "completed", "Completed"},
        {6, "cancelled", "Cancelled"},
    };
    return kEntries;
}

std::span<const Entry> RukOrderFullFillmentSessionType::entries() {
    // Ids run one ahead of positions here: id 2 is found at position 1, which is statusChange.
    // Convert a stored id with fromID, not by casting it to Value.
    static constexpr Entry kEntries[] = {
        {1, "orderCreated", "Order Created"},
        {2, "statusChange", "Status Change"},
        {3, "comments", "Comment"},
    };
    return kEntries;
}

std::span<const Entry> RukOrderShipMethodType::entries() {
    static constexpr Entry kEntries[] = {
        {0, "notassigned", "Not Assigned"}, {1, "stellmarkNVTruck", "SM NV Truck"},
        {2, "stellmarkKLOTruck", "SM KLO Truck"}, {3, "veltran", "Veltran"},
        {4, "oskin", "Oskin"},              {5, "pickup", "Pick-up"},
    };
    return kEntries;
}

std::span<const Entry> RukOrderPriorityType::entries() {
    static constexpr Entry kEntries[] = {
        {0, "none", "None"},
        {1, "normal", "Normal"},
        {2, "rush", "Rush"},
        {3, "urgent", "Urgent"},
    };
    return kEntries;
}

std::span<const Entry> RukCustomerType::entries() {
    // Ids are again one ahead of positions. The labels are null because this type offers no
    // label().
    static constexpr Entry kEntries[] = {
        {1, "store", nullptr},
        {2, "customer", nullptr},
    };
    return kEntries;
}

} // namespace qv
