/*
 * Runs the HTTPS gateway against a local test backend over real TLS and checks what is sent, what
 * comes back and what is logged. Requests go either straight through the gateway or through
 * CCommon, which wraps a procedure call with the user, address and device held in its static
 * fields. Each test first sets the backend's reply, then runs the request to its end, and only
 * then looks at the result, the recorded requests and the newest log entry. Failures arrive as an
 * ApiResult with a code such as HTTP-500, NET-408 or NET-999. Because the log and CCommon's fields
 * are shared by the whole process, the fixture resets them around each test.
 */
#include "core/network/https_api_gateway.h"

#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "core/utils/ccommon.h"
#include "support/driven_clock.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace qv;
using standin::StandinReply;
using namespace std::chrono_literals;

namespace {

class HttpsApiGatewayTest : public test::StandinTest {
protected:
    // The log is emptied because tests read its newest entry and one counts the entries. With no
    // current user, procedure requests carry LoginID 0.
    void SetUp() override {
        StandinTest::SetUp();
        AppLogNotifier::instance().clearAll();
        CCommon::currentUser.reset();
        CCommon::ipAddress = "10.0.0.9";
        CCommon::deviceInfo = R"({"platform":"Windows"})";
    }
    // The static fields outlive the fixture, so values left here would show up in the requests of
    // later tests.
    void TearDown() override {
        CCommon::ipAddress.reset();
        CCommon::deviceInfo.reset();
        CCommon::currentUser.reset();
        StandinTest::TearDown();
    }
    // Sends the body as it is, without CCommon's wrapping, and returns only when the request has
    // finished.
    ApiResult post(const QString& body, std::chrono::milliseconds timeout = 10s) {
        return test::runTask(gateway.sendPostRequest(body, backend->apiUrl() + "/DAService/PostData", timeout));
    }
    // Entries are kept newest first. The list must not be empty, so call this only after something
    // was logged.
    static const AppLogEntry& lastLog() { return AppLogNotifier::instance().entries().first(); }

    HttpsApiGateway gateway;
};

} // namespace

TEST_F(HttpsApiGatewayTest, StoredProcedureRequestIsWrappedAndPosted) {
    backend->setReplyForProcedure("dbo.sp_holiday_list", StandinReply::success(R"([{"a":1}])"));
    const ApiResult result = test::runTask(CCommon::sendGenericAPIRequest("dbo.sp_holiday_list", "{}"));
    EXPECT_EQ(result.bresp.status, 1);
    EXPECT_EQ(result.apiResponse, R"([{"a":1}])");
    EXPECT_TRUE(json::parse(result.apiResponseHeader).is_object());

    ASSERT_EQ(backend->requestCount(), 1);
    const auto request = backend->requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/MobileApi/api/DAService/PostData");
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.procedure, "dbo.sp_holiday_list");
    // Only the start and the end of the wrapper are compared, so the text between them may change
    // without breaking this test. The inner parameter travels as a string within JSON, which is
    // why "{}" appears in quotes.
    EXPECT_TRUE(request.jsonParameter.startsWith(R"({"LoginID":0,"IPAddress":"10.0.0.9")"));
    EXPECT_TRUE(request.jsonParameter.endsWith(R"("JSONString":"{}","IsJSONStringEncrypted":false})"));
    EXPECT_EQ(request.jsonString, "{}");
    // Nothing but what the HTTP client adds by itself besides our one header.
    for (const auto& [name, value] : request.headers) {
        // Header names are compared in lower case because HTTP does not distinguish case in them.
        const QByteArray n = name.toLower();
        EXPECT_TRUE(n == "content-type" || n == "content-length" || n == "host" || n == "connection" ||
                    n == "accept-encoding" || n == "accept-language" || n == "user-agent")
            << n.constData();
    }
    EXPECT_EQ(CCommon::getRUKAPI("/DAService/PostData"), "https://" + backend->endpointAddress() + "/MobileApi/api/DAService/PostData");
}

TEST_F(HttpsApiGatewayTest, SignedInUserIsTheLoginId) {
    CCommon::currentUser = UserInfoModel{.ID = 42};
    backend->setDefaultReply(StandinReply::success("[]"));
    test::runTask(CCommon::sendGenericAPIRequest("dbo.x", R"({"paging_page":1})"));
    const auto request = backend->requests().first();
    EXPECT_TRUE(request.jsonParameter.startsWith(R"({"LoginID":42,)"));
    EXPECT_EQ(request.jsonString, R"({"paging_page":1})");
}

// A reply is read whole and in its order however many pieces it arrives in: a small one on the UI
// thread, one from a megabyte on by a worker; an error body of that size is kept whole too.
TEST_F(HttpsApiGatewayTest, RepliesOfAnySizeAreReadWholeInTheirOrder) {
    // Each row carries its own index and the total, as in {"n":0,"text":"row 0 of 3"}, so a lost,
    // repeated or swapped piece changes the text. The first arg call fills both %1 marks, the
    // second fills %2.
    const auto numbered = [](int count) {
        QStringList rows;
        for (int i = 0; i < count; ++i) {
            rows << QStringLiteral(R"({"n":%1,"text":"row %1 of %2"})").arg(i).arg(count);
        }
        return QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']');
    };
    // Megabytes through TLS are slow under the sanitizers on a busy machine: a generous deadline.
    const auto postLarge = [this](const QString& body) {
        // runTask waits 150 s, longer than the request's own 120 s, so a stuck request ends with
        // the gateway's timeout result before the wait itself gives up.
        return test::runTask(gateway.sendPostRequest(body, backend->apiUrl() + "/DAService/PostData", 120s), 150s);
    };
    for (const int count : {3, 200, 40000}) {
        SCOPED_TRACE(count);
        const QString rows = numbered(count);
        // Guards the largest case: 40000 rows of about 40 bytes make some 1.6 million, above the
        // 1048576 from which a worker reads the reply. Shorter rows could drop below that and
        // leave the worker path untested without notice.
        ASSERT_TRUE(count < 40000 || rows.toUtf8().size() >= (1 << 20));
        backend->setDefaultReply(StandinReply::success(rows));
        const ApiResult result = postLarge("{}");
        EXPECT_EQ(result.bresp.status, 1);
        EXPECT_EQ(result.apiResponse.size(), rows.size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print both texts of over a
        // megabyte.
        EXPECT_TRUE(result.apiResponse == rows);
        EXPECT_TRUE(json::hasReadPadding(result.apiResponse)) << "the rows are read where they lie";
        EXPECT_TRUE(json::parse(result.apiResponseHeader).is_object());
    }
    const QByteArray page = numbered(40000).toUtf8();
    backend->setDefaultReply(StandinReply::text(page, 500));
    EXPECT_TRUE(postLarge("{}").bresp.message == QString::fromUtf8(page));
}

TEST_F(HttpsApiGatewayTest, ServerErrorsKeepTheWholeBodyAndLogItCut) {
    // 600 characters are 100 more than the log keeps: the message returned to the caller holds all
    // of them, the log entry the first 500 and an ellipsis.
    const QByteArray body(600, 'x');
    backend->setDefaultReply(StandinReply::text(body, 500));
    const ApiResult result = post("{}");
    EXPECT_EQ(result.bresp.status, 0);
    EXPECT_EQ(result.bresp.code, "HTTP-500");
    EXPECT_EQ(result.bresp.message, QString(body));
    // The status is carried in the code text, "HTTP-500"; this field stays 0 even for an HTTP
    // error.
    EXPECT_EQ(result.httpStatusCode, 0);
    // Takes the first line and drops everything up to the first "] ", which removes the timestamp
    // that differs on each run.
    EXPECT_EQ(lastLog().toLogLine().section('\n', 0, 0).section("] ", 1),
              "[ERROR  ] [API] HTTP 500: " + backend->apiUrl() + "/DAService/PostData");
    EXPECT_EQ(*lastLog().details, QString(500, 'x') + QChar(0x2026));

    backend->setDefaultReply(StandinReply::text("gone", 404));
    EXPECT_EQ(post("{}").bresp.code, "HTTP-404");

    // A redirect is not followed: it fails like any other status outside 2xx.
    StandinReply moved = StandinReply::text("moved", 302);
    // The target is on the same backend, so a followed redirect would be counted there. The three
    // requests counted below are the 500, the 404 and the 302.
    moved.headers.append({"Location", (backend->apiUrl() + "/elsewhere").toUtf8()});
    backend->setDefaultReply(moved);
    EXPECT_EQ(post("{}").bresp.code, "HTTP-302");
    EXPECT_EQ(backend->requestCount(), 3);
}

// An error page is not shown to the user: the status is named and the page goes to the log only.
TEST_F(HttpsApiGatewayTest, AnErrorPageBecomesTheStatusAndStaysInTheLog) {
    struct Case {
        const char* name;
        QByteArray body;
        QByteArray contentType;
        QString message;
    };
    // Either sign is enough to make a page: an HTML content type, even when the body has no
    // markup, or a body that starts with markup after blanks, even when it is sent as plain text.
    // Other text is taken as a message meant for the user.
    const QList<Case> cases{
        {"HTML by its type", "500 boom", "text/html; charset=utf-8", "The server answered HTTP 500."},
        {"markup without a type", "  <html>500 boom</html>", "text/plain", "The server answered HTTP 500."},
        {"plain text", "Order is locked by another user.", "text/plain", "Order is locked by another user."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandinReply reply = StandinReply::text(c.body, 500);
        // Assigned rather than appended, so the case's content type is the only one sent.
        reply.headers = {{"Content-Type", c.contentType}};
        backend->setDefaultReply(reply);
        const ApiResult result = post("{}");
        EXPECT_EQ(result.bresp.code, "HTTP-500");
        EXPECT_EQ(result.bresp.message, c.message);
        EXPECT_EQ(*lastLog().details, QString::fromUtf8(c.body));
    }
}

TEST_F(HttpsApiGatewayTest, UnreadableRepliesAreTransportFailures) {
    // Different ways of having no usable reply: an empty body, an array instead of an object, an
    // object with only one of the expected keys, text that is not JSON, and a closed connection.
    // The caller gets one code and message for all of them, and only the log tells them apart.
    const StandinReply cases[] = {
        StandinReply::text("", 204),
        StandinReply::json(ordered_json::array()),
        StandinReply::json({{"apiResponse", "[]"}}),
        StandinReply::text("not json", 200),
        StandinReply::success("[]").withFault(StandinReply::Fault::CloseWithoutAnswer),
    };
    for (const auto& reply : cases) {
        backend->setDefaultReply(reply);
        // Each case logs the same message, so an entry left from the case before would hide one
        // that was never written.
        AppLogNotifier::instance().clearAll();
        const ApiResult result = post("{}");
        EXPECT_EQ(result.bresp.code, "NET-999");
        EXPECT_EQ(result.bresp.message, "An error occurred while processing the request.");
        EXPECT_EQ(lastLog().message, "Request failed: " + backend->apiUrl() + "/DAService/PostData");
    }
    // A dropped connection is logged by its network error's name.
    backend->setDefaultReply(StandinReply::success("[]").withFault(StandinReply::Fault::CloseWithoutAnswer));
    post("{}");
    ASSERT_TRUE(lastLog().details.has_value());
    EXPECT_FALSE(lastLog().details->section('\n', 0, 0).isEmpty());
    EXPECT_FALSE(lastLog().details->contains("Unknown error")) << lastLog().details->toStdString();
    StandinReply created = StandinReply::success("[1]");
    // A success status other than 200 is accepted as long as the body can be read.
    created.status = 201;
    backend->setDefaultReply(created);
    EXPECT_EQ(post("{}").bresp.status, 1);
}

// A body that ends before its announced length is a failed connection and is not read: here its first
// half is a whole reply by itself, which a reader would take.
TEST_F(HttpsApiGatewayTest, BodyCutShortOfItsLengthIsATransportFailure) {
    StandinReply whole = StandinReply::success(R"([{"id":7}])");
    // The reply must end before byte 500, where it is cut later. If it were longer, the cut would
    // break the JSON and the test would pass on a parse error without testing the length check.
    // The blanks that fill it up to 1000 bytes are legal after a JSON value.
    ASSERT_LT(whole.body.size(), 500);
    whole.body += QByteArray(1000 - whole.body.size(), ' ');
    backend->setDefaultReply(whole);
    EXPECT_EQ(post("{}").apiResponse, R"([{"id":7}])"); // the same body sent whole reads

    backend->setDefaultReply(whole.withFault(StandinReply::Fault::TruncatedBody, 500));
    AppLogNotifier::instance().clearAll();
    const ApiResult result = post("{}");
    EXPECT_EQ(result.bresp.status, 0);
    EXPECT_EQ(result.bresp.code, "NET-999");
    EXPECT_EQ(result.bresp.message, "An error occurred while processing the request.");
    EXPECT_TRUE(result.apiResponse.isEmpty());
    EXPECT_EQ(lastLog().message, "Request failed: " + backend->apiUrl() + "/DAService/PostData");
    ASSERT_TRUE(lastLog().details.has_value());
    EXPECT_EQ(lastLog().details->section('\n', 0, 0),
              "ShortBody: the connection closed after 500 of the 1000 bytes announced");
}

// A request the server holds fails at its deadline, on the process's timers, and not a millisecond
// before: 90 s for a procedure, the caller's own for a post that names one.
TEST_F(HttpsApiGatewayTest, AHeldRequestFailsAtItsDeadlineAndNotBefore) {
    // Takes over the timers before any request starts, so the deadlines of 90 s and 30 s pass by
    // advancing the clock instead of by waiting.
    test::DrivenClock clock;
    backend->setDefaultReply(StandinReply::success("[]").held());
    const QString url = backend->apiUrl() + "/DAService/PostData";
    const struct {
        const char* name;
        // Held as a function so that the request starts only in its own turn, after the log is
        // cleared and the held requests are counted.
        std::function<QCoro::Task<ApiResult>()> send;
        std::chrono::milliseconds deadline;
    } cases[] = {
        {"a procedure", [] { return CCommon::sendGenericAPIRequest("dbo.sp_holiday_list", "{}"); }, 90s},
        {"a post of 30 s", [&] { return gateway.postJson(ordered_json::object(), url, 30); }, 30s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppLogNotifier::instance().clearAll();
        // Counted anew for each case, because the backend may still count the request held in the
        // case before.
        const qsizetype held = backend->heldCount();
        test::StartedTask<ApiResult> request(c.send());
        // The clock must not move until the backend holds the request; by then it has been sent
        // and its deadline is running.
        ASSERT_TRUE(test::waitUntil([&] { return backend->heldCount() == held + 1; }, 20s));
        // For 90 s this advances 89999 ms. Processing events lets a timer that is due too early
        // fire and be noticed, and the last millisecond must then end the request.
        clock.advance(c.deadline - 1ms);
        QCoreApplication::processEvents();
        EXPECT_FALSE(request.done());
        clock.advance(1ms);
        ASSERT_TRUE(test::waitUntil([&] { return request.done(); }, 20s));
        const ApiResult result = request.result();
        EXPECT_EQ(result.bresp.code, "NET-408");
        EXPECT_EQ(result.bresp.message, "Request timed out. Please try again.");
        EXPECT_EQ(result.apiResponseHeader, "");
        // Logged naming the address and nothing more.
        ASSERT_EQ(AppLogNotifier::instance().entries().size(), 1);
        EXPECT_EQ(lastLog().message, "Timeout: " + url);
        EXPECT_FALSE(lastLog().details.has_value());
    }
}

TEST_F(HttpsApiGatewayTest, UntrustedServerAndMissingAddressFail) {
    // A separate folder gives this backend a certificate authority the client does not trust. The
    // folder is declared first so that it is removed only after the backend using it is gone.
    QTemporaryDir otherCa;
    standin::StandinBackend untrusted(standin::StandinOptions{.certificateFolder = otherCa.path()});
    untrusted.start();
    untrusted.setDefaultReply(StandinReply::success("[]"));
    const ApiResult result =
        test::runTask(gateway.sendPostRequest("{}", untrusted.apiUrl() + "/DAService/PostData", 10s));
    EXPECT_EQ(result.bresp.code, "NET-999");
    // The handshake fails before any HTTP is sent, so the body never reaches the server.
    EXPECT_EQ(untrusted.requestCount(), 0);

    // With no address configured, the procedure call returns the same failure code as a broken
    // connection; it does not throw.
    box(kBoxGeneralSettings).put("endpointIpAddress", "");
    EXPECT_EQ(test::runTask(CCommon::sendGenericAPIRequest("dbo.x", "{}")).bresp.code, "NET-999");
}

TEST_F(HttpsApiGatewayTest, CutOffReplyLeavesNoSecretInAnyLogAndFilesAreOwnerOnly) {
    AppLogger::init();
    // The text stops inside the apiResponse string, so the parser fails on reaching the end of
    // input. That is why the logged position is one past the last byte, cut.size() + 1.
    const QByteArray cut =
        R"({"RUKResposneBase":{"Status":1},"apiResponse":"[{\"Pin\":\"4321\",\"SessionToken\":\"tok-S)";
    backend->setDefaultReply(StandinReply::text(cut, 200));
    // Standard error is captured around the request alone and read back before the checks, so
    // their own output is not mixed in.
    testing::internal::CaptureStderr();
    const ApiResult result =
        test::runTask(gateway.sendPostRequest("{}", CCommon::getRUKAPI("/Authenticate/Login/"), 10s));
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.bresp.code, "NET-999");
    EXPECT_EQ(lastLog().message, "Request failed: " + CCommon::getRUKAPI("/Authenticate/Login/"));
    // The kind of failure, where it happened and the readable type, nothing of the reply.
    EXPECT_EQ(*lastLog().details, QStringLiteral("not valid JSON: syntax error at byte %1\nqv::JsonReadError")
                                      .arg(cut.size() + 1));

    QFile file(AppLogger::logFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The same failure can surface in four places: the exported text, the log file, standard error
    // and the entry held in memory. Each must be free of the reply's content.
    const QString traces[] = {AppLogger::buildExportText(), QString::fromUtf8(file.readAll()),
                              QString::fromStdString(stderrText), lastLog().toLogLine()};
    for (const QString& trace : traces) {
        // Not the bare digits of the PIN: a log line's timestamp may hold them by chance.
        EXPECT_FALSE(trace.contains("\"4321")) << trace.toStdString();
        EXPECT_FALSE(trace.contains("Pin")) << trace.toStdString();
        EXPECT_FALSE(trace.contains("tok-S")) << trace.toStdString();
    }
    // Opening a box creates its data file and its lock file, both named in lower case.
    BoxStore::instance().openBox("PrefModeProbe");
    const QString paths[] = {AppLogger::logFilePath(), BoxStore::instance().folder() + "/prefmodeprobe.box",
                             BoxStore::instance().folder() + "/prefmodeprobe.lock"};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Qt reports the owner's rights and those of the current user as separate flags, so both
        // pairs are expected. Since this is an equality, any right for the group or for others
        // fails it.
        EXPECT_EQ(QFileInfo(path).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadUser | QFileDevice::WriteUser);
    }
    AppLogger::resetInstanceForTesting();
}

TEST_F(HttpsApiGatewayTest, ReplyPastTheBoundIsDroppedUnread) {
    // A body of blanks is not JSON and would give NET-999 even if it were read. The "Reply too
    // large" log line is what shows that the size stopped it.
    backend->setDefaultReply(StandinReply::text(QByteArray(33 * 1024 * 1024, ' '), 200));
    // Writing 33 MiB through TLS is slow under the sanitizers on a busy machine: a generous deadline.
    const ApiResult result =
        test::runTask(gateway.sendPostRequest("{}", backend->apiUrl() + "/DAService/PostData", 120s), 150s);
    EXPECT_EQ(result.bresp.code, "NET-999");
    EXPECT_EQ(result.bresp.message, "An error occurred while processing the request.");
    EXPECT_EQ(lastLog().message, "Reply too large: " + backend->apiUrl() + "/DAService/PostData");
}

TEST_F(HttpsApiGatewayTest, DroppedConnectionIsAFailureNeverAResend) {
    backend->setDefaultReply(StandinReply::success("[]").withFault(StandinReply::Fault::CloseWithoutAnswer));
    const ApiResult result = test::runTask(
        gateway.sendPostRequest(R"({"EmployeeID":"7"})", CCommon::getRUKAPI("/Authenticate/Login/"), 10s));
    EXPECT_EQ(result.bresp.code, "NET-999");
    // Give a resend every chance to arrive before counting.
    backend->setDefaultReply(StandinReply::success("[]"));
    EXPECT_EQ(post("{}").bresp.status, 1);
    // The backend records a request even when it closes without answering, so the two are the
    // dropped login and the post after it. A resend would make three.
    EXPECT_EQ(backend->requestCount(), 2);
    EXPECT_EQ(backend->requests().first().path, "/MobileApi/api/Authenticate/Login/");
}

TEST_F(HttpsApiGatewayTest, RequestsInARowShareOneConnection) {
    backend->setDefaultReply(StandinReply::success("[]"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(post("{}").bresp.status, 1);
    }
    EXPECT_EQ(backend->requestCount(), 3);
    // Counts connections apart from requests: opening a new one for each post would give 3 here
    // and cost a TLS handshake each time.
    EXPECT_EQ(backend->acceptedConnections(), 1);
}
