#include "core/network/certificate_policy.h"
#include "core/network/https_api_gateway.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"

#include <QSslConfiguration>

#include <gtest/gtest.h>

using namespace qv;
using namespace std::chrono_literals;

namespace {

using CertificatePolicyTest = test::StandinTest;

// Installed at start-up, the policy reaches the TLS configuration with the first request, keeping
// the roots trusted before it; requests before installing leave the configuration alone.
TEST_F(CertificatePolicyTest, TheFirstRequestAfterInstallingChecksPeersAndKeepsTrustedRoots) {
    backend->setDefaultReply(standin::StandinReply::success("[]"));
    HttpsApiGateway gateway;
    const QString url = backend->apiUrl() + "/DAService/PostData";
    const auto modeNow = [] { return QSslConfiguration::defaultConfiguration().peerVerifyMode(); };

    applyCertificatePolicy();
    EXPECT_EQ(modeNow(), QSslSocket::AutoVerifyPeer);

    installCertificatePolicy();
    EXPECT_EQ(modeNow(), QSslSocket::AutoVerifyPeer);
    EXPECT_EQ(test::runTask(gateway.sendPostRequest("{}", url, 20s)).bresp.status, 1);
    EXPECT_EQ(modeNow(), QSslSocket::VerifyPeer);
    EXPECT_TRUE(QSslConfiguration::defaultConfiguration().caCertificates().contains(backend->caCertificate()));
}

} // namespace
