#pragma once

#include "features/orders/model/ruk_order_model.h"

#include <QString>
#include <optional>

namespace qv {

// The unfinished order of each user in the box "prefStoreOrderCache", under "user_order_<id>" of the
// user signed in at the time (0 when nobody is). The entry holds customers' names, addresses and phones:
// its content is never logged.
class RukOrderCache {
public:
    static QString currentKey();

    // The cached order, or none. An entry that does not read as an order is logged as a warning, removed
    // and reported as none, so one bad entry cannot keep the user from ordering. Throws BoxError when the
    // box is not open.
    static std::optional<RukOrderModel> read();
    // Writes the order whole. A failed write is logged as a warning: the session goes on in memory.
    static void write(const RukOrderModel& order);
    static void remove();

    // The entry's text: the order's JSON form.
    static QString entryText(const RukOrderModel& order);
};

} // namespace qv
