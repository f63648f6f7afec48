#include "core/logging/app_logger.h"
#include "features/auth/data/login_auth_facade.h"
#include "features/system_settings/presentation/system_settings_routes.h"
#include "features/system_settings/presentation/systems_settings_page.h"
#include "features/system_settings/widgets/setting_row.h"
#include "features/system_settings/widgets/settings_page_frame.h"
#include "standin_backend/standin_reply.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/loading_overlay.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

class SystemsSettingsPageTest : public test::StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        root = std::make_unique<RootWindow>();
        registerSystemSettingsRoutes(root->routes());
        root->routes().add(routes::login, RouteRegistry::placeholder(routes::login));
    }
    void TearDown() override {
        // The window and its deferred deletions are finished off before the logger and the backend
        // go, so no widget is left that could still use them.
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        AppLogger::resetInstanceForTesting();
        StandinTest::TearDown();
    }

    // Writes straight to the settings box, past the page. The tests call it before open(), so the
    // page starts from these values.
    void storeEndpoint(const QString& address, const QString& path) {
        box(kBoxGeneralSettings).put(QStringLiteral("endpointIpAddress"), address);
        box(kBoxGeneralSettings).put(QStringLiteral("endpointPath"), path);
    }
    SystemsSettingsPage* open(int width = 1000) {
        root->resize(width, 800);
        root->show();
        // Clears the stack down to login, so the page can be opened repeatedly within one test and
        // always has login to go back to.
        root->navigator().pushNamedAndRemoveAll(routes::login, PageTransition::none());
        root->navigator().pushNamed(routes::systemSettings, PageTransition::none());
        page = qobject_cast<SystemsSettingsPage*>(root->navigator().currentPage());
        return page;
    }
    template <typename T> T* find(const QString& name) const {
        // The page deletes itself from this pointer when it is closed, hence the check for null.
        return page ? page->findChild<T*>(name) : nullptr;
    }
    QString subtitle(const QString& row) const { return find<SettingRow>(row)->subtitle(); }
    QString testedUrl() const { return find<QLabel>("testedUrl")->text(); }
    // The label has to exist even when there is nothing to report; only its visibility changes.
    bool noteShown() const { return find<QLabel>("unsavedNote")->isVisible(); }
    DialogPopup* dialog() const { return root->dialogHost().topDialog(); }
    // Opens the row's dialog, replaces its text and presses Save.
    void edit(const QString& row, const QString& text) {
        QTest::mouseClick(find<SettingRow>(row), Qt::LeftButton);
        // A failed assertion here ends the helper and not the test that called it.
        ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
        auto* field = qobject_cast<QLineEdit*>(dialog()->content());
        ASSERT_TRUE(field);
        // The keys are meant for a field that is ready for input, so the focus is awaited before
        // the old text is selected and typed over.
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
        field->selectAll();
        QTest::keyClicks(field, text);
        dialog()->press("Save");
        ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    }
    // Only clicks. The check goes on after the return, so callers wait for a dialog or for the
    // backend before looking at results.
    void testAndSave() { QTest::mouseClick(find<QPushButton>("testAndSaveButton"), Qt::LeftButton); }
    bool overlayHidden() const { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }
    // Picks the connection checks out of everything the backend recorded, so other requests don't
    // disturb the counts.
    QList<standin::RecordedRequest> checks() const {
        QList<standin::RecordedRequest> found;
        for (const auto& r : backend->requests()) {
            if (r.route == "/Authenticate/ConnectionCheck") {
                found << r;
            }
        }
        return found;
    }
    // The status is what decides the outcome: the tests use 1 for success and 2 for a check that
    // was answered but not passed. A held reply stays with the backend until releaseHeld(), which
    // freezes the check midway.
    void replyToCheck(int status, bool held = false) {
        standin::StandinReply reply =
            standin::StandinReply::json(standin::replyEnvelope(status, "CODE", "Connection successful", ""));
        backend->setReplyForPath("/Authenticate/ConnectionCheck", held ? reply.held() : reply);
    }

    std::unique_ptr<RootWindow> root;
    QPointer<SystemsSettingsPage> page;
};

// Escape leaves the page as the back action does, wherever on it the keyboard is.
TEST_F(SystemsSettingsPageTest, EscapeLeavesThePage) {
    ASSERT_NE(open(), nullptr);
    // Names are collected instead of pointers, because Escape closes the page and every round
    // opens a new one with new widgets.
    QStringList stops;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            stops << w->objectName();
        }
    }
    ASSERT_FALSE(stops.isEmpty());
    // Round -1 sends the key to the page itself, and the rounds from 0 on to one tab stop each.
    for (int stop = -1; stop < stops.size(); ++stop) {
        SCOPED_TRACE(stop < 0 ? "the page" : stops.at(stop).toStdString());
        ASSERT_NE(open(), nullptr);
        root->activateWindow();
        // A widget gets the keyboard focus only in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
        QWidget* target = page;
        if (stop >= 0) {
            target = nullptr;
            for (QWidget* w : page->findChildren<QWidget*>(stops.at(stop))) {
                // Several widgets may share a name, so only a visible one that takes the Tab focus
                // is accepted.
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible()) {
                    target = w;
                }
            }
            ASSERT_NE(target, nullptr);
            target->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(waitUntil([&] { return target->hasFocus(); }));
        }
        QTest::keyClick(target, Qt::Key_Escape);
        // Either outcome counts as leaving: the page already deleted, or still waiting for
        // deletion but hidden.
        EXPECT_TRUE(waitUntil([&] { return page == nullptr || !page->isVisible(); }));
        EXPECT_EQ(root->navigator().currentRoute().name, routes::login);
    }
}

TEST_F(SystemsSettingsPageTest, WithoutAddressNothingCanBeTested) {
    // The path alone is not enough: the row shows it, but no address can be put together and the
    // button stays disabled.
    storeEndpoint("", "/MobileApi/api");
    ASSERT_TRUE(open());
    EXPECT_EQ(subtitle("serverAddressRow"), "Not configured");
    EXPECT_EQ(subtitle("apiPathRow"), "/MobileApi/api");
    EXPECT_EQ(testedUrl(), "Configure server address first");
    EXPECT_FALSE(find<QPushButton>("testAndSaveButton")->isEnabled());
    EXPECT_EQ(find<QLabel>("settingsTitle")->text(), "System Settings");
    EXPECT_EQ(find<QLabel>("settingsSubtitle")->text(), "Connectivity");
}

TEST_F(SystemsSettingsPageTest, PendingAddressShowsTheNoteOnlyWhenItDiffers) {
    storeEndpoint("10.0.0.5:8443", "/MobileApi/api");
    ASSERT_TRUE(open());
    EXPECT_EQ(testedUrl(), "https://10.0.0.5:8443/MobileApi/api");
    QTest::mouseClick(find<SettingRow>("serverAddressRow"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialog()->title(), "Server Address");
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog()->content())->text(), "10.0.0.5:8443");
    EXPECT_EQ(dialog()->actionLabels(), QStringList({"Cancel", "Save"}));
    dialog()->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    // Cancelling must leave no pending value at all, not even one equal to the stored address.
    EXPECT_FALSE(page->pendingAddress());

    const struct {
        QString typed;
        bool note;
    } cases[] = {{"10.0.0.5:8443", false}, {"10.0.0.6:8443", true}, {" 10.0.0.5:8443 ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        edit("serverAddressRow", c.typed);
        EXPECT_EQ(noteShown(), c.note);
        EXPECT_EQ(subtitle("serverAddressRow"), c.typed.trimmed());
    }
    // Saving in the dialog only makes the value pending; the box is unchanged after all three
    // edits.
    EXPECT_EQ(box(kBoxGeneralSettings).getText("endpointIpAddress"), "10.0.0.5:8443");
}

TEST_F(SystemsSettingsPageTest, SuccessfulTestStoresTheTrimmedAddressWithThePath) {
    const QString address = backend->endpointAddress();
    // The stored address is emptied, so the request can reach the backend only through the typed
    // one.
    storeEndpoint("", "/MobileApi/api");
    replyToCheck(1);
    ASSERT_TRUE(open());
    edit("serverAddressRow", "  " + address + "  ");
    EXPECT_EQ(testedUrl(), "https://" + address + "/MobileApi/api");
    testAndSave();
    // Read straight after the click, so the overlay must already be up when the click returns.
    EXPECT_EQ(root->loadingOverlay().text(), "Connecting...");
    // A real request goes over the network stack here, which is why the wait is longer than the
    // usual one.
    ASSERT_TRUE(waitUntil([&] { return dialog() && dialog()->title() == "Success"; }, 15s));
    EXPECT_EQ(dialog()->message(), "Connection successful");
    ASSERT_EQ(checks().size(), 1);
    // The configured path is put before the route, which shows that the pending address was
    // combined with the stored path.
    EXPECT_EQ(checks()[0].path, "/MobileApi/api/Authenticate/ConnectionCheck");
    EXPECT_EQ(box(kBoxGeneralSettings).getText("endpointIpAddress"), address);
    EXPECT_EQ(box(kBoxGeneralSettings).getText("endpointPath"), "/MobileApi/api");
    // Once stored, the value is no longer pending; otherwise the note would go on showing for an
    // address that is already saved.
    EXPECT_FALSE(page->pendingAddress());
    EXPECT_FALSE(noteShown());
    EXPECT_EQ(subtitle("serverAddressRow"), address);
    EXPECT_TRUE(waitUntil([&] { return overlayHidden(); }));
}

TEST_F(SystemsSettingsPageTest, CheckWithAnotherStatusStoresNothing) {
    storeEndpoint("10.0.0.1:1", "/MobileApi/api");
    // The backend answers normally but with a status other than 1, so this covers a refused check
    // and not a lost connection.
    replyToCheck(2);
    ASSERT_TRUE(open());
    edit("apiPathRow", "/MobileApi/api"); // the same path: only the address is unsaved
    edit("serverAddressRow", backend->endpointAddress());
    testAndSave();
    ASSERT_TRUE(waitUntil([&] { return dialog() && dialog()->title() == "Error"; }, 15s));
    EXPECT_EQ(dialog()->message(), LoginAuthFacade::kConnectionFailedText);
    EXPECT_EQ(checks().size(), 1);
    EXPECT_EQ(box(kBoxGeneralSettings).getText("endpointIpAddress"), "10.0.0.1:1");
    // The typed address survives the failure as a pending value, so the user can try again without
    // typing it anew.
    EXPECT_EQ(page->pendingAddress(), backend->endpointAddress());
    EXPECT_TRUE(noteShown());
    EXPECT_TRUE(waitUntil([&] { return overlayHidden(); }));
}

TEST_F(SystemsSettingsPageTest, ClosingDuringTheCheckStoresAndShowsNothing) {
    const QString stored = backend->endpointAddress();
    replyToCheck(1, true);
    ASSERT_TRUE(open());
    // Keeps the port, which is everything after the first colon, but names the host differently.
    // The text differs from the stored address while the check still arrives at the same backend,
    // so an unwanted save would show.
    edit("serverAddressRow", "localhost:" + stored.section(':', 1));
    testAndSave();
    // Makes sure the request has arrived and is waiting for its reply before the page is closed.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }, 15s));
    ASSERT_TRUE(root->navigator().pop());
    // Deletes the closed page now, so that the reply really arrives after it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(page.isNull());
    backend->releaseHeld();
    // The overlay belongs to the window and not to the page, so it must still be taken down after
    // the page has gone.
    ASSERT_TRUE(waitUntil([&] { return overlayHidden(); }, 15s));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(box(kBoxGeneralSettings).getText("endpointIpAddress"), stored);
}

TEST_F(SystemsSettingsPageTest, AutoLogoutTakesWholeNumbersOnly) {
    ASSERT_TRUE(open());
    QTest::mouseClick(find<QAbstractButton>("category1"), Qt::LeftButton);
    // Nothing has been stored by this test, so this is the value the page starts with.
    EXPECT_EQ(subtitle("autoLogoutRow"), "900 seconds of inactivity");
    // The cases build on each other. -5 is a whole number and is taken, negative or not. 12.5 has
    // a fraction and 99999999999 is beyond the 2147483647 of a 32-bit int, so both leave -5
    // standing. " 120 " is taken after trimming.
    const struct {
        QString typed;
        QString shown;
    } cases[] = {{"-5", "-5 seconds of inactivity"},
                 {"12.5", "-5 seconds of inactivity"},
                 {"99999999999", "-5 seconds of inactivity"},
                 {" 120 ", "120 seconds of inactivity"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        edit("autoLogoutRow", c.typed);
        EXPECT_EQ(subtitle("autoLogoutRow"), c.shown);
    }
    EXPECT_EQ(box(kBoxGeneralSettings).getInt("timeoutInSeconds"), 120);
}

TEST_F(SystemsSettingsPageTest, NarrowShowsOnePaneAndPendingValuesSurvive) {
    // 699 is the widest narrow window; the resize to 700 below gives the two-pane layout.
    ASSERT_TRUE(open(699));
    SettingsPageFrame* frame = page->frame();
    EXPECT_TRUE(frame->isNarrow());
    EXPECT_TRUE(find<QWidget>("settingsCategoryList")->isVisible());
    EXPECT_FALSE(find<QWidget>("settingsPanelArea")->isVisible());
    QTest::mouseClick(find<QAbstractButton>("category1"), Qt::LeftButton);
    EXPECT_FALSE(find<QWidget>("settingsCategoryList")->isVisible());
    EXPECT_TRUE(find<QWidget>("securityPanel")->isVisible());
    EXPECT_EQ(find<QLabel>("settingsSubtitle")->text(), "Security");
    EXPECT_TRUE(find<QToolButton>("panelBackButton")->isVisible());
    QTest::mouseClick(find<QToolButton>("panelBackButton"), Qt::LeftButton);
    EXPECT_TRUE(find<QWidget>("settingsCategoryList")->isVisible());
    // The panel's back button returns to the list within the page and doesn't pop the route.
    EXPECT_EQ(root->navigator().currentPage(), page);

    root->resize(700, 800);
    ASSERT_TRUE(waitUntil([&] { return !frame->isNarrow(); }));
    EXPECT_TRUE(find<QWidget>("settingsCategoryList")->isVisible());
    // Security was chosen before going back to the list, and the wide layout shows it again
    // without another click.
    EXPECT_TRUE(find<QWidget>("securityPanel")->isVisible());
    EXPECT_EQ(find<QWidget>("settingsCategoryList")->width(), SettingsPageFrame::kListWidth);

    QTest::mouseClick(find<QAbstractButton>("category0"), Qt::LeftButton);
    edit("serverAddressRow", "10.9.9.9");
    // The log page is pushed on top, so the settings page stays alive underneath and keeps its
    // pending address until the pop uncovers it.
    QTest::mouseClick(find<QAbstractButton>("appLogLink"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentPage() != page; }));
    EXPECT_EQ(root->navigator().currentPage()->objectName(), "appLogPage");
    root->navigator().pop();
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentPage() == page; }));
    EXPECT_EQ(subtitle("serverAddressRow"), "10.9.9.9");
    EXPECT_TRUE(noteShown());
}

} // namespace
} // namespace qv
