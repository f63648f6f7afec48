#include "core/network/certificate_policy.h"

#include <QSslConfiguration>

namespace qv {

namespace {

enum class PolicyState { none, installed, applied };

PolicyState& policyState() {
    static PolicyState state = PolicyState::none;
    return state;
}

} // namespace

void installCertificatePolicy() {
    if (policyState() == PolicyState::none) {
        policyState() = PolicyState::installed;
    }
}

void applyCertificatePolicy() {
    if (policyState() != PolicyState::installed) {
        return;
    }
    policyState() = PolicyState::applied;
    // Read at this moment, so roots a test or the run script added before are kept.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QSslConfiguration::setDefaultConfiguration(config);
}

} // namespace qv
