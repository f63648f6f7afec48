/*
 * Checks the facade's calls around a session: logging out, testing the connection, listing the
 * domains and selecting assigned users. Most tests script a reply, run the task to its end, then
 * compare the result with the request the back end recorded. The three facade calls treat failure
 * differently: a logout returns it as a result, the connection check throws, and the domain list
 * falls back to a fixed entry and logs the reason. The time-out test also swaps in a driven clock
 * and a recording gateway.
 */
#include "core/models/api_exception.h"
#include "login_auth_test_fixture.h"
#include "support/driven_clock.h"
#include "support/recording_gateway.h"

using namespace qv;
using standin::StandinReply;
using namespace std::chrono_literals;

namespace {

class SessionCallsTest : public test::LoginAuthTest {
protected:
    // Keeps only the entries under the facade's tag, so lines logged by other parts don't disturb
    // the comparison. An entry without details ends in "-", which tells absent details from empty
    // ones.
    std::vector<QString> logLines() const {
        std::vector<QString> lines;
        for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
            if (entry.tag == LoginAuthFacade::kLogTag) {
                lines.push_back(entry.message + " | " + entry.details.value_or("-"));
            }
        }
        return lines;
    }
    QList<DomainListItem> domainsFor(const StandinReply& reply) {
        backend->setReplyForPath("/Authenticate/DomainList", reply);
        return test::runTask(facade.getDomainList());
    }
};

// The single entry offered when the server's list can't be used.
const QList<DomainListItem> kFallback{{"Local System Login", "."}};

} // namespace

TEST_F(SessionCallsTest, LogOutReportsAndEndsTheSessionHere) {
    CCommon::currentUser = UserInfoModel{.ID = 9, .EmployeeID = "E17", .SessionToken = "tok"};
    backend->setReplyForPath("/Authenticate/Logout", StandinReply::success(""));
    const BaseResult result = test::runTask(facade.logOut(""));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(fakes.calls(), QStringList{"unregisterUser"});
    const auto logouts = requestsTo("/Authenticate/Logout");
    ASSERT_EQ(logouts.size(), 1);
    EXPECT_EQ(logouts[0].path, backend->apiPath() + "/Authenticate/Logout");
    // The body is compared as text, which pins the field order as well. "E17" is not a number, so
    // LoginID goes as 0; the model's ID of 9 is not used in its place.
    EXPECT_EQ(QString::fromUtf8(logouts[0].body),
              R"({"SessionToken":"tok","Remarks":"","LoginID":0,"IPAddress":"","Channel":"QvMobile",)"
              R"("DeviceInfo":"null","BrowserInfo":""})");
    EXPECT_FALSE(CCommon::currentUser);
    EXPECT_TRUE(IdleDetector::instance().isPaused());

    // A numeric employee ID goes as a number; a failed report is a result, never an exception.
    CCommon::currentUser = UserInfoModel{.EmployeeID = " 0017", .SessionToken = test::kToken};
    backend->setReplyForPath("/Authenticate/Logout",
                             StandinReply::success("").withFault(StandinReply::Fault::CloseWithoutAnswer));
    const BaseResult failed = test::runTask(facade.logOut("Sign Out"));
    EXPECT_EQ(failed.status, 0);
    EXPECT_EQ(failed.code, "NET-999");
    // Index 1 is the second logout of this test. " 0017" loses its blank and its leading zeros and
    // goes as the number 17.
    EXPECT_EQ(bodyOf(requestsTo("/Authenticate/Logout")[1])["LoginID"], 17);
    // The local session ends even though the report never got an answer.
    EXPECT_FALSE(CCommon::currentUser);

    // Nobody signed in: empty token and LoginID 0.
    backend->setReplyForPath("/Authenticate/Logout", StandinReply::success(""));
    test::runTask(facade.logOut(""));
    const ordered_json anonymous = bodyOf(requestsTo("/Authenticate/Logout").last());
    EXPECT_EQ(anonymous["SessionToken"], "");
    EXPECT_EQ(anonymous["LoginID"], 0);
}

TEST_F(SessionCallsTest, LogOutNeverThrows) {
    class ThrowingService : public LoginAuthService {
    public:
        // The co_return after the throw is never reached, but it makes this function a coroutine.
        // The exception then surfaces when the task is awaited, not at the call itself.
        QCoro::Task<ApiResult> logOut(QString) override {
            throw std::runtime_error("settings unreadable");
            co_return ApiResult{};
        }
    };
    CCommon::currentUser = UserInfoModel{.SessionToken = test::kToken};
    // The temporary facade lives until the end of this full expression, so it outlasts the task
    // that runTask drives.
    const BaseResult result = test::runTask(LoginAuthFacade(std::make_shared<ThrowingService>()).logOut(""));
    EXPECT_EQ(result,
              (BaseResult{0, "EX9999",
                          "An error has occured while processing the request. Please try again later."}));
    EXPECT_FALSE(CCommon::currentUser);
}

TEST_F(SessionCallsTest, ConnectionCheckSucceedsOnlyOnStatusOne) {
    const QString base = backend->apiUrl();
    backend->setReplyForPath("/Authenticate/ConnectionCheck", StandinReply::success(""));
    const BaseResult ok = test::runTask(facade.apiConnectionCheck(base));
    EXPECT_EQ(ok.status, 1);
    const auto checks = requestsTo("/Authenticate/ConnectionCheck");
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0].body, "{}");

    // Three ways to miss status 1: a failure reply, a well-formed envelope with status 2, and
    // plain text sent with 500.
    const StandinReply failures[] = {
        StandinReply::failure("DB-1", "Database offline"),
        StandinReply::json(standin::replyEnvelope(2, "PENDING", "Not yet", "")),
        StandinReply::text("oops", 500),
    };
    for (const StandinReply& reply : failures) {
        backend->setReplyForPath("/Authenticate/ConnectionCheck", reply);
        try {
            test::runTask(facade.apiConnectionCheck(base));
            // Reached only if nothing was thrown; without it a check that wrongly passed would go
            // unnoticed.
            ADD_FAILURE() << "the check passed";
        } catch (const ApiException& e) {
            // The server's own code and text, such as DB-1, don't reach the caller: the message is
            // the same for the three replies.
            EXPECT_EQ(e.message(),
                      "Unable to connect to enpoint address. Make sure endpoint address and path is "
                      "correct. | Ref # TOERR-999");
        }
    }
}

TEST_F(SessionCallsTest, ConnectionCheckWaitsThirtySecondsAndATimeOutIsUnreachable) {
    {
        test::DrivenClock clock; // the request's deadline waits on it
        backend->setReplyForPath("/Authenticate/ConnectionCheck", StandinReply::success("").held());
        test::StartedTask<BaseResult> check(facade.apiConnectionCheck(backend->apiUrl()));
        // Time moves only once the back end holds the request. Advancing the clock earlier could
        // spend the time before the deadline was set.
        ASSERT_TRUE(test::waitUntil([&] { return backend->heldCount() == 1; }, 20s));
        // 29,999 ms leaves the check 1 ms short of its 30 s limit. Pending events are run before
        // the look at done(), so that a deadline firing too early would show.
        clock.advance(29'999ms);
        QCoreApplication::processEvents();
        EXPECT_FALSE(check.done());
        clock.advance(1ms);
        ASSERT_TRUE(test::waitUntil([&] { return check.done(); }, 20s));
        EXPECT_THROW(check.result(), ApiException);
    }

    // The second half swaps the gateway to see the arguments themselves: the route is appended to
    // the given address, the limit is 30 and the body is an empty object. TearDown clears the
    // gateway instance again.
    auto gateway = std::make_shared<test::RecordingGateway>();
    gateway->reply = test::RecordingGateway::failure("NET-408", "Request timed out. Please try again.");
    ApiGateway::setInstance(gateway);
    EXPECT_THROW(test::runTask(facade.apiConnectionCheck("https://plant:443/api")), ApiException);
    ASSERT_EQ(gateway->calls.size(), 1);
    EXPECT_EQ(gateway->calls[0].target, "https://plant:443/api/Authenticate/ConnectionCheck");
    EXPECT_EQ(gateway->calls[0].iduration, 30);
    EXPECT_EQ(gateway->calls[0].body, ordered_json::object());
}

// An object gives one item per member, in order, and a number becomes text, so 7 reads as "7". In
// a list each row gives one item under several key spellings: a null DisplayName is passed over
// for displayName, which also wins over key. A row with no value, such as {"Key":"Only"}, keeps
// its name with an empty domain.
TEST_F(SessionCallsTest, DomainListReadsObjectsAndRows) {
    struct Case {
        QString reply;
        QList<DomainListItem> items;
    } cases[] = {
        {R"({"PLANT":"PLANTNET"})", {{"PLANT", "PLANTNET"}}},
        {R"({"A":"a","B":7})", {{"A", "a"}, {"B", "7"}}},
        {R"([{"Key":"A","Value":"a"}])", {{"A", "a"}}},
        {R"([{"DisplayName":null,"displayName":"Plant","key":"x","Domain":"PN"},{"Key":"Only"}])",
         {{"Plant", "PN"}, {"Only", ""}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(domainsFor(StandinReply::success(c.reply)), c.items) << c.reply.toStdString();
    }
    // A list that was read leaves no line under the facade's tag, unlike the fallback.
    EXPECT_TRUE(logLines().empty());

    // The second argument marks the reply as enciphered; the items must come out as they do from
    // the plain text.
    const QString enciphered = CCommon::encrypt(R"({"PLANT":"PLANTNET"})");
    EXPECT_EQ(domainsFor(StandinReply::success(enciphered, true)),
              (QList<DomainListItem>{{"PLANT", "PLANTNET"}}));
    const auto lists = requestsTo("/Authenticate/DomainList");
    EXPECT_EQ(lists.last().body, "{}");
}

TEST_F(SessionCallsTest, DomainListFallsBackAndSaysWhy) {
    // 602 characters in all. The log keeps the first 500, here the bracket and 499 blanks, and
    // adds an ellipsis to show the cut.
    const QString longReply = "[" + QString(600, ' ') + "]";
    // This deciphers to an empty list, yet the log must show the text as it arrived, not "[]".
    const QString enciphered = CCommon::encrypt("[]");
    struct Case {
        StandinReply reply;
        QString logged;
    } cases[] = {
        {StandinReply::success("[]"), "getDomainList: response parsed to an empty/unrecognized shape | []"},
        {StandinReply::success("5"), "getDomainList: response parsed to an empty/unrecognized shape | 5"},
        {StandinReply::success(longReply),
         "getDomainList: response parsed to an empty/unrecognized shape | " + longReply.left(500) + "…"},
        {StandinReply::success(enciphered, true),
         "getDomainList: response parsed to an empty/unrecognized shape | " + enciphered},
        {StandinReply::failure("AUTH-9", "No domains"),
         "getDomainList: non-success status 0 (AUTH-9) — No domains | -"},
    };
    for (const Case& c : cases) {
        // Empties the list so that the one expected line can only come from this case.
        AppLogNotifier::instance().clearAll();
        EXPECT_EQ(domainsFor(c.reply), kFallback);
        EXPECT_EQ(logLines(), std::vector<QString>{c.logged});
    }

    // The first text isn't JSON at all; the second is, but its element is a number and not a row.
    // Both count as parse failures and are logged as errors, whereas "[]" and "5" above are
    // reported as an unrecognized shape.
    for (const QString& bad : {QString("not json"), QString(R"([1])")}) {
        AppLogNotifier::instance().clearAll();
        EXPECT_EQ(domainsFor(StandinReply::success(bad)), kFallback);
        // Stops here if the line is missing, since the next check reads index 0.
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_TRUE(logLines()[0].startsWith("getDomainList: failed to parse response | "))
            << bad.toStdString();
        EXPECT_EQ(AppLogNotifier::instance().entries().first().level, AppLogLevel::error);
    }
}

TEST_F(SessionCallsTest, AssignedUsersGoThroughTheGateway) {
    backend->setReplyForProcedure("dbo.sp_mb_user_assigned_list_select", StandinReply::success("[]"));
    // Calls the service directly, without the facade. The reply is scripted by procedure name, and
    // the JSON argument must arrive character for character.
    const ApiResult reply =
        test::runTask(service->assignedUsersSelect(R"({"MenuCode":"ORF_ORDER_FULLFILLMENT"})"));
    EXPECT_EQ(reply.bresp.status, 1);
    ASSERT_EQ(backend->requestCount(), 1);
    EXPECT_EQ(backend->requests()[0].jsonString, R"({"MenuCode":"ORF_ORDER_FULLFILLMENT"})");
}
