#pragma once

#include <QtGlobal>

namespace qv {

// The one rule for answers that a newer request makes stale (a reload, a search, a choice in a
// cascade of drop-downs): each request takes a ticket, and only the answer to the latest ticket
// counts, so a slow answer to an earlier request never replaces a newer one.
class Generation {
public:
    using Ticket = quint64;

    Ticket next() { return ++latest_; }
    bool isLatest(Ticket ticket) const { return ticket == latest_; }
    // Whether any ticket was taken yet.
    bool started() const { return latest_ != 0; }
    // Every answer still outstanding stops counting, without a new request.
    void dropPending() { ++latest_; }

private:
    Ticket latest_ = 0;
};

} // namespace qv
