/*
 * Drives the sign-in pages from the outside, with keys, clicks and the back action, and checks
 * what the user sees, what the server received and which pages remain on the stack. Tests that
 * look at a moment in between either hold a server reply until they release it or step a driven
 * clock by hand. The fixtures build on one another: the first covers the employee ID and PIN, the
 * next adds the user name form, and the last starts with no stored server address. Replies must be
 * arranged before the action that sends the request.
 */
#include "core/async/spawn.h"
#include "features/auth/data/login_auth_facade.h"
#include "features/auth/presentation/login_email_form.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/login_pin_form.h"
#include "features/auth/presentation/pin_input_field.h"
#include "core/logging/app_log_notifier.h"
#include "sign_in_fixture.h"
#include "support/driven_clock.h"
#include "support/qt_warning_check.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/bottom_sheet_popup.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/theme/apply_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

class SignInScreensTest : public test::SignInTest {
protected:
    QLineEdit* employeeId() { return find<QLineEdit>("employeeIdField"); }
    // A missing label, a hidden one and an empty one all give the empty text, so comparing with ""
    // asks whether the user sees a message, not whether the label exists.
    QString shownText(const QString& labelName) {
        auto* label = find<QLabel>(labelName);
        return label && label->isVisible() ? label->text() : QString();
    }
    // From the sign-in page at a mobile width (the submit opens the PIN screen at once).
    PinInputField* pinScreenFor(const QString& id) {
        open(routes::login, 400);
        QTest::keyClicks(employeeId(), id);
        QTest::mouseClick(find<QPushButton>("nextButton"), Qt::LeftButton);
        // The PIN field is on the page being opened, so the page change has to finish before the
        // lookup.
        settle();
        return find<PinInputField>("pinInput");
    }
    // The demo's replies to the route wait until released.
    void holdRepliesTo(const QString& held) {
        // This replaces the fixture's handler. The demo still works out each reply at once, and
        // only the sending of those for the held route waits, so backend->heldCount() tells a test
        // that the request has arrived. Replies to other routes go out straight away.
        backend->setHandler([this, held](const standin::RecordedRequest& r) -> std::optional<standin::StandinReply> {
            std::optional<standin::StandinReply> reply = demo->answer(r);
            return reply && r.route == held ? std::optional(reply->held()) : reply;
        });
    }
    // Escape where the keyboard is and on a widget of the screen below, then the back action.
    void pressBack(QWidget* underneath) {
        // Without a focused widget the key goes to the window, because keyClick needs a target.
        // The direct maybePop covers a back action that does not come from the keyboard. Callers
        // compare the page names before and after.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : root.get(), Qt::Key_Escape);
        QTest::keyClick(underneath, Qt::Key_Escape);
        root->navigator().maybePop();
    }
    void activate() {
        // Qt gives a widget the keyboard focus only in the active window, so tests that check
        // hasFocus call this first. The assertion ends this helper alone; the calling test goes on
        // with the failure recorded.
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }
    static QString closedPortAddress() {
        QTcpServer probe;
        // With no port given, the system picks a free one, so the address is valid but nothing
        // listens there after the return.
        probe.listen(QHostAddress::LocalHost);
        return QStringLiteral("127.0.0.1:%1").arg(probe.serverPort()); // closed once probe goes
    }
};

TEST_F(SignInScreensTest, EmployeeIdKeepsDigitsOnlyAndMustNotBeEmpty) {
    open(routes::login, 400);
    // Characters that are not digits are dropped one by one instead of the whole input being
    // refused: typing "12a3" leaves "123".
    QTest::keyClicks(employeeId(), "12a3");
    EXPECT_EQ(employeeId()->text(), "123");
    employeeId()->clear();
    QApplication::clipboard()->setText("10-01");
    employeeId()->setFocus();
    // Pasting reaches the field by another way than single keys, so the filter is checked there
    // too: "10-01" becomes "1001".
    QTest::keySequence(employeeId(), QKeySequence::Paste);
    EXPECT_EQ(employeeId()->text(), "1001");

    employeeId()->clear();
    QTest::mouseClick(find<QPushButton>("nextButton"), Qt::LeftButton);
    EXPECT_EQ(shownText("employeeIdFieldError"), "Enter a valid employee ID");
    EXPECT_EQ(root->navigator().pageNames(), QStringList({routes::login}));
    QTest::keyClicks(employeeId(), "7"); // from the first edit on, it validates at every change
    EXPECT_EQ(shownText("employeeIdFieldError"), "");
}

// The page's one field to type into has the keyboard on arrival; Enter on the focused "Connect"
// connects, as a click does.
TEST_F(SignInScreensTest, TheFirstFieldHasTheKeyboardOnArrival) {
    open(routes::login, 1000);
    activate();
    EXPECT_TRUE(waitUntil([&] { return employeeId()->hasFocus(); }));
    open(routes::loginSettings, 1000);
    activate();
    auto* address = find<QLineEdit>("serverAddressField");
    ASSERT_TRUE(waitUntil([&] { return address->hasFocus(); }));
    // Enter in the address field only moves the focus to the button. It takes a second Enter, on
    // the button itself, to connect.
    QTest::keyClick(address, Qt::Key_Return);
    auto* connectButton = find<QPushButton>("connectButton");
    ASSERT_TRUE(connectButton->hasFocus()) << "the keyboard's action moves on";
    // The spy is attached after the first Enter, so the one click it counts belongs to the second.
    QSignalSpy pressed(connectButton, &QPushButton::clicked);
    QTest::keyClick(connectButton, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(SignInScreensTest, DesktopNextShowsLoadingForHalfASecondThenValidates) {
    test::DrivenClock clock; // the page's pause waits on it
    auto* page = qobject_cast<LoginPage*>(open(routes::login, 1400));
    ASSERT_TRUE(page);
    QTest::mouseClick(find<QPushButton>("nextButton"), Qt::LeftButton);
    EXPECT_EQ(root->loadingOverlay().text(), "loading");
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::busy);
    // The two steps close in on the limit: at 499 ms the page must still be busy, and the next
    // millisecond makes 500 and ends the pause. Running the event loop in between gives anything
    // that fires too early the chance to show.
    clock.advance(499ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::busy);
    EXPECT_EQ(shownText("employeeIdFieldError"), "");
    clock.advance(1ms);
    // No event loop runs after this advance, so the step itself must resume the page, hide the
    // overlay and validate the field.
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
    EXPECT_EQ(shownText("employeeIdFieldError"), "Enter a valid employee ID");
    EXPECT_EQ(root->navigator().pageNames(), QStringList({routes::login}));
    // End with the page's server check answered, not in the middle of its TLS handshake.
    ASSERT_TRUE(waitUntil([&] { return page->status() != LoginPage::Status::checking; }));
}

TEST_F(SignInScreensTest, BannerFollowsTheServerTest) {
    // With the reply held, the page stays in its checking state for as long as the test needs to
    // read the banner.
    backend->setReplyForPath("/Authenticate/ConnectionCheck", standin::StandinReply::success("").held());
    auto* page = qobject_cast<LoginPage*>(open(routes::login, 1000));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->banner()->text(), QString::fromUtf8("Verifying server connection\u2026"));
    // The release acts on replies already held, so the request must have arrived first.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return page->status() == LoginPage::Status::ok; }));
    EXPECT_TRUE(page->banner()->isHidden());
    EXPECT_EQ(page->banner()->text(), "");
}

TEST_F(SignInScreensTest, UnreachableServerShowsTheErrorBannerWithSettings) {
    // The page tests the server as it opens, so the unreachable address has to be stored before
    // that.
    box(kBoxGeneralSettings).put(QStringLiteral("endpointIpAddress"), closedPortAddress());
    auto* page = qobject_cast<LoginPage*>(open(routes::login, 700));
    ASSERT_TRUE(waitUntil([&] { return page->status() == LoginPage::Status::error; }, 10s));
    EXPECT_EQ(page->banner()->text(), "Unable to reach server.");
    auto* settings = page->findChild<QPushButton*>("bannerSettingsButton");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->text(), "Settings");
}

// The server is tested again 5 s after a failure, not before.
TEST_F(SignInScreensTest, TheErrorBannerClearsOnceTheServerAnswersAgain) {
    test::DrivenClock clock; // the page's rechecks wait on it
    // A queued reply is used up by one request. The first check loses its connection, and the
    // second is answered by the demo as usual.
    backend->queueReplyForPath("/Authenticate/ConnectionCheck",
                               standin::StandinReply::success("").withFault(standin::StandinReply::Fault::CloseWithoutAnswer));
    auto* page = qobject_cast<LoginPage*>(open(routes::login, 1000));
    ASSERT_TRUE(page);
    // Both conditions are needed: advancing the clock before the page waits on it would not count
    // towards the five seconds.
    ASSERT_TRUE(waitUntil([&] { return page->status() == LoginPage::Status::error && page->isRecheckWaiting(); }, 20s));
    EXPECT_EQ(page->banner()->text(), "Unable to reach server.");
    clock.advance(4999ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isRecheckWaiting());
    // After 4999 ms there is still the one request from opening the page; the final millisecond
    // brings the second.
    EXPECT_EQ(requestsTo("/Authenticate/ConnectionCheck").size(), 1);
    clock.advance(1ms);
    EXPECT_FALSE(page->isRecheckWaiting()); // the server is tested again
    ASSERT_TRUE(waitUntil([&] { return page->status() == LoginPage::Status::ok; }, 20s));
    EXPECT_TRUE(page->banner()->isHidden());
    EXPECT_EQ(requestsTo("/Authenticate/ConnectionCheck").size(), 2);
}

// A minute of a stopped server on the clock of the page's rechecks: the outage is logged when it
// begins and when it ends, not at each of the twelve checks in between.
TEST_F(SignInScreensTest, AServerDownForAMinuteIsLoggedOnceAndOnceMoreWhenItAnswers) {
    test::DrivenClock clock;
    // The driven minute passes faster than the network answers: a request's deadline may stop it while its
    // refusal is still queued inside Qt, which then warns that the reply failed twice.
    test::ExpectQtWarning raced(QStringLiteral("QNetworkReplyImplPrivate::error: Internal problem"),
                                test::ExpectQtWarning::Times::maybe);
    // The port is kept because the page goes on testing the same address, so the restarted server
    // must listen there again.
    const quint16 port = backend->port();
    backend.reset();
    // Entries from earlier work would mix with those of the outage, which are compared as a
    // complete list.
    AppLogNotifier::instance().clearAll();
    auto* page = qobject_cast<LoginPage*>(open(routes::login, 1000));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->status() == LoginPage::Status::error && page->isRecheckWaiting(); }, 20s));
    // With an interval of 5 s the loop runs for down = 0, 5, and so on up to 55, which makes
    // twelve rechecks.
    for (auto down = 0s; down < 60s; down += std::chrono::duration_cast<std::chrono::seconds>(LoginPage::kRecheckInterval)) {
        clock.advance(LoginPage::kRecheckInterval);
        // Each check has to fail and the next wait begin before the clock moves on; otherwise
        // several intervals would pass over a single check.
        ASSERT_TRUE(waitUntil([&] { return page->isRecheckWaiting(); }, 20s)) << down.count();
    }
    backend = std::make_unique<standin::StandinBackend>(standin::StandinOptions{.port = port});
    backend->start();
    // The handler went away with the old server, so the new one needs it again.
    backend->setHandler([this](const standin::RecordedRequest& r) { return demo->answer(r); });
    clock.advance(LoginPage::kRecheckInterval);
    ASSERT_TRUE(waitUntil([&] { return page->status() == LoginPage::Status::ok; }, 20s));
    QStringList outage;
    for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
        if (entry.tag == QStringLiteral("API")) {
            // The entries come newest first, so prepending puts them in the order in which they
            // happened.
            outage.prepend(entry.message);
        }
    }
    const QString server = QStringLiteral("https://127.0.0.1:%1").arg(port);
    // The comparison is with the whole list, so a line logged by one of the twelve rechecks would
    // make it fail.
    EXPECT_EQ(outage, (QStringList{"Request failed: " + backend->apiUrl() + "/Authenticate/ConnectionCheck",
                                   "Server answers again: " + server}));
}

TEST_F(SignInScreensTest, WrongPinShowsIncorrectPinUntilADigitIsDeleted) {
    PinInputField* pin = pinScreenFor("1001");
    ASSERT_TRUE(pin);
    EXPECT_EQ(find<QLabel>("employeeLine")->text(), "Employee # 1001");
    // Three digits must send nothing, because it is the length that triggers the sign-in.
    QTest::keyClicks(pin, "999");
    EXPECT_TRUE(requestsTo("/Authenticate/Login/").isEmpty());
    QTest::keyClicks(pin, "9"); // the fourth character posts at once
    EXPECT_EQ(root->loadingOverlay().text(), "Verifying...");
    ASSERT_TRUE(waitUntil([&] { return pin->shownErrorText() == LoginPinForm::kIncorrectPin; }));
    EXPECT_EQ(requestsTo("/Authenticate/Login/").size(), 1);
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
    pin->setFocus();
    // Deleting one character takes "9999" to "999" and clears the message with it.
    QTest::keyClick(pin, Qt::Key_Backspace);
    EXPECT_EQ(pin->text(), "999");
    EXPECT_EQ(pin->errorText(), "");
}

// Every kind of failed PIN sign-in leaves the PIN screen ready for a new try, with a message that
// stays until then: a refused PIN reads "Incorrect PIN", a failure on the way says what failed.
TEST_F(SignInScreensTest, AFailedPinSignInSaysWhyUntilTheNextTry) {
    QTemporaryDir otherCa;
    // The certificate of this second server comes from its own temporary folder. The client can
    // reach it, but the handshake with it fails.
    standin::StandinBackend untrusted(standin::StandinOptions{.certificateFolder = otherCa.path()});
    untrusted.start();
    const QString transportFailure = QStringLiteral("An error occurred while processing the request.");
    standin::StandinReply errorPage = standin::StandinReply::text("<html>500 boom</html>", 500);
    errorPage.headers = {{"Content-Type", "text/html"}};
    // The arrange step runs once the PIN screen is open, so the trouble it prepares meets the
    // sign-in and not the steps that lead there.
    struct Case {
        const char* name;
        QString pin;
        std::function<void()> arrange;
        QString message;
    };
    const QList<Case> cases{
        {"wrong PIN", "9999", [] {}, LoginPinForm::kIncorrectPin},
        {"dropped connection", "1234",
         [&] {
             // This covers one request only, so the second try of the same round is answered by
             // the demo.
             backend->queueReplyForPath("/Authenticate/Login/", standin::StandinReply::success("[]").withFault(
                                                                    standin::StandinReply::Fault::CloseWithoutAnswer));
         },
         transportFailure},
        {"server error page", "1234", [&] { backend->queueReplyForPath("/Authenticate/Login/", errorPage); },
         "The server answered HTTP 500."},
        {"TLS handshake failure", "1234",
         [&] { box(kBoxGeneralSettings).put(QStringLiteral("endpointIpAddress"), untrusted.endpointAddress()); },
         transportFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The address is stored anew in each round, because the TLS case leaves it pointing at the
        // other server.
        box(kBoxGeneralSettings).put(QStringLiteral("endpointIpAddress"), backend->endpointAddress());
        PinInputField* pin = pinScreenFor("1001");
        ASSERT_TRUE(pin);
        activate();
        c.arrange();
        pin->setFocus();
        QTest::keyClicks(pin, c.pin);
        // The hidden overlay shows that the attempt is over and the text that it failed; either
        // alone could be seen too early.
        ASSERT_TRUE(waitUntil([&] { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden &&
                                           !pin->shownErrorText().isEmpty(); }, 20s));
        EXPECT_EQ(pin->shownErrorText(), c.message);
        // It stays when the user comes back to the cells, until a character is deleted.
        QTest::mouseClick(pin, Qt::LeftButton);
        // A click gives the cells the focus again, and that by itself must not clear the message.
        ASSERT_TRUE(pin->hasFocus());
        EXPECT_EQ(pin->shownErrorText(), c.message);
        // Ready for a new try: the next fourth character signs in again.
        QTest::keyClick(pin, Qt::Key_Backspace);
        EXPECT_EQ(pin->shownErrorText(), "");
        // After the Backspace three characters remain, so this one is the fourth: "1234" has
        // become "1239", another PIN that does not sign in.
        QTest::keyClicks(pin, "9");
        EXPECT_EQ(root->loadingOverlay().text(), "Verifying...");
        // The second try has to finish within its own round, or its reply would arrive while the
        // next case is being set up.
        ASSERT_TRUE(waitUntil([&] { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden &&
                                           !pin->shownErrorText().isEmpty(); }, 20s));
    }
}

TEST_F(SignInScreensTest, KeysUnderTheOverlayStartNoSecondSignIn) {
    // The reply is held so that the keys below arrive while the first sign-in is still running.
    backend->queueReplyForPath("/Authenticate/Login/", standin::StandinReply::failure("AUTH-001", "no").held());
    PinInputField* pin = pinScreenFor("1001");
    ASSERT_TRUE(pin);
    QTest::keyClicks(pin, "9999");
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    QTest::keyClick(pin, Qt::Key_Backspace);
    // If these keys were taken, "9999" would turn into "9998" and reach four characters a second
    // time.
    QTest::keyClicks(pin, "8"); // a fourth character again while the first sign-in runs
    // A request that must not come cannot be waited for, so this leaves time for one to arrive
    // before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(requestsTo("/Authenticate/Login/").size(), 1);
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }));
}

TEST_F(SignInScreensTest, CorrectPinLeavesHomeAloneAndWelcomes) {
    PinInputField* pin = pinScreenFor("1001");
    ASSERT_TRUE(pin);
    QTest::keyClicks(pin, "1234");
    // The list must hold home alone. A PIN or sign-in page left beneath it would let back return
    // there after signing in.
    ASSERT_TRUE(waitUntil([&] { return root->navigator().pageNames() == QStringList({routes::home}); }, 10s));
    EXPECT_TRUE(snackTexts().contains("Welcome!"));
    ASSERT_TRUE(CCommon::currentUser.has_value());
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
}

TEST_F(SignInScreensTest, PinBackReturnsToTheFilledSignInPage) {
    ASSERT_TRUE(pinScreenFor("1002"));
    QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(root->navigator().pageNames(), QStringList({routes::login}));
    // The sign-in page stayed on the stack beneath the PIN screen, so what was typed is still in
    // its field.
    EXPECT_EQ(employeeId()->text(), "1002");
}

TEST_F(SignInScreensTest, BackDuringAPinSignInWaitsForItAndHomeOpens) {
    holdRepliesTo("/Authenticate/Login/");
    PinInputField* pin = pinScreenFor("1001");
    ASSERT_TRUE(pin);
    activate();
    QTest::keyClicks(pin, "1234");
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }, 10s));
    EXPECT_EQ(root->loadingOverlay().text(), "Verifying...");
    // This overlay is dark, while the one shown during a connection test further down is clear.
    EXPECT_EQ(root->loadingOverlay().mask(), LoadingOverlayService::Mask::black);
    const QStringList pages = root->navigator().pageNames();
    // No back action may change the stack while the sign-in runs; otherwise the reply would find a
    // different set of pages.
    pressBack(pin);
    EXPECT_EQ(root->navigator().pageNames(), pages);
    // Once the reply goes out, the sign-in completes as if back had never been pressed.
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return root->navigator().pageNames() == QStringList({routes::home}); }, 10s));
    EXPECT_TRUE(snackTexts().contains("Welcome!"));
}

class UserNameSignInTest : public SignInScreensTest {
protected:
    // Returns once a domain is selected, so tests can sign in without racing the loading of the
    // list. A missing form is recorded as a failure and returned as null, because the check stops
    // before using it.
    LoginEmailForm* openEmail() {
        open(routes::login, 1000);
        QTest::mouseClick(find<QPushButton>("emailLoginButton"), Qt::LeftButton);
        settle();
        auto* form = find<LoginEmailForm>("loginEmailForm");
        EXPECT_TRUE(form && waitUntil([&] { return form->domain()->currentIndex() >= 0; }, 10s));
        return form;
    }
};

// As on the other sign-in pages, typing on arrival goes into the first field.
TEST_F(UserNameSignInTest, TheUserNameFieldHasTheKeyboardOnArrival) {
    LoginEmailForm* form = openEmail();
    ASSERT_TRUE(form);
    activate();
    // The focus may arrive only after the page is shown, so it is waited for instead of read once.
    ASSERT_TRUE(waitUntil([&] { return form->userName()->edit()->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), "ann");
    EXPECT_EQ(form->userName()->edit()->text(), "ann");
}

TEST_F(UserNameSignInTest, BlankUserNameSendsNothing) {
    LoginEmailForm* form = openEmail();
    // A name of nothing but spaces counts as empty, although the field itself holds three
    // characters.
    QTest::keyClicks(form->userName()->edit(), "   ");
    QTest::keyClicks(form->password()->edit(), "x");
    QTest::mouseClick(form->signInButton(), Qt::LeftButton);
    EXPECT_EQ(form->userName()->errorText(), "Enter your username or email");
    // Leaves a short time for a wrongly sent request to reach the server before its absence is
    // checked.
    QTest::qWait(100);
    EXPECT_TRUE(requestsTo("/Authenticate/DomainLogin").isEmpty());
}

TEST_F(UserNameSignInTest, FailedDomainListFallsBackToLocalLoginAndSendsTrimmedName) {
    // The form asks for the domains while it opens, so this reply is set before openEmail. The
    // list then falls back to its single local entry.
    backend->setReplyForPath("/Authenticate/DomainList", standin::StandinReply::failure("X", "down"));
    backend->setReplyForPath("/Authenticate/DomainLogin",
                             standin::StandinReply::failure("AUTH-001", "Wrong user name or password."));
    LoginEmailForm* form = openEmail();
    EXPECT_EQ(form->domain()->count(), 1);
    EXPECT_EQ(form->domain()->currentText(), "Local System Login");
    // The two fields are treated differently. The name "  mlee " is sent as "mlee", while the
    // password "pass " keeps its space, which may be part of it.
    QTest::keyClicks(form->userName()->edit(), "  mlee ");
    QTest::keyClicks(form->password()->edit(), "pass ");
    QTest::mouseClick(form->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return snackTexts().contains("Wrong user name or password."); }, 10s));
    const auto sent = requestsTo("/Authenticate/DomainLogin");
    ASSERT_EQ(sent.size(), 1);
    const ordered_json body = json::parse(sent[0].body);
    // The fallback entry shows a readable name but sends its value, ".".
    EXPECT_EQ(body.at("Domain"), ".");
    EXPECT_EQ(body.at("LoginID"), "mlee");
    EXPECT_EQ(body.at("Password"), "pass ");
    EXPECT_EQ(form->userName()->text(), "  mlee "); // the form stays filled
    // After a refusal the button works again and the fields keep their text, so the user can
    // correct one of them and retry.
    EXPECT_TRUE(form->signInButton()->isEnabled());
}

TEST_F(UserNameSignInTest, DemoUserSignsInWithItsDomain) {
    LoginEmailForm* form = openEmail();
    // The lookup goes by the stored domain value and not by the shown text. It gives -1 if there
    // is no such entry, and setting that index would leave nothing selected, hence the check.
    const int plant = form->domain()->findData("PLANT");
    ASSERT_GE(plant, 0) << form->domain()->currentData().toString().toStdString();
    form->domain()->setCurrentIndex(plant);
    QTest::keyClicks(form->userName()->edit(), "mlee");
    QTest::keyClicks(form->password()->edit(), "demo-pass");
    QTest::mouseClick(form->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return root->navigator().pageNames() == QStringList({routes::home}); }, 10s));
    EXPECT_TRUE(snackTexts().contains("Welcome!"));
}

TEST_F(UserNameSignInTest, BackDuringASignInWaitsForItAndHomeOpens) {
    // Only the sign-in route is held, so the domain list still loads and the form can be filled
    // in.
    holdRepliesTo("/Authenticate/DomainLogin");
    LoginEmailForm* form = openEmail();
    activate();
    form->domain()->setCurrentIndex(form->domain()->findData("PLANT"));
    QTest::keyClicks(form->userName()->edit(), "mlee");
    QTest::keyClicks(form->password()->edit(), "demo-pass");
    QTest::mouseClick(form->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }, 10s));
    EXPECT_EQ(root->loadingOverlay().text(), "Verifying...");
    const QStringList pages = root->navigator().pageNames();
    // The password field stands for the page under the overlay: Escape sent straight to it must do
    // nothing either.
    pressBack(form->password()->edit());
    EXPECT_EQ(root->navigator().pageNames(), pages);
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return root->navigator().pageNames() == QStringList({routes::home}); }, 10s));
    EXPECT_TRUE(snackTexts().contains("Welcome!"));
}

class ServerSetupTest : public SignInScreensTest {
protected:
    void SetUp() override {
        SignInScreensTest::SetUp();
        // Cleared after the base set-up, so whatever that stored is gone and the page starts
        // without a server address.
        box(kBoxGeneralSettings).clear();
    }
    // An empty address types nothing, so the button is pressed on an untouched field.
    void connectTo(const QString& address) {
        open(routes::loginSettings, 1000);
        QTest::keyClicks(find<QLineEdit>("serverAddressField"), address);
        QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    }
};

TEST_F(ServerSetupTest, BackWhileConnectingWaitsForTheTest) {
    holdRepliesTo("/Authenticate/ConnectionCheck");
    open(routes::home, 1000); // a page below, so back has somewhere to go
    root->navigator().pushNamed(routes::loginSettings, PageTransition::none());
    activate();
    auto* address = find<QLineEdit>("serverAddressField");
    QTest::keyClicks(address, backend->endpointAddress());
    QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    // Back is tried only once the connection test has reached the server, so the page is sure to
    // be in the middle of it.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }, 10s));
    EXPECT_EQ(root->loadingOverlay().text(), "Connecting...");
    EXPECT_EQ(root->loadingOverlay().mask(), LoadingOverlayService::Mask::clear);
    pressBack(address);
    EXPECT_EQ(root->navigator().pageNames(), QStringList({routes::home, routes::loginSettings}));
    backend->releaseHeld();
    // Only the top route is compared here, since home was opened below and the question is where
    // the test leads.
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentRoute().name == routes::login; }, 10s));
}

// Tab and typing stay inside what is open over the form; the focus comes back when it closes.
TEST_F(ServerSetupTest, AlertsAndSheetsKeepTheKeyboard) {
    // Each case supplies its own way to open and close what lies over the form, and the loop runs
    // the same keyboard checks on both.
    struct Case {
        const char* name;
        std::function<void(QLineEdit* address)> open;
        std::function<void()> close;
    };
    const QString unreachable = closedPortAddress();
    const Case cases[] = {
        {"the connection error",
         [&](QLineEdit*) {
             // Calling click leaves the focus in the address field, where a mouse click could move
             // it to the button. The loop expects the focus back in that field at the end.
             find<QPushButton>("connectButton")->click(); // pressed without taking the focus
             ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() != nullptr; }, 35s));
             ASSERT_EQ(root->dialogHost().topDialog()->title(), "Error");
             // The loading overlay must be gone as well, so that what holds the keyboard
             // afterwards is the alert and not the overlay.
             ASSERT_TRUE(waitUntil([&] { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }));
         },
         [&] { root->dialogHost().topDialog()->press("Ok"); }},
        {"a bottom sheet",
         [&](QLineEdit*) {
             BottomSheetOptions sheet;
             // The field gives the sheet something that can take the focus and accept typing.
             sheet.content = new QLineEdit;
             // The sheet's task is started without waiting for it, so the test can go on and work
             // with the sheet while it is open.
             spawn(root->dialogs().showModalBottomSheet(std::move(sheet)));
             ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() != nullptr; }));
         },
         [&] { root->dialogHost().topPopup()->dismissByScrim(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(routes::loginSettings, 1000);
        activate();
        auto* address = find<QLineEdit>("serverAddressField");
        ASSERT_TRUE(waitUntil([&] { return address->hasFocus(); }));
        address->clear();
        QTest::keyClicks(address, unreachable);
        c.open(address);
        ModalPopup* popup = root->dialogHost().topPopup();
        ASSERT_NE(popup, nullptr);
        for (int i = 0; i < 10; ++i) {
            // The focused widget is asked for again each time, because every Tab may move it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == popup || popup->isAncestorOf(focus));
        QTest::keyClicks(focus, "X");
        QTest::keyClicks(address, "X"); // a key sent at the field itself does not reach it either
        // The address must still read exactly as typed before the popup opened; one stray "X"
        // would show here.
        EXPECT_EQ(address->text(), unreachable);
        c.close();
        // Closing must hand the focus back to the field that had it, without a click from the
        // user.
        EXPECT_TRUE(waitUntil([&] { return address->hasFocus(); }));
    }
}

TEST_F(ServerSetupTest, FreshInstallShowsTheDefaultPath) {
    open(routes::loginSettings, 1000);
    EXPECT_EQ(find<QLineEdit>("apiPathField")->text(), "/MobileApi/api");
    // The path is shown but cannot be edited on this page.
    EXPECT_FALSE(find<QLineEdit>("apiPathField")->isEnabled());
    EXPECT_EQ(find<QLineEdit>("serverAddressField")->text(), "");
}

TEST_F(ServerSetupTest, ClosedPortAlertsWithTheConnectionError) {
    const QString address = closedPortAddress();
    connectTo(address);
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() != nullptr; }, 35s));
    EXPECT_EQ(root->dialogHost().topDialog()->title(), "Error");
    EXPECT_EQ(root->dialogHost().topDialog()->message(), LoginAuthFacade::kConnectionFailedText);
    // A failed test does not undo the entry: the address stays stored although the server could
    // not be reached.
    EXPECT_EQ(CCommon::getGeneralSettings().endpointIpAddress, address); // stored as typed
    EXPECT_EQ(root->navigator().pageNames(), QStringList({routes::loginSettings}));
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
}

TEST_F(ServerSetupTest, SuccessfulTestLeadsToTheSignInPage) {
    connectTo(backend->endpointAddress());
    // The settings page must not remain beneath the sign-in page, so the whole stack is compared.
    ASSERT_TRUE(
        waitUntil([&] { return root->navigator().pageNames() == QStringList({routes::login}); }, 10s));
    EXPECT_EQ(CCommon::getGeneralSettings().endpointIpAddress, backend->endpointAddress());
}

TEST_F(ServerSetupTest, EmptyAddressIsRefused) {
    connectTo("");
    // The refusal appears at the field itself, with no overlay, and nothing is sent.
    EXPECT_EQ(find<QLabel>("serverAddressFieldError")->text(), "Enter the server endpoint address");
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
    QTest::qWait(100);
    EXPECT_TRUE(requestsTo("/Authenticate/ConnectionCheck").isEmpty());
}

// Pictures of the sign-in page at the four layout widths, for a person to look at.
TEST_F(SignInScreensTest, Screenshots) {
    // Without the variable the test is skipped, so an ordinary run writes no files.
    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set QV_SCREENSHOT_DIR to write them";
    }
    applyTheme(*qApp, ThemeState{});
    // This value is static and outlives the test, so it is reset at the end.
    CCommon::ipAddress = QStringLiteral("192.168.1.23");
    for (int width : {1400, 1000, 700, 400}) {
        // Only 400 is below 600 and gets the height 820; the other three widths get 800.
        open(routes::login, width, width < 600 ? 820 : 800);
        settle();
        QTest::qWait(300);
        // The width goes into the file name, giving login_1400.png and so on. The folder must
        // already exist, because saving a picture does not create it.
        root->grab().save(QString::fromUtf8(folder) + QStringLiteral("/login_%1.png").arg(width));
    }
    for (const QString& route : {routes::loginSettings}) {
        open(route, 1000);
        settle();
        root->grab().save(QString::fromUtf8(folder) + "/settings_1000.png");
    }
    CCommon::ipAddress.reset();
}

} // namespace
} // namespace qv
