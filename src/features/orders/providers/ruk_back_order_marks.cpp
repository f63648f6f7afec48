/*
 * Keeps at most one back-order mark for each order id. Reading, setting and clearing all check the
 * sign-in first, so marks from an earlier one are gone before the table is used.
 */
#include "features/orders/providers/ruk_back_order_marks.h"

#include "core/utils/ccommon.h"

namespace qv {

namespace {

// A new session token is a new sign-in, also of the same user.
QString currentSignIn() {
    if (!CCommon::currentUser) {
        return {};
    }
    return QString::number(CCommon::currentUser->ID) + QLatin1Char('/') + CCommon::currentUser->SessionToken;
}

} // namespace

void RukBackOrderMarks::followSignIn() {
    const QString now = currentSignIn();
    // The texts also differ after signing out, which empties the table too.
    if (now != signIn_) {
        signIn_ = now;
        marks_.clear();
    }
}

std::optional<RukBackOrderMark> RukBackOrderMarks::of(qint64 orderId) {
    followSignIn();
    const auto found = marks_.constFind(orderId);
    if (found == marks_.constEnd()) {
        return std::nullopt;
    }
    // Returns a copy; changing it needs set() to take effect.
    return *found;
}

void RukBackOrderMarks::set(const RukBackOrderMark& mark) {
    followSignIn();
    // Replaces an existing mark of the same order.
    marks_.insert(mark.orderId, mark);
}

void RukBackOrderMarks::clear(qint64 orderId) {
    followSignIn();
    marks_.remove(orderId);
}

} // namespace qv
