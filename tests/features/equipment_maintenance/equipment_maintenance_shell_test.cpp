/*
 * Drives the equipment maintenance pages inside the real home shell with mouse clicks and checks
 * what ends up on screen. A click on a card or a tab starts a page move, and the tests wait for it
 * to end before looking at the page, the current menu entry and the noted page index. That index
 * is shared state outside the fixture, so it is reset before each test. The bottom bar is a
 * separate window beside the shell, whose callback records the tapped indices.
 */
#include "core/async/spawn.h"
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "em_shell_fixture.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"
#include "features/equipment_maintenance/providers/selected_equipment_maintenance_page.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/home/menu/app_drawer_menus.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/module_placeholder_page.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/bar_code_scan_page.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/home_routes.h"
#include "features/home/presentation/module_card_grid.h"
#include "features/home/presentation/ruk_menu_card_item.h"
#include "support/grab_colors.h"
#include "support/shown_page.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/theme/app_theme.h"
#include "widgets/window/window_close_guard.h"

#include <QCursor>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The home shell over the stand-in, for a signed-in user whose profile has no rights cached at all.
class EquipmentMaintenanceShellTest : public EquipmentShellTest {
protected:
    void SetUp() override {
        EquipmentShellTest::SetUp();
        // The noted index outlives a test, so it goes back to 0 before the shell opens.
        selectedEquipmentMaintenancePage().setState(0);
        openShell({HomePage::descriptor(), BarCodeScanPage::descriptor(), PageDescriptor(PageKinds::TagScannerPage)},
                  {1400, 900});
    }
    void TearDown() override {
        // A tap on the bar may have started a move that is still running, so the bar is kept until
        // moves have ended. The base waits as well, but by then the bar would be gone.
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        bar.reset();
        EquipmentShellTest::TearDown();
    }

    // A bar of its own beside the shell, as a module page shows one, recording its callback.
    EMBottomNavbar* makeBar(int width = 900) {
        bar = std::make_unique<EMBottomNavbar>([this](int index) { called << index; });
        bar->resize(width, 80);
        bar->show();
        return bar.get();
    }
    void tapTab(int index) {
        ConvexTabBar* tabs = bar->tabBar();
        // Clicks the middle of the tab's own rectangle, so the tap takes the same path as a
        // user's, whatever the bar's width.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    std::unique_ptr<EMBottomNavbar> bar;
    QList<int> called;
};

TEST_F(EquipmentMaintenanceShellTest, TheHomePageShowsAllSixTilesToAUserWithoutRights) {
    // Starts from another index, so that the 0 expected below can only come from opening the page.
    selectedEquipmentMaintenancePage().setState(2);
    spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::EquipmentMaintenance)));
    EquipmentMaintenance* page = shown<EquipmentMaintenance>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(selectedEquipmentMaintenancePage().state(), 0);
    QStringList titles;
    for (const RUKMenuCardItem* card : page->cards()->cards()) {
        titles << card->entry().title;
    }
    EXPECT_EQ(titles, (QStringList{"Main Menu", "Manage Locations", "Manage Rooms", "Preventive Maintenance",
                                   "Generate Work Orders", "Equipments"}));
    const ModuleCardGrid::Metrics metrics = page->cards()->metrics();
    EXPECT_EQ(metrics.maxCellWidth, 160);
    EXPECT_EQ(metrics.cellHeight, 140);
    EXPECT_EQ(metrics.spacing, 10);
    EXPECT_EQ(metrics.inset, 24);
    // A card reaches past its cell by the bleed its hover growth needs.
    const int bleed = 2 * RUKMenuCardItem::kBleed;
    // The bleed lies on both sides and is taken off twice. The height must then match the cell
    // exactly, while the width is only bounded, since 160 is the largest a cell may be.
    EXPECT_EQ(page->cards()->cards().first()->height() - bleed, 140);
    EXPECT_LE(page->cards()->cards().first()->width() - bleed, 160);

    RUKMenuCardItem* mainMenu = page->cards()->cards().first();
    QTest::mouseClick(mainMenu, Qt::LeftButton, {}, mainMenu->rect().center());
    EXPECT_NE(shown<HomePage>(), nullptr);
    EXPECT_EQ(currentKind(), PageKinds::HomePage);
}

// Whether the card shows lit: its box filled with the primary colour rather than the surface's, read
// from its grab above the glyph.
bool looksLit(RUKMenuCardItem* card) {
    // The sample is taken at half the width, 12 pixels below the top edge of the box, with the
    // bleed skipped first. The three channel differences are added up: 9 on each gives 27 and
    // counts as lit, 10 on each gives 30 and does not.
    const QImage image = card->grab().toImage();
    const QColor fill = image.pixelColor(card->width() / 2, RUKMenuCardItem::kBleed + 12);
    const QColor primary = AppTheme::current().colors.primary;
    return std::abs(fill.red() - primary.red()) + std::abs(fill.green() - primary.green()) +
               std::abs(fill.blue() - primary.blue()) <
           30;
}

// After a click on a home card, the module's cards come up where it was, the pointer resting on one
// of them: none looks hovered until the pointer moves, and then the one under it does, at every
// width.
TEST_F(EquipmentMaintenanceShellTest, ACardMadeUnderAPointerAtRestLightsUpOnlyOnceThePointerMoves) {
    // Gives the profile MGR of the signed-in user two access records, so that the home page has a
    // card for the module to click. The third field is the first three letters of the code, CLM or
    // EQM.
    for (const char* code : {"CLM_MANAGE_CLIENTS", "EQM_EQUIPMENT_MAINTENANCE"}) {
        box(kBoxUserAccessCache)
            .add(BoxValue::record(HiveUserMenuAccess{"MGR", QString::fromLatin1(code),
                                                     QString::fromLatin1(code).left(3), true, false, false,
                                                     false, false, false, false}));
    }
    // Setup has already opened a shell without these records, so the menu list is made anew for
    // the shells opened below.
    ProviderContainer::instance().invalidate(menuListProvider);
    const auto cardTitled = [](const QList<RUKMenuCardItem*>& cards,
                               const QString& title) -> RUKMenuCardItem* {
        for (RUKMenuCardItem* card : cards) {
            if (card->title() == title) {
                return card;
            }
        }
        return nullptr;
    };
    for (const int width : {420, 800, 1280, 1600}) {
        SCOPED_TRACE(width);
        // The old window goes before the new one is built. Assigning over it would construct the
        // second while the first was still alive.
        root.reset();
        openShell({HomePage::descriptor(), BarCodeScanPage::descriptor(),
                   PageDescriptor(PageKinds::TagScannerPage)},
                  {width, 900});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get())); // the pointer moves over an exposed window
        HomePage* home = shown<HomePage>();
        ASSERT_NE(home, nullptr);
        RUKMenuCardItem* module = cardTitled(home->grid()->cards(), QStringLiteral("Equipment Maintenance"));
        ASSERT_NE(module, nullptr);
        const QPoint at = module->rect().center();
        // Two moves, the first ending 4 pixels to the left, make sure the pointer really travels
        // over the card before it settles at the centre.
        QTest::mouseMove(module, at - QPoint(4, 0));
        QTest::mouseMove(module, at);
        ASSERT_TRUE(waitUntil([&] { return module->isHovered() && looksLit(module); }));
        QTest::mouseClick(module, Qt::LeftButton, {}, at);
        EquipmentMaintenance* page = shown<EquipmentMaintenance>();
        ASSERT_NE(page, nullptr);
        // Delivers what is still queued, so that a hover arriving with those events would be
        // caught by the checks below.
        QCoreApplication::processEvents();

        RUKMenuCardItem* under = nullptr;
        for (RUKMenuCardItem* card : page->cards()->cards()) {
            // The pointer's screen position is mapped into each card's own coordinates, since the
            // new cards need not lie where the clicked one did.
            if (card->rect().contains(card->mapFromGlobal(QCursor::pos()))) {
                under = card;
            }
            EXPECT_FALSE(card->isHovered()) << card->title().toStdString();
            EXPECT_FALSE(looksLit(card)) << card->title().toStdString();
        }
        // With no card under the pointer, the checks that nothing is lit would hold trivially and
        // prove nothing.
        ASSERT_NE(under, nullptr) << "the pointer rests on no card";
        SCOPED_TRACE(under->title().toStdString());
        saveGrabIfAsked(root.get(), QStringLiteral("em_cards_at_rest_%1.png").arg(width));

        // A pointer that moves over it lights it up, and it alone.
        const QPoint rest = under->mapFromGlobal(QCursor::pos());
        // A step of a few pixels from the resting place is enough to count as movement.
        QTest::mouseMove(under, rest + QPoint(3, 2));
        ASSERT_TRUE(waitUntil([&] { return under->isHovered() && looksLit(under); }));
        for (RUKMenuCardItem* card : page->cards()->cards()) {
            EXPECT_EQ(card->isHovered(), card == under) << card->title().toStdString();
        }
        saveGrabIfAsked(root.get(), QStringLiteral("em_cards_moved_%1.png").arg(width));
    }
}

// Follows one tap through all its effects: the page shown, the kind of the current menu entry, a
// single callback, the noted index and the marked tab.
TEST_F(EquipmentMaintenanceShellTest, ATabShowsANewPageOfItsKindCallsBackAndIsNoted) {
    makeBar();
    EXPECT_EQ(bar->tabBar()->activeIndex(), 0);
    tapTab(3);
    auto* schedules = shown<EmPMScheduleManage>();
    ASSERT_NE(schedules, nullptr);
    EXPECT_EQ(currentKind(), PageKinds::EmPMScheduleManage);
    EXPECT_EQ(called, QList<int>{3});
    EXPECT_EQ(selectedEquipmentMaintenancePage().state(), 3);
    EXPECT_EQ(bar->tabBar()->activeIndex(), 3);

    // The module's home page notes itself.
    tapTab(0);
    // A guarded pointer turns null when the page is deleted, which is how the replacement of this
    // widget is noticed further down.
    QPointer<EquipmentMaintenance> home = shown<EquipmentMaintenance>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(selectedEquipmentMaintenancePage().state(), 0);
    EXPECT_EQ(bar->tabBar()->activeIndex(), 0);

    // The active tab once more: the shell shows another home page widget of the same kind.
    const int entries = int(pageListMainMenu().size());
    tapTab(0);
    EXPECT_EQ(called, (QList<int>{3, 0, 0}));
    ASSERT_TRUE(waitUntil([&] {
        // Deferred deletes are sent on each pass, because the replaced page may be queued for
        // deletion without an event loop to finish it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return home.isNull();
    }));
    EquipmentMaintenance* again = shown<EquipmentMaintenance>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pageListMainMenu().size(), entries);
    // Checked again after the page change, so a second callback from the new page coming up would
    // show.
    EXPECT_EQ(called, (QList<int>{3, 0, 0}));
}

TEST_F(EquipmentMaintenanceShellTest, TheBadgesAndSizesOfTheBarHoldWhateverTheIndex) {
    // One pixel below 700, where the bar switches from its small measures to its large ones.
    makeBar(699);
    ConvexTabBar* tabs = bar->tabBar();
    QStringList labels;
    QStringList badges;
    for (int i = 0; i < tabs->count(); ++i) {
        labels << tabs->label(i);
        badges << tabs->badge(i);
    }
    EXPECT_EQ(labels, (QStringList{"Home", "WorkOrders", "Equipments", "Maintenance"}));
    EXPECT_EQ(badges, (QStringList{"", "99+", "", "99+"}));

    struct Case {
        int width;
        int barHeight;
        int bulge;
        int raise;
        int labelSize;
    };
    for (const Case c : {Case{699, 48, 48, 15, 10}, Case{700, 50, 80, 25, 15}}) {
        SCOPED_TRACE(c.width);
        bar->resize(c.width, 80);
        // The wait allows for a style that follows the resize with a delay; the other measures are
        // read once the height has changed.
        ASSERT_TRUE(waitUntil([&] { return tabs->barStyle().barHeight == c.barHeight; }));
        EXPECT_EQ(tabs->barStyle().bulgeWidth, c.bulge);
        EXPECT_EQ(tabs->barStyle().tabRowRaise, c.raise);
        EXPECT_EQ(tabs->barStyle().labelSize, c.labelSize);
        EXPECT_EQ(tabs->barStyle().labelColor, QColor(Qt::white));
        // The bar sets its own height in spite of the 80 asked for: 48 + 15 = 63 when narrow, 50 +
        // 25 = 75 when wide.
        EXPECT_EQ(bar->height(), c.barHeight + c.raise);
    }

    // The quick form notes 4: the first tab is marked and every tab still opens its page.
    selectedEquipmentMaintenancePage().setState(4);
    // The four tabs have indices 0 to 3, so 4 matches none of them and the mark falls back to the
    // first.
    EXPECT_EQ(tabs->activeIndex(), 0);
    tapTab(2);
    ASSERT_NE(shown<EMEquipments>(), nullptr);
    EXPECT_EQ(currentKind(), PageKinds::EMEquipments);
    EXPECT_EQ(selectedEquipmentMaintenancePage().state(), 2);
    tapTab(1);
    // Waits for the kind of the current entry alone, without asking for a page widget of a given
    // type.
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmWorkOrderMain; }));
    EXPECT_EQ(called, (QList<int>{2, 1}));
}

} // namespace
} // namespace qv::test
