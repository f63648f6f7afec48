/*
 * Stands in for the session's outside partners and notes their calls in one shared list.
 * SessionFakes creates that list, hands it to the three fakes and installs them as the global
 * instances. Because they write to the same list, a test can check the order of calls across
 * partners and not just within one.
 */
#pragma once

#include "features/auth/data/session_navigator.h"
#include "features/auth/data/session_notices.h"
#include "support/fake_presence.h"

#include <QStringList>
#include <chrono>
#include <memory>

namespace qv::test {

// What the session asked of the presence hub, the navigator and the snack-bar host, in one list, in
// order.
using SessionRecord = QStringList;

class FakeNavigator : public SessionNavigator {
public:
    explicit FakeNavigator(std::shared_ptr<SessionRecord> record)
        : record_(std::move(record)) {}
    void showOnlyLogin() override { *record_ << QStringLiteral("showOnlyLogin"); }

private:
    std::shared_ptr<SessionRecord> record_;
};

class FakeNotices : public SessionNotices {
public:
    explicit FakeNotices(std::shared_ptr<SessionRecord> record)
        : record_(std::move(record)) {}
    void clearSnackBars() override { *record_ << QStringLiteral("clearSnackBars"); }
    // The duration is part of the entry, as in "snackBar Session expired due to inactivity.
    // 4000ms".
    void showSnackBar(const QString& text, std::chrono::milliseconds duration) override {
        *record_ << QStringLiteral("snackBar %1 %2ms").arg(text).arg(duration.count());
    }

private:
    std::shared_ptr<SessionRecord> record_;
};

// Installs the three fakes for as long as it lives.
class SessionFakes {
public:
    SessionFakes() {
        PresenceSession::setInstance(std::make_shared<FakePresence>(record));
        SessionNavigator::setInstance(std::make_shared<FakeNavigator>(record));
        SessionNotices::setInstance(std::make_shared<FakeNotices>(record));
    }
    ~SessionFakes() {
        PresenceSession::setInstance(nullptr);
        SessionNavigator::setInstance(nullptr);
        SessionNotices::setInstance(nullptr);
    }
    // A copy would clear the global instances when destroyed, while the first object still counted
    // on them.
    SessionFakes(const SessionFakes&) = delete;
    SessionFakes& operator=(const SessionFakes&) = delete;

    // Returned by reference so that a test can clear the list midway and check only what follows.
    QStringList& calls() { return *record; }

    // Initialized before the constructor body runs, so the fakes receive an existing list.
    std::shared_ptr<SessionRecord> record = std::make_shared<SessionRecord>();
};

} // namespace qv::test
