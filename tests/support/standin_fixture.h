#pragma once

#include "core/settings/box_names.h"
#include "core/storage/box.h"
#include "standin_backend/standin_backend.h"
#include "standin_backend/trust_ca.h"
#include "support/app_boxes_fixture.h"

#include <memory>

namespace qv::test {

// A stand-in back end on loopback, started and trusted, with `settings` (the general settings box)
// pointing the client at it.
inline std::unique_ptr<standin::StandinBackend> startTrustedStandin(Box& settings) {
    auto backend = std::make_unique<standin::StandinBackend>();
    backend->start();
    standin::trustCaInThisProcess(backend->caCertificate());
    settings.put(QStringLiteral("endpointIpAddress"), backend->endpointAddress());
    settings.put(QStringLiteral("endpointPath"), backend->apiPath());
    return backend;
}

// The client's boxes plus a stand-in back end on loopback that the client is configured for and
// trusts, as after a server setup.
class StandinTest : public AppBoxesTest {
protected:
    void SetUp() override {
        AppBoxesTest::SetUp();
        backend = startTrustedStandin(box(kBoxGeneralSettings));
    }
    void TearDown() override {
        backend.reset();
        AppBoxesTest::TearDown();
    }

    // The requests that reached the stand-in for one procedure, in their order.
    QList<standin::RecordedRequest> requestsFor(const QString& procedure) const {
        QList<standin::RecordedRequest> found;
        for (const auto& r : backend->requests()) {
            if (r.procedure == procedure) {
                found << r;
            }
        }
        return found;
    }

    std::unique_ptr<standin::StandinBackend> backend;
};

} // namespace qv::test
