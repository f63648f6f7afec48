/*
 * Checks signing in by PIN and by domain, the session set-up that follows, and the two ways a
 * session ends by itself: a failed set-up and an idle time-out. A good login reply sets the
 * current user, registers presence, fetches the menu rights and replaces the cached rows. The
 * tests follow that path through the recorded requests, the fakes' call list, the access cache and
 * the idle detector. Replies are set per path, so a test scripts a whole sign-in first and then
 * overrides the one reply it is about.
 */
#include "core/models/api_exception.h"
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "login_auth_test_fixture.h"

#include <QMouseEvent>
#include <QWidget>

using namespace qv;
using standin::StandinReply;
using namespace std::chrono_literals;

namespace {

// The flags mix numbers and booleans, and the second row carries only hasView, so both the
// conversion and the missing flags get tested.
const QString kTwoRights =
    R"([{"ProfileCode":"P","MenuCode":"ORM_ORDERING_MAIN","MenuCategCode":"ORM","hasView":1,"hasCreate":0,)"
    R"("hasEdit":true,"hasDelete":false,"hasApprove":0,"hasCancel":1},)"
    R"({"ProfileCode":"P","MenuCode":"CLM_MANAGE_CLIENTS","MenuCategCode":"CLM","hasView":true}])";

class SignInTest : public test::LoginAuthTest {
protected:
    static std::vector<HiveUserMenuAccess> cachedRows() {
        std::vector<HiveUserMenuAccess> rows;
        for (const BoxValue& value : box(kBoxUserAccessCache).values()) {
            rows.push_back(value.toRecord<HiveUserMenuAccess>());
        }
        return rows;
    }
    // The order is view, create, edit, delete, approve, cancel, return, and the tests rely on it:
    // index 6 is the return right.
    static std::vector<bool> grants(const HiveUserMenuAccess& r) {
        return {HiveUserMenuAccess::grants(r.view),    HiveUserMenuAccess::grants(r.create),
                HiveUserMenuAccess::grants(r.edit),    HiveUserMenuAccess::grants(r.delete_),
                HiveUserMenuAccess::grants(r.approve), HiveUserMenuAccess::grants(r.cancel),
                HiveUserMenuAccess::grants(r.return_)};
    }
    // Plants a row no scripted reply contains, which shows whether a sign-in replaced the cache or
    // left it alone.
    static void cacheOldRow() {
        box(kBoxUserAccessCache).add(BoxValue::record(HiveUserMenuAccess{"OLD", "OLD_MENU", "OLD", true}));
    }
};

} // namespace

TEST_F(SignInTest, EmployeeIdMustBeANumberAndThePinTravelsEnciphered) {
    const ApiResult invalid = test::runTask(facade.authenticatelogin("12a", test::kPin));
    EXPECT_EQ(invalid, LoginAuthFacade::localFailure("VAL-001", "Invalid Mobile ID — must be a number."));
    // The ID is refused before anything is sent.
    EXPECT_EQ(backend->requestCount(), 0);

    scriptSignIn("WH_CLERK", "[]");
    CCommon::ipAddress = "10.0.0.9";
    const ApiResult reply = test::runTask(facade.authenticatelogin("0012", test::kPin));
    // The address is static and would otherwise show up in the request bodies of later tests.
    CCommon::ipAddress.reset();
    EXPECT_EQ(reply.bresp.status, 1);
    const auto logins = requestsTo("/Authenticate/Login/");
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].path, backend->apiPath() + "/Authenticate/Login/");
    const ordered_json body = bodyOf(logins[0]);
    EXPECT_EQ(body["LoginID"], "0012"); // the text as typed
    // The PIN is enciphered between two copies of the ID as a number, so "0012" gives 12 here
    // although LoginID keeps its zeros.
    EXPECT_EQ(CCommon::decrypt(body["Pin"].get<QString>()), "12:1234:12");
    // The cipher text was checked above by deciphering it. Blanking it lets the remaining fields
    // be compared as text, order included.
    ordered_json expected = body;
    expected["Pin"] = "";
    EXPECT_EQ(json::writeCompactText(expected),
              R"({"LoginID":"0012","Pin":"","IPAddress":"10.0.0.9",)"
              R"("BrowserInfo":"","Channel":"QvMobile","DeviceInfo":"{}"})");
}

TEST_F(SignInTest, SessionSetUpSetsUserRegistersPresenceAndCachesRightsInReplyOrder) {
    cacheOldRow();
    scriptSignIn("WH_CLERK", kTwoRights);
    signIn();

    ASSERT_TRUE(CCommon::currentUser);
    EXPECT_EQ(CCommon::currentUser->ID, 41);
    EXPECT_EQ(fakes.calls(), QStringList{"registerUser"});
    // The rights request is an inner request of its own, for the signed-in user.
    const auto rightsRequests = requestsTo("/Authenticate/ProfileMenuAccess/");
    ASSERT_EQ(rightsRequests.size(), 1);
    const ordered_json body = bodyOf(rightsRequests[0]);
    // This request carries the row's ID, 41, and not the employee ID 12 that was typed at sign-in.
    EXPECT_EQ(body["LoginID"], 41);
    EXPECT_EQ(body["DeviceInfo"], "null");
    EXPECT_EQ(body["JSONString"], R"({"MenuCategoryCode":"","ProfileCode":"WH_CLERK"})");
    EXPECT_EQ(body["IsJSONStringEncrypted"], false);

    const auto rows = cachedRows();
    // Two rows and not three: the old row is gone.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].menuCode, "ORM_ORDERING_MAIN");
    EXPECT_EQ(rows[1].menuCode, "CLM_MANAGE_CLIENTS");
    EXPECT_EQ(rows[0].view, BoxValue(1)); // kept as received
    EXPECT_EQ(rows[0].edit, BoxValue(true));
    EXPECT_EQ(rows[1].return_, BoxValue(false)); // a missing flag reads as false
    // From the first row's 1, 0, true, false, 0, 1 and no return flag at all.
    EXPECT_EQ(grants(rows[0]), (std::vector<bool>{true, false, true, false, false, true, false}));

    EXPECT_TRUE(IdleDetector::instance().isInitialized());
    EXPECT_EQ(IdleDetector::instance().remainingTime(), 900s); // the default setting
}

TEST_F(SignInTest, AnAdministratorProfileGetsEveryRight) {
    // M_ADMIN counts at the end of the code as well as at its start, but not in lower case.
    const std::pair<const char*, bool> cases[] = {
        {"WH_M_ADMIN", true}, {"M_ADMINX", true}, {"wh_m_admin", false}, {"WH_CLERK", false}};
    for (const auto& [profile, administrator] : cases) {
        scriptSignIn(profile, kTwoRights);
        signIn();
        const auto rows = cachedRows();
        // Still two after repeated sign-ins, so each one replaces the rows instead of adding to
        // them.
        ASSERT_EQ(rows.size(), 2u) << profile;
        const std::vector<bool> fromServer{true, false, true, false, false, true, false};
        EXPECT_EQ(grants(rows[0]), administrator ? std::vector<bool>(7, true) : fromServer) << profile;
        // The second row has no return flag, so this right can only come from the profile.
        EXPECT_EQ(grants(rows[1])[6], administrator) << profile;
    }
}

TEST_F(SignInTest, EncipheredRightsAreDeciphered) {
    scriptSignIn("WH_CLERK", "");
    // Takes the place of the empty rights reply scripted just above.
    backend->setReplyForPath("/Authenticate/ProfileMenuAccess/",
                             StandinReply::success(CCommon::encrypt(kTwoRights), true));
    signIn();
    const auto rows = cachedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].menuCode, "CLM_MANAGE_CLIENTS");
}

TEST_F(SignInTest, AnEmptyRightsListSignsInWithAnEmptyCache) {
    cacheOldRow();
    scriptSignIn("WH_CLERK", "[]");
    signIn();
    EXPECT_TRUE(CCommon::currentUser);
    // An empty list is a valid answer: it removes the old row, and the user stays signed in.
    EXPECT_TRUE(box(kBoxUserAccessCache).isEmpty());
}

// The login itself succeeds in these cases and only the rights step fails. The error must reach
// the caller, and what was already set up must be undone: user cleared, presence unregistered,
// logout sent to the server.
TEST_F(SignInTest, AFailedSetUpRollsTheSessionBack) {
    struct Case {
        const char* name;
        StandinReply rights;
        const char* message; // empty: any reading error
    } cases[] = {
        {"server error", StandinReply::failure("EX-9999", "Rights are unavailable"),
         "Rights are unavailable"},
        {"timeout-like", StandinReply::failure("NET-408", "Request timed out. Please try again."),
         "Request timed out. Please try again."},
        {"not a list", StandinReply::success(R"({"MenuCode":"X"})"), ""},
        {"bad cipher text", StandinReply::success("QUJD", true), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, because an earlier case may have left rows behind and the check below
        // expects exactly one.
        box(kBoxUserAccessCache).clear();
        cacheOldRow();
        backend->clearRequests();
        fakes.calls().clear();
        scriptSignIn("WH_CLERK", "");
        backend->setReplyForPath("/Authenticate/ProfileMenuAccess/", c.rights);
        try {
            signIn();
            ADD_FAILURE() << "the sign-in succeeded";
        } catch (const ApiException& e) {
            // Server failures arrive as ApiException with the server's text unchanged. The two
            // unreadable replies have no expected text and should land in the handler below, where
            // a case that does expect one would fail.
            EXPECT_EQ(e.message(), c.message);
        } catch (const std::exception&) {
            EXPECT_STREQ(c.message, "");
        }
        EXPECT_FALSE(CCommon::currentUser);
        // The presence was registered before the rights were fetched, so the failure has to take
        // it back.
        EXPECT_EQ(fakes.calls(), (QStringList{"registerUser", "unregisterUser"}));
        const auto logouts = requestsTo("/Authenticate/Logout");
        ASSERT_EQ(logouts.size(), 1);
        // The logout still carries the token from the login reply, so it must be taken from the
        // user before the user is cleared.
        EXPECT_EQ(bodyOf(logouts[0])["SessionToken"], test::kToken.toStdString());
        if (c.message[0] != '\0') { // the rights never arrived: the old rows stay
            ASSERT_EQ(cachedRows().size(), 1u);
            EXPECT_EQ(cachedRows()[0].menuCode, "OLD_MENU");
        }
    }
}

TEST_F(SignInTest, AFailedOrUnreadableLoginReplySetsNothingUp) {
    backend->setReplyForPath("/Authenticate/Login/", StandinReply::failure("AUTH-01", "Wrong PIN"));
    const ApiResult refused = signIn();
    EXPECT_EQ(refused.bresp, (BaseResult{0, "AUTH-01", "Wrong PIN"}));

    // A refusal comes back as a result, but a success reply without a usable row throws. An empty
    // list holds no row, and a bare object is not the list this login expects.
    backend->setReplyForPath("/Authenticate/Login/", StandinReply::success("[]"));
    EXPECT_THROW(signIn(), JsonReadError);
    backend->setReplyForPath("/Authenticate/Login/", StandinReply::success(test::userRow()));
    EXPECT_THROW(signIn(), JsonReadError); // the PIN login's reply is a list

    EXPECT_FALSE(CCommon::currentUser);
    EXPECT_TRUE(requestsTo("/Authenticate/ProfileMenuAccess/").isEmpty());
    EXPECT_TRUE(fakes.calls().isEmpty());
}

TEST_F(SignInTest, WithoutACipherThePinLoginFailsLocally) {
    // SetUp has already configured a cipher, so the file is removed and the cipher reset before
    // the sign-in needs it. The PIN can't be enciphered then, and no request goes out.
    QFile::remove(test::TempAppFolder::appDataPath() + "/cipher.json");
    CCommon::resetCipherForTesting();
    const ApiResult reply = signIn();
    EXPECT_EQ(reply.bresp.code, "EX9999");
    EXPECT_EQ(reply.bresp.message,
              "An error has occured while processing the request. Please try again later.");
    EXPECT_EQ(backend->requestCount(), 0);
}

TEST_F(SignInTest, DomainLoginChecksTheNameAndAcceptsARowAlone) {
    const ApiResult blank = test::runTask(facade.authenticateDomainLogin("  ", test::kPassword, "."));
    EXPECT_EQ(blank, LoginAuthFacade::localFailure("VAL-002", "Enter a valid username/email."));
    EXPECT_EQ(backend->requestCount(), 0);

    // Supplies the rights reply that the set-up also needs after a domain login; the login reply
    // has its own path and is set next.
    scriptSignIn("WH_CLERK", "[]");
    backend->setReplyForPath("/Authenticate/DomainLogin", StandinReply::success(test::userRow()));
    const ApiResult reply =
        test::runTask(facade.authenticateDomainLogin("ana@plant", test::kPassword, "PLANTNET"));
    EXPECT_EQ(reply.bresp.status, 1);
    EXPECT_EQ(CCommon::currentUser->ID, 41);
    const auto logins = requestsTo("/Authenticate/DomainLogin");
    ASSERT_EQ(logins.size(), 1);
    ordered_json body = bodyOf(logins[0]);
    EXPECT_EQ(body["Password"], test::kPassword.toStdString());
    // Checked by itself above, then blanked to compare the rest of the body as text.
    body["Password"] = "";
    EXPECT_EQ(json::writeCompactText(body),
              R"({"LoginID":"ana@plant","Password":"","Domain":"PLANTNET",)"
              R"("IPAddress":"","BrowserInfo":"","Channel":"QvMobile","DeviceInfo":"{}"})");
}

TEST_F(SignInTest, IdleTimeOutSendsTheUserBackToTheSignInPage) {
    // A limit of 2 s in place of the default 900 s, stored before the sign-in so that the detector
    // starts with it.
    box(kBoxGeneralSettings).put("timeoutInSeconds", 2);
    scriptSignIn("WH_CLERK", "[]");
    signIn();
    // Drops the registerUser entry of the sign-in, leaving only what the time-out causes.
    fakes.calls().clear();

    // Input restarts the count.
    QWidget target;
    idle.advance(1500ms);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &move);
    // 3 s have passed in all, but only 1.5 s since the mouse moved, so nothing may happen yet. The
    // next 500 ms complete the 2 s.
    idle.advance(1500ms);
    EXPECT_TRUE(fakes.calls().isEmpty());

    idle.advance(500ms);
    EXPECT_EQ(fakes.calls(), QStringList{"showOnlyLogin"}); // at once
    // The page changes at once, while the logout request needs the event loop. The wait ends when
    // the report has arrived and the user is cleared.
    ASSERT_TRUE(test::waitUntil(
        [&] { return requestsTo("/Authenticate/Logout").size() == 1 && !CCommon::currentUser; }));
    EXPECT_EQ(fakes.calls(),
              (QStringList{"showOnlyLogin", "clearSnackBars",
                           "snackBar Session expired due to inactivity. 4000ms", "unregisterUser"}));
    const ordered_json logout = bodyOf(requestsTo("/Authenticate/Logout")[0]);
    EXPECT_EQ(logout["Remarks"], "Forced Logout - Session Expired");
    EXPECT_EQ(logout["SessionToken"], test::kToken.toStdString());
    // The logout identifies the user by employee ID, 12, unlike the rights request, which uses 41.
    EXPECT_EQ(logout["LoginID"], 12);
    EXPECT_TRUE(IdleDetector::instance().isPaused());

    // Paused: no second, forced logout later.
    QCoreApplication::sendEvent(&target, &move);
    // Five times the limit, and with fresh input just before it: neither may wake the paused
    // detector.
    idle.advance(10s);
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsTo("/Authenticate/Logout").size(), 1);
}
