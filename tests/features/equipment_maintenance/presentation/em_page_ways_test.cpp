/*
 * Follows the user's routes between pages by clicking the real widgets and then asking the
 * navigator what is shown. Access rights, stored settings and back-end replies are put in place
 * first, then a shell is opened and moved to a starting page, since the pages are built from that
 * state. Where a test runs several cases, the shell is thrown away and opened again for each, so
 * no page stack carries over.
 */
#include "work_order_pages_fixture.h"
#include "core/storage/preferences_store.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/em_maintenance_schedule.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"
#include "features/equipment_maintenance/presentation/em_work_order_main.h"
#include "features/equipment_maintenance/presentation/em_work_order_view.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/home/presentation/module_card_grid.h"
#include "features/home/presentation/ruk_menu_card_item.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/navigator.h"

#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// How the user reaches the module's pages: the home grid's tiles, the list panel's full page and the
// bottom bar of a pushed form.
class EmPageWaysTest : public WorkOrderPagesTest {
protected:
    // Finds a card by its exact title and gives null when the grid has none, which is how a tile
    // hidden for lack of rights shows up.
    RUKMenuCardItem* tile(EquipmentMaintenance* home, const QString& title) const {
        for (RUKMenuCardItem* card : home->cards()->cards()) {
            if (card->entry().title == title) {
                return card;
            }
        }
        return nullptr;
    }
    static void tapTab(EMBottomNavbar* bar, int index) {
        ConvexTabBar* tabs = bar->tabBar();
        // The tabs are areas within one widget, so the click goes to the bar itself, at the centre
        // of the rectangle it reports for that index.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
};

TEST_F(EmPageWaysTest, TheHomeGridOffersTheQuickFormToThoseWhoMayCreateWorkOrders) {
    struct Case {
        const char* name;
        bool create;
    };
    // Both cases hold the same menu record and differ in a single flag, so the missing tile can be
    // put down to the create right alone.
    for (const Case& c : {Case{"may create", true}, Case{"may only view", false}}) {
        SCOPED_TRACE(c.name);
        Box& cache = box(kBoxUserAccessCache);
        // The record must be in the cache before the home page is built; clearing first keeps the
        // first case's create right from reaching the second.
        cache.clear();
        cache.add(BoxValue::record(
            HiveUserMenuAccess{"MGR", "EQM_WORK_ORDER_MANAGE", "EQM", true, c.create, true, true, true, false, false}));
        root.reset();
        openShell(1280, 720);
        auto* home = moveTo<EquipmentMaintenance>(PageDescriptor(PageKinds::EquipmentMaintenance));
        ASSERT_NE(home, nullptr);
        RUKMenuCardItem* quick = tile(home, QStringLiteral("Maintenance Schedule"));
        // The quick form's tile is the seventh and stands last, so the six others keep their
        // places whether or not it is offered.
        EXPECT_EQ(home->cards()->cards().size(), c.create ? 7 : 6);
        if (!c.create) {
            EXPECT_EQ(quick, nullptr);
            continue;
        }
        ASSERT_NE(quick, nullptr);
        EXPECT_EQ(home->cards()->cards().last(), quick);
        QTest::mouseClick(quick, Qt::LeftButton, {}, quick->rect().center());
        EXPECT_NE(shown<EMMaintenanceSchedule>(), nullptr);
        EXPECT_EQ(currentKind(), PageKinds::EMMaintenanceSchedule);
    }
}

TEST_F(EmPageWaysTest, OpenFullPageShowsTheWorkOrderAndItsBackArrowReturnsToTheList) {
    grantWorkOrders({});
    backend->setReplyForProcedure(
        EMWorkOrderService::kListProcedure, StandinReply::success(
                     R"([{"id":41,"work_order_number":"WO-41","status":"Open","priority_name":"High",)"
                     R"("request_type_name":"Corrective","issue_description":"Belt slips",)"
                     R"("scheduled_start":"2026-01-07T08:00:00"}])"));
    // Stores the list view as the preferred mode before the page opens, because the test needs
    // rows and the detail panel beside them.
    runTask(PreferencesStore::getInstance())->setText(EmWorkOrderMain::kViewModeKey, QStringLiteral("list"));
    openShell(1280, 720);
    auto* list = moveTo<EmWorkOrderMain>(EmWorkOrderMain::descriptor());
    ASSERT_NE(list, nullptr);
    // Waits for the placeholder to go and for row 0 to have a widget, as there is nothing to click
    // until the reply has been laid out.
    ASSERT_TRUE(waitUntil([&] { return !list->isSkeletonShown() && list->listView()->rowWidget(0); }));
    click(list->listView()->rowWidget(0));
    ASSERT_NE(list->detailPanel(), nullptr);
    auto* open = list->detailPanel()->findChild<QToolButton*>("emWorkOrderOpenFullPage");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(open->text(), "Open Full Page");
    click(open);
    EmWorkOrderView* view = nullptr;
    // The assignment inside the condition keeps the page that ended the wait, so view is not null
    // past this point.
    ASSERT_TRUE(waitUntil([&] { return (view = shown<EmWorkOrderView>()) != nullptr; }));
    // Id and issue text match the one row of the list reply, which shows that the full page
    // received the order that was clicked.
    EXPECT_EQ(view->workOrder().id, 41);
    EXPECT_EQ(view->workOrder().issueDescription, "Belt slips");
    click(view->backButton());
    EXPECT_NE(shown<EmWorkOrderMain>(), nullptr);
    EXPECT_EQ(currentKind(), PageKinds::EmWorkOrderMain);
}

// A tab pressed on a pushed form closes the form as its back arrow would, then shows the tab's page:
// no form stays on screen, and nothing is left behind the shell for the back arrow to land on.
TEST_F(EmPageWaysTest, ATabOnAPushedFormClosesTheFormAndThenShowsTheTab) {
    grantWorkOrders({});
    // The forms have different types, so a case brings two functions: one that pushes its form
    // from a given page and one that returns the form on screen as a plain QWidget, or null.
    struct Case {
        const char* name;
        std::function<void(const QWidget*)> push;
        std::function<QWidget*()> form;
    };
    const QList<Case> cases{
        {"schedule add", [](const QWidget* at) { openEmPMScheduleAdd(at, EmAssetValues{}); },
         [this] { return static_cast<QWidget*>(shown<EmPMScheduleAdd>()); }},
        {"work-order create", [](const QWidget* at) { openEmWorkOrderCreate(at, EmAssetValues{}); },
         [this] { return static_cast<QWidget*>(shown<EmWorkOrderCreate>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.reset();
        openShell(1280, 720);
        ASSERT_NE(moveTo<EMEquipments>(EMEquipments::descriptor()), nullptr);
        // The stack before the push is the yardstick: one page more with the form open, and
        // exactly these names again once the tab has closed it.
        const QStringList before = root->navigator().pageNames();
        c.push(root->navigator().currentPage());
        // A guarded pointer turns null when the form is destroyed, which the wait below relies on;
        // a raw pointer could not tell.
        const QPointer<QWidget> form = c.form();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(root->navigator().pageNames().size(), before.size() + 1);
        auto* bar = form->findChild<EMBottomNavbar*>();
        ASSERT_NE(bar, nullptr);

        tapTab(bar, 1);
        EXPECT_NE(shown<EmWorkOrderMain>(), nullptr);
        EXPECT_EQ(currentKind(), PageKinds::EmWorkOrderMain);
        ASSERT_TRUE(waitUntil([&] {
            // Deferred deletions may wait for control to return to an outer event loop, so they
            // are delivered by hand on each try until the form is gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return form.isNull();
        }));
        EXPECT_EQ(root->navigator().pageNames(), before);
        // With nothing left to pop, the back arrow cannot lead to the closed form or to a second
        // copy of the shell.
        EXPECT_FALSE(root->navigator().canPop());
        // The shared page selection must follow the tab as well: index 1 was tapped, so the state
        // is 1.
        EXPECT_EQ(selectedEquipmentMaintenancePage().state(), 1);
    }
}

} // namespace
} // namespace qv::test
