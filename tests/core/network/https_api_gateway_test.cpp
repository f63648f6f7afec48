#include "core/network/https_api_gateway.h"

#include "core/logging/app_log_notifier.h"
#include "core/utils/ccommon.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace qv;
using standin::StandinReply;
using namespace std::chrono_literals;

namespace {

class HttpsApiGatewayTest : public test::StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        AppLogNotifier::instance().clearAll();
        CCommon::currentUser.reset();
        CCommon::ipAddress = "10.0.0.9";
        CCommon::deviceInfo = R"({"platform":"Windows"})";
    }
    void TearDown() override {
        CCommon::ipAddress.reset();
        CCommon::deviceInfo.reset();
        CCommon::currentUser.reset();
        StandinTest::TearDown();
    }
    ApiResult post(const QString& body, std::chrono::milliseconds timeout = 10s) {
        return test::runTask(gateway.sendPostRequest(body, backend->apiUrl() + "/DAService/PostData", timeout));
    }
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
    EXPECT_TRUE(request.jsonParameter.startsWith(R"({"LoginID":0,"IPAddress":"10.0.0.9")"));
    EXPECT_TRUE(request.jsonParameter.endsWith(R"("JSONString":"{}","IsJSONStringEncrypted":false})"));
    EXPECT_EQ(request.jsonString, "{}");
    // Nothing but what the HTTP client adds by itself besides our one header.
    for (const auto& [name, value] : request.headers) {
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

TEST_F(HttpsApiGatewayTest, ServerErrorsKeepTheWholeBodyAndLogItCut) {
    const QByteArray body(600, 'x');
    backend->setDefaultReply(StandinReply::text(body, 500));
    const ApiResult result = post("{}");
    EXPECT_EQ(result.bresp.status, 0);
    EXPECT_EQ(result.bresp.code, "HTTP-500");
    EXPECT_EQ(result.bresp.message, QString(body));
    EXPECT_EQ(result.httpStatusCode, 0);
    EXPECT_EQ(lastLog().toLogLine().section('\n', 0, 0).section("] ", 1),
              "[ERROR  ] [API] HTTP 500: " + backend->apiUrl() + "/DAService/PostData");
    EXPECT_EQ(*lastLog().details, QString(500, 'x') + QChar(0x2026));

    backend->setDefaultReply(StandinReply::text("gone", 404));
    EXPECT_EQ(post("{}").bresp.code, "HTTP-404");

    // A redirect is not followed: it fails like any other status outside 2xx.
    StandinReply moved = StandinReply::text("moved", 302);
    moved.headers.append({"Location", (backend->apiUrl() + "/elsewhere").toUtf8()});
    backend->setDefaultReply(moved);
    EXPECT_EQ(post("{}").bresp.code, "HTTP-302");
    EXPECT_EQ(backend->requestCount(), 3);
}

TEST_F(HttpsApiGatewayTest, UnreadableRepliesAreTransportFailures) {
    const StandinReply cases[] = {
        StandinReply::text("", 204),
        StandinReply::json(ordered_json::array()),
        StandinReply::json({{"apiResponse", "[]"}}),
        StandinReply::text("not json", 200),
        StandinReply::success("[]").withFault(StandinReply::Fault::CloseWithoutAnswer),
    };
    for (const auto& reply : cases) {
        backend->setDefaultReply(reply);
        AppLogNotifier::instance().clearAll();
        const ApiResult result = post("{}");
        EXPECT_EQ(result.bresp.code, "NET-999");
        EXPECT_EQ(result.bresp.message, "An error occurred while processing the request.");
        EXPECT_EQ(lastLog().message, "Request failed: " + backend->apiUrl() + "/DAService/PostData");
    }
    StandinReply created = StandinReply::success("[1]");
    created.status = 201;
    backend->setDefaultReply(created);
    EXPECT_EQ(post("{}").bresp.status, 1);
}

TEST_F(HttpsApiGatewayTest, DeadlineCountsTheWholeExchange) {
    backend->setDefaultReply(StandinReply::success("[]").withDelay(1500ms));
    const ApiResult result = post("{}", 300ms);
    EXPECT_EQ(result.bresp.code, "NET-408");
    EXPECT_EQ(result.bresp.message, "Request timed out. Please try again.");
    EXPECT_EQ(result.apiResponseHeader, "");
    EXPECT_EQ(lastLog().message, "Timeout: " + backend->apiUrl() + "/DAService/PostData");
    EXPECT_FALSE(lastLog().details.has_value());
}

TEST_F(HttpsApiGatewayTest, UntrustedServerAndMissingAddressFail) {
    QTemporaryDir otherCa;
    standin::StandinBackend untrusted(standin::StandinOptions{.certificateFolder = otherCa.path()});
    untrusted.start();
    untrusted.setDefaultReply(StandinReply::success("[]"));
    const ApiResult result =
        test::runTask(gateway.sendPostRequest("{}", untrusted.apiUrl() + "/DAService/PostData", 10s));
    EXPECT_EQ(result.bresp.code, "NET-999");
    EXPECT_EQ(untrusted.requestCount(), 0);

    box(kBoxGeneralSettings).put("endpointIpAddress", "");
    EXPECT_EQ(test::runTask(CCommon::sendGenericAPIRequest("dbo.x", "{}")).bresp.code, "NET-999");
}
