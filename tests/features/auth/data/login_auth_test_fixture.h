/*
 * Base for the sign-in and session tests, which run the real facade and service against a scripted
 * back end and then search what was logged for secrets. A derived test scripts replies by path,
 * runs a facade task to its end and reads back the recorded requests, the fakes' call list and the
 * static session state. That state outlives a single test, so SetUp and TearDown both reset the
 * current user and the logger. The leak search sits in TearDown and so covers the tests built on
 * this class without a line of their own.
 */
#pragma once

#include "support/manual_idle_timer.h"
#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "core/network/api_gateway.h"
#include "core/utils/ccommon.h"
#include "features/auth/data/login_auth_facade.h"
#include "features/auth/data/login_auth_service.h"
#include "session_fakes.h"
#include "support/cipher_config.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace qv::test {

// Secrets of the tests: none of them may reach the log file, the log list or stderr.
inline const QString kPin = QStringLiteral("1234");
inline const QString kPassword = QStringLiteral("S3cr3t-pw!");
inline const QString kToken = QStringLiteral("tok-7Hq2");
inline const QString kPinInReply = QStringLiteral("pin-row-x9");

// Gives one bare JSON object without list brackets. The PIN login expects a list, so scriptSignIn
// wraps the row in "[" and "]"; the domain login takes it as it is.
inline QString userRow(const QString& profileCode = QStringLiteral("WH_CLERK"),
                       const QString& employeeId = QStringLiteral("12")) {
    return json::writeCompactText({{"ID", 41},
                                   {"EmployeeID", employeeId},
                                   {"FirstName", "Ana"},
                                   {"LastName", "Ruiz"},
                                   {"Pin", kPinInReply},
                                   {"ProfileCode", profileCode},
                                   {"SessionToken", kToken}});
}

// The stand-in back end, a configured cipher, the log open on file, stderr captured, the session's
// collaborators faked and the idle detector on a hand-moved clock.
class LoginAuthTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        writeCipherConfig();
        CCommon::currentUser.reset();
        AppLogger::resetInstanceForTesting();
        AppLogger::init();
        testing::internal::CaptureStderr();
    }
    void TearDown() override {
        // Ends the capture begun in SetUp. The log has to be read before the logger reset further
        // down.
        const QString stderrText = QString::fromStdString(testing::internal::GetCapturedStderr());
        QFile log(AppLogger::logFilePath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        QString logged = QString::fromUtf8(log.readAll());
        for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
            logged += entry.toLogLine();
        }
        for (const QString& secret : secrets()) {
            EXPECT_FALSE(logged.contains(secret)) << "log holds " << secret.toStdString();
            EXPECT_FALSE(stderrText.contains(secret)) << "stderr holds " << secret.toStdString();
        }
        // The capture swallowed this text, so it is written out again for whoever reads the test
        // run.
        std::fputs(stderrText.toLocal8Bit().constData(), stderr);
        ApiGateway::setInstance(nullptr);
        CCommon::currentUser.reset();
        CCommon::resetCipherForTesting();
        AppLogger::resetInstanceForTesting();
        StandinTest::TearDown();
    }

    // The PIN is searched for only between colons or quotes, because a bare 1234 could turn up by
    // chance in a time or a number. The Pin values found in the recorded requests are added, so
    // the enciphered form may not be logged either.
    QStringList secrets() const {
        QStringList all{":" + kPin + ":", "\"" + kPin + "\"", kPassword, kToken, kPinInReply, "\"tok\""};
        for (const auto& request : backend->requests()) {
            const ordered_json body = json::parse(request.body);
            if (const ordered_json* pin = json::find(body, "Pin")) {
                all << pin->get<QString>();
            }
        }
        return all;
    }

    QList<standin::RecordedRequest> requestsTo(const QString& route) const { return backend->requestsTo(route); }
    static ordered_json bodyOf(const standin::RecordedRequest& request) { return json::parse(request.body); }

    // Scripts the replies a sign-in may need, the logout included, since a failed set-up signs out
    // again. A test that wants another reply for one of these paths sets it after this call.
    void scriptSignIn(const QString& profileCode, const QString& rights) {
        backend->setReplyForPath("/Authenticate/Login/",
                                 standin::StandinReply::success("[" + userRow(profileCode) + "]"));
        backend->setReplyForPath("/Authenticate/ProfileMenuAccess/", standin::StandinReply::success(rights));
        backend->setReplyForPath("/Authenticate/Logout", standin::StandinReply::success(""));
    }
    ApiResult signIn() { return runTask(facade.authenticatelogin("12", kPin)); }

    std::shared_ptr<LoginAuthService> service = std::make_shared<LoginAuthService>();
    LoginAuthFacade facade{service};
    SessionFakes fakes;
    ManualIdleTime idle;
};

} // namespace qv::test
