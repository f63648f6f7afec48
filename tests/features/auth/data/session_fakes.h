#pragma once

#include "features/auth/data/presence_session.h"
#include "features/auth/data/session_navigator.h"
#include "features/auth/data/session_notices.h"

#include <QStringList>
#include <chrono>
#include <memory>

namespace qv::test {

// Records what the session asked of the presence hub, the navigator and the snack-bar host, in one
// list, in order.
struct SessionRecord {
    QStringList calls;
};

class FakePresence : public PresenceSession {
public:
    explicit FakePresence(std::shared_ptr<SessionRecord> record)
        : record_(std::move(record)) {}
    void registerUser() override { record_->calls << QStringLiteral("registerUser"); }
    void unregisterUser() override { record_->calls << QStringLiteral("unregisterUser"); }

private:
    std::shared_ptr<SessionRecord> record_;
};

class FakeNavigator : public SessionNavigator {
public:
    explicit FakeNavigator(std::shared_ptr<SessionRecord> record)
        : record_(std::move(record)) {}
    void showOnlyLogin() override { record_->calls << QStringLiteral("showOnlyLogin"); }

private:
    std::shared_ptr<SessionRecord> record_;
};

class FakeNotices : public SessionNotices {
public:
    explicit FakeNotices(std::shared_ptr<SessionRecord> record)
        : record_(std::move(record)) {}
    void clearSnackBars() override { record_->calls << QStringLiteral("clearSnackBars"); }
    void showSnackBar(const QString& text, std::chrono::milliseconds duration) override {
        record_->calls << QStringLiteral("snackBar %1 %2ms").arg(text).arg(duration.count());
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
    SessionFakes(const SessionFakes&) = delete;
    SessionFakes& operator=(const SessionFakes&) = delete;

    QStringList& calls() { return record->calls; }

    std::shared_ptr<SessionRecord> record = std::make_shared<SessionRecord>();
};

} // namespace qv::test
