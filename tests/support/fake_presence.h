#pragma once

#include "features/auth/data/presence_session.h"

#include <QStringList>
#include <memory>

namespace qv::test {

// Records what the session asked of the presence hub: "registerUser", "unregisterUser". Given a
// shared list, it records into it, so other fakes can keep one order of calls with it.
class FakePresence : public PresenceSession {
public:
    explicit FakePresence(std::shared_ptr<QStringList> calls = std::make_shared<QStringList>())
        : calls_(std::move(calls)) {}
    void registerUser() override { *calls_ << QStringLiteral("registerUser"); }
    void unregisterUser() override { *calls_ << QStringLiteral("unregisterUser"); }

    const QStringList& calls() const { return *calls_; }

private:
    std::shared_ptr<QStringList> calls_;
};

} // namespace qv::test
