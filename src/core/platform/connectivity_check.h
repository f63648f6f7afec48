#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>

namespace qv {

enum class ConnectionKind { wifi, ethernet, mobile };

// The kinds of the network connections that are up now. Throws std::runtime_error when the
// platform cannot tell.
class ConnectivityCheck {
public:
    virtual ~ConnectivityCheck() = default;
    virtual QCoro::Task<QList<ConnectionKind>> activeKinds() = 0;

    static ConnectivityCheck& instance();
    // Tests replace it; nullptr restores the real one.
    static void setInstanceForTesting(std::shared_ptr<ConnectivityCheck> check);
};

// Qt's network information: its transport medium while the network is reachable. Without a
// backend the check fails.
class SystemConnectivityCheck : public ConnectivityCheck {
public:
    QCoro::Task<QList<ConnectionKind>> activeKinds() override;
};

class FakeConnectivityCheck : public ConnectivityCheck {
public:
    QList<ConnectionKind> kinds;
    bool fail = false;
    int calls = 0;
    QCoro::Task<QList<ConnectionKind>> activeKinds() override;
};

} // namespace qv
