#pragma once

#include "core/state/provider.h"
#include "core/time/date_time.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The back-order made of an order that has not shipped yet.
struct RukBackOrderMark {
    qint64 orderId = 0;
    QStringList orderUUIDs;           // the lines it holds
    std::optional<DateTime> shipDate; // its own ship date
    bool saved = false;               // false while its save runs

    friend bool operator==(const RukBackOrderMark&, const RukBackOrderMark&) = default;
};

// The back-orders made in this sign-in, by the order they were made of. A mark stays until its order
// ships, whichever orders are opened meanwhile, so completing the order again only ships it. Marks of
// an earlier sign-in are dropped when they are next read.
class RukBackOrderMarks {
public:
    std::optional<RukBackOrderMark> of(qint64 orderId);
    void set(const RukBackOrderMark& mark);
    void clear(qint64 orderId);

private:
    void followSignIn();

    QString signIn_;
    QHash<qint64, RukBackOrderMark> marks_;
};

// Lives as long as the app, so no view or sheet that comes and goes takes the marks with it.
inline const Provider<RukBackOrderMarks> rukBackOrderMarksProvider{
    "rukBackOrderMarksProvider", [](ProviderContainer&) { return std::make_shared<RukBackOrderMarks>(); },
    Lifetime::KeepAlive};

} // namespace qv
