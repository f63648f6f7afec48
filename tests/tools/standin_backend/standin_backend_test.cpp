/*
 * Drives a running StandinBackend over TLS and checks both what the client receives and what the
 * backend records. The fixture starts a fresh backend for each test and makes this process trust
 * its CA, which must happen before the first post or the handshake fails. Tests script replies by
 * procedure, path or default, post to the backend, then look at the outcome and the recorded
 * requests. The StandinBackendTrust tests do without the fixture because trust itself is their
 * subject.
 */
#include "core/json/json.h"
#include "post_client.h"
#include "standin_backend/standin_backend.h"
#include "standin_backend/trust_ca.h"
#include "support/run_task.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv::standin {
namespace {

using namespace std::chrono_literals;
using test::postJson;

// A stored-procedure body as the client builds it: the inner request travels as a JSON text.
QByteArray envelope(const std::string& procedure, const std::string& innerText) {
    ordered_json body = ordered_json::object();
    body["StoredProcedure"] = procedure;
    body["Mode"] = 0;
    body["param"] = ordered_json::array({"@JSONString"});
    // The inner request goes in as a string, not as an object, so its quotes are escaped again
    // when the body is written.
    body["paramValue"] = ordered_json::array({innerText});
    return QByteArray::fromStdString(qv::json::writeCompact(body));
}

// JSONString is itself escaped JSON text, so inside an envelope the page number sits three levels
// deep. The adjacent raw literals join into one string with no line break.
const std::string kInner =
    R"({"LoginID":0,"IPAddress":"","Channel":"QvMobile","DeviceInfo":"{}",)"
    R"("BrowserInfo":"","JSONString":"{\"paging_page\":1}","IsJSONStringEncrypted":false})";

class StandinBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend.start();
        // A fatal failure in SetUp keeps the test body from running, so missing trust shows up
        // here and not as a series of handshake errors.
        ASSERT_TRUE(trustCaInThisProcess(backend.caCertificate()));
    }
    // apiUrl() already ends in /MobileApi/api, so a post to this address is recorded with that
    // prefix in `path` and without it in `route`.
    QString gateway() const { return backend.apiUrl() + "/DAService/PostData"; }

    StandinBackend backend;
};

TEST_F(StandinBackendTest, TrustedPostIsAnsweredRecordedAndDecoded) {
    backend.setReplyForProcedure("dbo.sp_holiday_list", StandinReply::success(R"([{"ID":1}])"));
    const QByteArray body = envelope("dbo.sp_holiday_list", kInner);

    const auto out = postJson(gateway(), body);

    ASSERT_EQ(out.error, QNetworkReply::NoError);
    EXPECT_EQ(out.status, 200);
    const ordered_json reply = qv::json::parse(out.body);
    EXPECT_EQ(reply.at("RUKResposneBase").at("Status"), 1);
    // The rows come back as a string holding JSON, not as a nested array, so a client has to parse
    // a second time.
    EXPECT_EQ(reply.at("apiResponse"), R"([{"ID":1}])");
    ASSERT_EQ(backend.requestCount(), 1);
    const RecordedRequest got = backend.requests().first();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/MobileApi/api/DAService/PostData");
    EXPECT_EQ(got.route, "/DAService/PostData");
    EXPECT_EQ(got.header("content-type"), "application/json");
    EXPECT_EQ(got.body, body);
    EXPECT_TRUE(got.envelopeDecoded);
    EXPECT_EQ(got.procedure, "dbo.sp_holiday_list");
    // The two layers are recorded separately: jsonParameter is the inner request exactly as sent,
    // and jsonString is the text inside it with the escapes resolved.
    EXPECT_EQ(got.jsonParameter.toStdString(), kInner);
    EXPECT_EQ(got.jsonString, R"({"paging_page":1})");
}

TEST_F(StandinBackendTest, AuthenticatePathsAreScriptedBelowTheApiPath) {
    backend.setReplyForPath("/Authenticate/Login/", StandinReply::failure("AUTH-001", "nope"));
    const auto login = postJson(backend.apiUrl() + "/Authenticate/Login/", R"({"LoginID":"12"})");
    // Without the trailing slash it is another path, and nothing is scripted for it.
    const auto other = postJson(backend.apiUrl() + "/Authenticate/Login", "{}");
    // A rights request is an inner request posted by itself: its JSONString is still read.
    backend.setReplyForPath("/Authenticate/ProfileMenuAccess/", StandinReply::success("[]"));
    postJson(backend.apiUrl() + "/Authenticate/ProfileMenuAccess/", QByteArray::fromStdString(kInner));

    EXPECT_EQ(qv::json::parse(login.body).at("RUKResposneBase").at("Code"), "AUTH-001");
    EXPECT_EQ(other.status, 404);
    const auto seen = backend.requests();
    // Requests are listed in order of arrival, and the one answered with 404 counts too: login,
    // the path without the slash, then the rights request.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_FALSE(seen[0].envelopeDecoded);
    EXPECT_EQ(seen[2].jsonString, R"({"paging_page":1})");
}

TEST_F(StandinBackendTest, QueuedRepliesAnswerOnceBeforeTheLastingOneAndTheDefault) {
    // Queued replies go first, each used once and in order; then the lasting reply answers, and
    // the default serves procedures with no script. Three posts for "p" therefore give 201, 202
    // and 200, and "unscripted" gives 418.
    backend.setDefaultReply(StandinReply::text("fallback", 418));
    backend.setReplyForProcedure("p", StandinReply::text("lasting", 200));
    backend.queueReplyForProcedure("p", StandinReply::text("first", 201));
    backend.queueReplyForProcedure("p", StandinReply::text("second", 202));

    QList<int> statuses;
    for (int i = 0; i < 3; ++i) {
        statuses.append(postJson(gateway(), envelope("p", "{}")).status);
    }
    statuses.append(postJson(gateway(), envelope("unscripted", "{}")).status);

    EXPECT_EQ(statuses, (QList<int>{201, 202, 200, 418}));
}

TEST_F(StandinBackendTest, ScriptedStatusBodyAndHeadersReachTheClient) {
    const QByteArray longBody(600, 'x');
    StandinReply reply = StandinReply::text(longBody, 500);
    reply.headers.append(qMakePair(QByteArray("X-Trace"), QByteArray("42")));
    backend.setReplyForProcedure("p", reply);
    backend.setReplyForProcedure("empty", StandinReply::text("", 204));

    // The request is made by hand here because PostOutcome carries no response headers, and
    // X-Trace has to be checked.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(gateway())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    std::unique_ptr<QNetworkReply> r(manager.post(request, envelope("p", "{}")));
    ASSERT_TRUE(qv::test::waitUntil([&] { return r->isFinished(); }));
    const auto noContent = postJson(gateway(), envelope("empty", "{}"));

    EXPECT_EQ(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
    EXPECT_EQ(r->rawHeader("X-Trace"), "42");
    EXPECT_EQ(r->readAll(), longBody);
    EXPECT_EQ(noContent.error, QNetworkReply::NoError);
    EXPECT_EQ(noContent.status, 204);
    EXPECT_TRUE(noContent.body.isEmpty());
}

TEST_F(StandinBackendTest, DelayHoldsTheAnswerBackForThatLong) {
    backend.setReplyForProcedure("slow", StandinReply::success("[]").withDelay(300ms));

    const auto slow = postJson(gateway(), envelope("slow", "{}"));
    // The client gives up after 100 ms, well before the 300 ms delay ends, so the reply is still
    // unfinished when postJson returns.
    const auto tooShort = postJson(gateway(), envelope("slow", "{}"), 100ms);

    EXPECT_EQ(slow.status, 200);
    EXPECT_GE(slow.elapsed, 300ms);
    EXPECT_FALSE(tooShort.finished);
}

TEST_F(StandinBackendTest, HeldReplyWaitsUntilReleasedWhileOthersAreAnswered) {
    backend.queueReplyForProcedure("page", StandinReply::success("old").held());
    backend.queueReplyForProcedure("page", StandinReply::success("new"));

    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(gateway())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // Posted without postJson, which would block until its timeout because this reply is held.
    std::unique_ptr<QNetworkReply> first(manager.post(request, envelope("page", "{}")));
    // Waiting for the hold fixes the order: it proves that the first post has taken the held reply
    // from the queue, leaving "new" for the second.
    ASSERT_TRUE(qv::test::waitUntil([&] { return backend.heldCount() == 1; }));
    const auto second = postJson(gateway(), envelope("page", "{}"));

    EXPECT_EQ(qv::json::parse(second.body).at("apiResponse"), "new");
    EXPECT_FALSE(first->isFinished());
    EXPECT_EQ(backend.releaseHeld(), 1);
    // The release still has to travel over the connection, so the client needs its event loop to
    // run before the reply can finish.
    ASSERT_TRUE(qv::test::waitUntil([&] { return first->isFinished(); }));
    EXPECT_EQ(qv::json::parse(first->readAll()).at("apiResponse"), "old");
}

TEST_F(StandinBackendTest, FaultsBreakTheExchange) {
    // Being const, `whole` can't be changed by withFault, so both faults start from the same
    // intact reply.
    const StandinReply whole = StandinReply::success(QString(200, 'r'));
    backend.setReplyForProcedure("truncated", whole.withFault(StandinReply::Fault::TruncatedBody, 40));
    backend.setReplyForProcedure("dropped", whole.withFault(StandinReply::Fault::CloseWithoutAnswer));
    backend.setReplyForProcedure("notJson", StandinReply::text("{\"RUKResposneBase\":", 200));

    const auto truncated = postJson(gateway(), envelope("truncated", "{}"));
    const auto dropped = postJson(gateway(), envelope("dropped", "{}"));
    const auto notJson = postJson(gateway(), envelope("notJson", "{}"));

    // Finished with an error means the client noticed the break, and did not just wait until the
    // timeout.
    EXPECT_TRUE(truncated.finished);
    EXPECT_NE(truncated.error, QNetworkReply::NoError);
    EXPECT_TRUE(dropped.finished);
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    // Malformed JSON is no transport error: the bytes arrive complete, and rejecting them is left
    // to whoever parses them.
    EXPECT_EQ(notJson.error, QNetworkReply::NoError);
    EXPECT_EQ(notJson.body, "{\"RUKResposneBase\":");
}

TEST_F(StandinBackendTest, KeepAliveConnectionServesRequestsInTurn) {
    backend.setReplyForProcedure("p", StandinReply::success("[]"));
    // One manager for the whole loop lets Qt reuse the connection; postJson makes a new manager
    // for each call and so can't show this.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(gateway())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");

    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<QNetworkReply> reply(manager.post(request, envelope("p", "{}")));
        ASSERT_TRUE(qv::test::waitUntil([&] { return reply->isFinished(); }));
        EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    }
    EXPECT_EQ(backend.requestCount(), 3);
}

TEST(StandinBackendTrust, UntrustedCaFailsTheHandshakeAndNothingIsRecorded) {
    QTemporaryDir ownCa; // a CA nobody in this process trusts
    StandinBackend backend({ownCa.path()});
    backend.start();
    backend.setDefaultReply(StandinReply::success("[]"));

    const auto out = postJson(backend.apiUrl() + "/DAService/PostData", "{}");

    // The handshake fails before any HTTP data is sent, so nothing gets recorded, although the
    // default reply would have answered any request.
    EXPECT_EQ(out.error, QNetworkReply::SslHandshakeFailedError);
    EXPECT_EQ(backend.requestCount(), 0);
}

TEST(StandinBackendTrust, TrustKeepsTheSystemRoots) {
    const qsizetype systemRoots = QSslConfiguration::systemCaCertificates().size();
    QTemporaryDir folder;
    StandinBackend backend({folder.path()});
    backend.start();

    ASSERT_TRUE(trustCaInThisProcess(backend.caCertificate()));
    // Trusting the same CA again must succeed without adding it twice, which the count of 1 below
    // confirms.
    ASSERT_TRUE(trustCaInThisProcess(backend.caCertificate()));

    const auto roots = QSslConfiguration::defaultConfiguration().caCertificates();
    // A lower bound, because the default configuration belongs to the whole process and may still
    // hold CAs trusted by earlier tests.
    EXPECT_GE(roots.size(), systemRoots + 1);
    EXPECT_EQ(roots.count(backend.caCertificate()), 1);
    EXPECT_FALSE(trustCaInThisProcess(QSslCertificate()));
}

} // namespace
} // namespace qv::standin
