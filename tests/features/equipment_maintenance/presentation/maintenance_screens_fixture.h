/*
 * Gives each test a real root window at the home route, run against a scripted backend, and takes
 * it apart again afterwards. Setup fills process-wide state first (clock, signed-in user, provider
 * container, main menu list) and only then builds the window that reads it; teardown lets pending
 * work finish, destroys the window and then clears that state. The helpers between them drive the
 * window through simulated clicks and read back what it shows or what the backend received. A
 * derived fixture that overrides setup or teardown has to call these versions.
 */
#pragma once

#include "../em_equipment_fixture.h"
#include "core/async/spawn.h"
#include "core/time/date_time.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/data/em_work_order_service.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"
#include "features/equipment_maintenance/providers/selected_equipment_maintenance_page.h"
#include "features/holiday/data/holiday_service.h"
#include "features/holiday/providers/holiday_list.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/bar_code_scan_page.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/home_routes.h"
#include "support/shown_page.h"
#include "support/snack_texts.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/date_picker_content.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/loading_overlay.h"
#include "widgets/window/window_close_guard.h"

#include <QCalendarWidget>
#include <QTest>
#include <memory>

namespace qv::test {

// The home shell over the stand-in with its maintenance demo, the clock fixed, Ann Lee signed in,
// and the schedule and holiday lists scripted per test.
class MaintenanceScreensTest : public EquipmentStandinTest {
protected:
    static inline const QString kSchedules = EmPMScheduleService::kListProcedure;
    static inline const QString kWoInsert = EMWorkOrderService::kInsertProcedure;
    static inline const QString kWoList = EMWorkOrderService::kListProcedure;
    static inline const QString kHolidays = HolidayService::kListProcedure;

    void SetUp() override {
        EquipmentStandinTest::SetUp();
        clock = std::make_shared<FixedClock>(DateTime::fromParts(2026, 1, 8, 10, 30));
        setClock(clock);
        // The stray spaces are deliberate input: pages that show or send the full name have to
        // trim both parts to arrive at "Ann Lee".
        signIn(QStringLiteral(" Ann"), QStringLiteral("Lee "));
        // The provider container outlives a single test, so a holiday list cached by an earlier
        // one is dropped before anything reads it.
        ProviderContainer::instance().invalidate(holidayListProvider);
        pageListMainMenu() = {HomePage::descriptor(), BarCodeScanPage::descriptor(),
                              PageDescriptor(PageKinds::TagScannerPage)};
        selectedAppDrawerMenu().update();
        selectedEquipmentMaintenancePage().setState(0);
        registerEquipmentMaintenancePages();
        // Scripted before the window exists, so that a page asking for holidays as it is built
        // already gets an empty list.
        backend->setReplyForProcedure(kHolidays, standin::StandinReply::success("[]"));
        root = std::make_unique<RootWindow>();
        WindowCloseGuard::attach(root.get());
        root->routes().add(routes::login, RouteRegistry::placeholder(routes::login));
        registerHomeRoutes(root->routes());
        root->resize(1280, 720);
        root->show();
        root->navigator().pushNamed(routes::home, PageTransition::none());
    }
    // The order matters: held replies are released first, because the waits below could not end
    // while one is outstanding. The window goes next, and its deferred deletions are flushed while
    // the user, the clock and the backend still exist.
    void TearDown() override {
        backend->releaseHeld();
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        // Nothing may still wait for the stand-in when it goes; a list nobody made is not made here.
        if (ProviderContainer::instance().isAlive(holidayListProvider)) {
            waitUntil([] { return !ProviderContainer::instance().read(holidayListProvider).isLoading(); });
        }
        root.reset();
        WindowCloseGuard::unregister();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProviderContainer::instance().invalidate(holidayListProvider);
        CCommon::currentUser.reset();
        setClock(nullptr);
        EquipmentStandinTest::TearDown();
    }

    static void signIn(const QString& first, const QString& last) {
        UserInfoModel user;
        user.ID = 17;
        user.FirstName = first;
        user.LastName = last;
        CCommon::currentUser = user;
    }

    // Starts the menu move without awaiting it, then looks for the shown page of type T in the
    // root window.
    template <typename T> T* open(const QString& kind) {
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(kind)));
        return test::shownPage<T>(*root);
    }
    static QString currentKind() { return pageListMainMenu().at(selectedAppDrawerMenu().state()).kind(); }
    QStringList snackTexts() const { return shownSnackTexts(*root); }
    // Gives nullopt when no snack bar has been shown yet, so a test can tell that from a wrong
    // icon.
    std::optional<SnackBarOptions::Icon> lastSnackIcon() const {
        const auto& history = root->snackBarHost().history();
        return history.empty() ? std::nullopt : std::optional(history.back().spec.icon);
    }
    bool overlayShown() const { return root->loadingOverlay().mode() != LoadingOverlay::Mode::hidden; }
    // The null assertion leaves only this helper, so the calling test is marked failed but carries
    // on with its next line.
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Opens the date picker with the control; null when none opened.
    DatePickerContent* openPicker(QWidget* control) {
        click(control);
        DialogPopup* dialog = nullptr;
        // The lambda stores the dialog while polling, so after a timeout the pointer is still null
        // and the caller gets null.
        waitUntil([&] { return (dialog = root->dialogHost().topDialog()) != nullptr; });
        return dialog ? dialog->findChild<DatePickerContent*>() : nullptr;
    }
    void pick(QWidget* control, QDate day) {
        DatePickerContent* picker = openPicker(control);
        ASSERT_NE(picker, nullptr);
        picker->calendar()->setSelectedDate(day);
        ASSERT_TRUE(root->dialogHost().topDialog()->press("OK"));
        // Waits until the dialog is gone, so the next step does not click into a window it still
        // covers.
        ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() == nullptr; }));
    }

    // The parameters each insert carried, in arrival order.
    QList<ordered_json> inserts() const {
        QList<ordered_json> sent;
        for (const auto& r : requestsFor(kWoInsert)) {
            sent << json::parse(r.jsonString);
        }
        return sent;
    }

    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<RootWindow> root;
};

} // namespace qv::test
