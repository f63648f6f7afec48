#pragma once

#include "core/async/spawn.h"
#include "core/crypto/payload_cipher.h"
#include "core/idle/idle_detector.h"
#include "core/state/provider_container.h"
#include "core/time/date_time.h"
#include "core/utils/ccommon.h"
#include "features/auth/data/login_auth_facade.h"
#include "features/auth/data/login_auth_service.h"
#include "features/holiday/data/holiday_service.h"
#include "features/holiday/presentation/holiday_pages.h"
#include "features/holiday/providers/holiday_list.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/bar_code_scan_page.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/home_routes.h"
#include "standin_backend/demo_backend.h"
#include "support/run_task.h"
#include "support/snack_texts.h"
#include "support/standin_fixture.h"
#include "support/temp_app_folder.h"
#include "support/test_paths.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/snack_bar_host.h"
#include "widgets/window/window_close_guard.h"
#include "support/shown_page.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <memory>

namespace qv::test {

// The home shell over the stand-in serving its demo data, holidays included, with a fresh holiday
// list and the shell's page list as after a first sign-in.
class HolidayPagesTest : public StandinTest {
protected:
    // Taken from the service itself, so that queued replies and request counts go by the names the
    // client sends.
    static inline const QString kList = HolidayService::kListProcedure;
    static inline const QString kInsert = HolidayService::kInsertProcedure;
    static inline const QString kDelete = HolidayService::kDeleteProcedure;

    void SetUp() override {
        StandinTest::SetUp();
        // The same pair goes into the client's file and into the demo back end; with different
        // values neither side could read the other's payloads.
        const QByteArray key(32, 'k');
        const QByteArray iv(16, 'v');
        QFile config(TempAppFolder::appDataPath() + "/cipher.json");
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // Base64 has no character that JSON must escape, so plain concatenation is enough: 32
        // bytes become 44 characters and 16 become 24.
        config.write("{\"cipherKey\":\"" + key.toBase64() + "\",\"cipherIv\":\"" + iv.toBase64() + "\"}");
        config.close();
        // Comes after close(), which flushes the file, so a cipher built from here on finds the
        // finished configuration.
        CCommon::resetCipherForTesting();
        demo = std::make_unique<standin::DemoBackend>(qv::test::besideTestExecutable(QV_STANDIN_DEMO_DIR), PayloadCipher(key, iv));
        // The handler dereferences demo at each request, so demo may go only when no request can
        // come any more.
        backend->setHandler([this](const standin::RecordedRequest& r) { return demo->answer(r); });
        ProviderContainer::instance().invalidate(holidayListProvider);
        // The selected menu state is an index into this list, as currentKind shows, so order
        // matters here.
        pageListMainMenu() = {HomePage::descriptor(), BarCodeScanPage::descriptor(),
                              PageDescriptor(PageKinds::TagScannerPage)};
        registerHolidayPages();
    }
    void TearDown() override {
        // Moves are waited for before loads, since a move that shows the calendar can itself start
        // a load.
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        // Nothing may still wait for the stand-in when it goes.
        waitUntil([] { return !holidays().isLoading(); });
        root.reset();
        WindowCloseGuard::unregister();
        // Destroys widgets left to deleteLater now, while the list, user and clock they may use
        // are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProviderContainer::instance().invalidate(holidayListProvider);
        CCommon::currentUser.reset();
        IdleDetector::resetInstanceForTesting();
        // Takes back a FixedClock set by a test, which would otherwise fix the date for the next
        // one.
        setClock(nullptr);
        demo.reset();
        StandinTest::TearDown();
    }

    static HolidayList& holidays() { return ProviderContainer::instance().read(holidayListProvider); }

    static void signInWithPin(const QString& employee, const QString& pin) {
        LoginAuthFacade facade(std::make_shared<LoginAuthService>());
        // runTask returns the finished result. A failed ASSERT leaves only this helper, so the
        // test itself goes on.
        ASSERT_EQ(runTask(facade.authenticatelogin(employee, pin)).bresp.status, 1);
    }
    static void signInWithName(const QString& name, const QString& password, const QString& domain) {
        LoginAuthFacade facade(std::make_shared<LoginAuthService>());
        ASSERT_EQ(runTask(facade.authenticateDomainLogin(name, password, domain)).bresp.status, 1);
    }
    static void signOut() {
        LoginAuthFacade facade(std::make_shared<LoginAuthService>());
        runTask(facade.logOut(QString()));
    }

    // The root window with the shell shown, as after a sign-in.
    void openShell() {
        root = std::make_unique<RootWindow>();
        WindowCloseGuard::attach(root.get());
        root->routes().add(routes::login, RouteRegistry::placeholder(routes::login));
        registerHomeRoutes(root->routes());
        root->resize(1400, 900);
        root->show();
        // Without a transition the shell is there at once, with no animation to wait for.
        root->navigator().pushNamed(routes::home, PageTransition::none());
    }

    // The page of the type that is on screen, once there is one and the move to it has ended (the
    // move's overlay holds the keyboard until then).
    template <typename T> T* shown() const { return test::shownPage<T>(*root); }
    // spawn starts the move without waiting for its end; shown does the waiting, and callers treat
    // a null result as the page not having come.
    template <typename T> T* moveTo(const PageDescriptor& page) {
        spawn(selectedAppDrawerMenu().moveToWidget(page));
        return shown<T>();
    }
    static QString currentKind() { return pageListMainMenu().at(selectedAppDrawerMenu().state()).kind(); }

    QStringList snackTexts() const { return shownSnackTexts(*root); }
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    std::unique_ptr<standin::DemoBackend> demo;
    // Declared after demo, so that the window is destroyed first if a test object goes without
    // TearDown.
    std::unique_ptr<RootWindow> root;
};

} // namespace qv::test
