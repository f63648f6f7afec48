#pragma once

#include "core/hub/hub_connection.h"
#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "standin_backend/hub/standin_hub.h"
#include "standin_backend/hub/standin_hub_client.h"
#include "standin_backend/hub/standin_hubs.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"

namespace qv::test {

// A stand-in back end with fast reconnect delays (0, 20, 100, 300 ms) and an empty log.
class HubTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        // Starts each test with a fresh log, since tests compare complete lists of entries.
        AppLogger::resetInstanceForTesting();
        HubConnection::setDelayScaleForTesting(0.01);
    }
    void TearDown() override {
        HubConnection::setDelayScaleForTesting(1.0);
        StandinTest::TearDown();
    }

    standin::StandinHub& presenceHub() { return backend->hubs().presence(); }
    standin::StandinHub& chatHub() { return backend->hubs().chat(); }
    QString hubUrl(const QString& path) const { return "https://" + backend->endpointAddress() + path; }

    static bool logHas(const QString& message) {
        for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
            if (entry.message == message) {
                return true;
            }
        }
        return false;
    }
    // Oldest first.
    static QStringList logMessages(const QString& tag) {
        QStringList out;
        for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
            if (entry.tag == tag) {
                // Entries come newest first, so each one is put in front.
                out.prepend(entry.message);
            }
        }
        return out;
    }
};

} // namespace qv::test
