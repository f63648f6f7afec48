/*
 * Takes the app's window through a walk of widths and checks that what the user had on screen
 * survives it. Each test opens its page, changes or records something, resizes along kWalk and
 * compares with what it noted. Two tests sign in and reach shell pages through openPage; the third
 * works on the sign-in route. The walk ends at the width it starts from, so a page's state is
 * compared at the size at which it was made.
 */
#include "app/shell_pages_fixture.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/home/widgets/authenticated_app_drawer.h"
#include "features/home/widgets/drawer_list_tile.h"
#include "features/order_fulfillment/presentation/of_screens.h"
#include "features/holiday/presentation/holiday_add.h"
#include "features/manage_clients/presentation/clients_list.h"
#include "features/store_orders/presentation/order_list_screens.h"
#include "features/store_orders/presentation/store_order_add_new.h"
#include "features/store_orders/widgets/order_list_tile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The walk of the window's width across every layout bound and back.
const QList<int> kWalk{1600, 1280, 1000, 800, 420, 800, 1000, 1280, 1600};

class LayoutSwitch : public ShellPagesTest {
protected:
    // Moves the shell to the page through the drawer's menu object and returns the page shown once
    // no move is in progress. The home route is pushed only when no shell page is up, so a second
    // call in the same test goes on in the same shell; the drawer test relies on that to reach a
    // page from its module.
    QWidget* openPage(const PageDescriptor& descriptor) {
        root->resize(kWalk.front(), kHeight);
        if (!shellPage()) {
            root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        }
        spawn(selectedAppDrawerMenu().moveToWidget(descriptor));
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // After a wait that times out the function still returns, and the callers check the page
        // for null.
        EXPECT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }));
        settle();
        return shellPage();
    }
    // Returns the first visible descendant of this type and object name, or null. findChildren
    // also yields hidden widgets, so a lookup by name alone could give one the user does not see.
    template <typename T> static T* visibleChild(QWidget* page, const QString& name) {
        for (T* child : page->findChildren<T*>(name)) {
            if (child->isVisible()) {
                return child;
            }
        }
        return nullptr;
    }
};

// What a user did on a shell page is still there, on the same page, after every layout switch.
TEST_F(LayoutSwitch, ShellPagesKeepWhatTheUserDid) {
    signInWithPin("1001", "1234");
    struct Case {
        const char* name;
        PageDescriptor page;
        std::function<void(QWidget*)> act;
        std::function<void(QWidget*)> check;
    };
    // Set by a case's act and read by its check, both holding it by reference, so it has to live
    // outside the cases and outlast the loop that runs them.
    std::optional<qint64> picked;
    int scrolledTo = 0;
    const QList<Case> cases{
        {"client list search and Company filter", ClientsList::descriptor(),
         [](QWidget* page) {
             auto* list = qobject_cast<ClientsList*>(page);
             // A failed ASSERT leaves only this lambda; the loop below still resizes the window
             // and runs the check.
             ASSERT_NE(list, nullptr);
             QTest::keyClicks(list->searchField(), "ar");
             list->chips().at(1)->click();
         },
         [](QWidget* page) {
             auto* list = qobject_cast<ClientsList*>(page);
             EXPECT_EQ(list->searchField()->text(), "ar");
             EXPECT_TRUE(list->chips().at(1)->isChecked());
         }},
        {"Add Holiday name and notes", HolidayAdd::descriptor(PageKinds::HolidayManage),
         [](QWidget* page) {
             QTest::keyClicks(visibleChild<QLineEdit>(page, "holidayNameField"), "Plant Day");
             auto* notes = page->findChild<QPlainTextEdit*>("holidayNotesField");
             ASSERT_NE(notes, nullptr);
             QTest::keyClicks(notes, "closed");
         },
         [](QWidget* page) {
             EXPECT_EQ(page->findChild<QLineEdit*>("holidayNameField")->text(), "Plant Day");
             EXPECT_EQ(page->findChild<QPlainTextEdit*>("holidayNotesField")->toPlainText(), "closed");
         }},
        {"pending list selection", PageDescriptor(PageKinds::StoreOrderPending),
         [&](QWidget* page) {
             auto* list = qobject_cast<OrderListPage*>(page);
             ASSERT_NE(list, nullptr);
             // The tiles may come after the page itself, so the click waits for the first one. The
             // selection is waited for as well, since the id can be read only from an optional
             // that holds an order.
             ASSERT_TRUE(waitUntil([&] { return !list->tiles().isEmpty(); }));
             QTest::mouseClick(list->tiles().front(), Qt::LeftButton);
             ASSERT_TRUE(waitUntil([&] { return list->selectedOrder().has_value(); }));
             picked = list->selectedOrder()->id;
         },
         [&](QWidget* page) {
             auto* list = qobject_cast<OrderListPage*>(page);
             ASSERT_TRUE(list->selectedOrder().has_value());
             EXPECT_EQ(list->selectedOrder()->id, picked);
         }},
        {"pending list Table mode", PageDescriptor(PageKinds::StoreOrderPending),
         [](QWidget* page) {
             auto* list = qobject_cast<OrderListPage*>(page);
             ASSERT_NE(list, nullptr);
             list->tableToggle()->click();
             // Makes sure the click did switch the mode; the check after the walk is then about
             // keeping it.
             ASSERT_EQ(list->viewMode(), OrderViewMode::table);
         },
         [](QWidget* page) { EXPECT_EQ(qobject_cast<OrderListPage*>(page)->viewMode(), OrderViewMode::table); }},
        {"new-order page scroll position", PageDescriptor(PageKinds::StoreOrderAddNew),
         [&](QWidget* page) {
             QScrollBar* bar = page->findChild<QScrollArea*>("storeOrderAddNewScroll")->verticalScrollBar();
             // Without a range the bar could only stand at 0, and the check would pass without
             // anything having been scrolled.
             ASSERT_GT(bar->maximum(), 0);
             // A scroll bar clamps its value to its maximum, so the target is clamped first: a
             // maximum of 80 gives 80, one of 900 gives 120. The check can then expect exactly
             // this number.
             scrolledTo = std::min(bar->maximum(), 120);
             bar->setValue(scrolledTo);
         },
         [&](QWidget* page) {
             EXPECT_EQ(page->findChild<QScrollArea*>("storeOrderAddNewScroll")->verticalScrollBar()->value(),
                       scrolledTo);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // QPointer turns null when its widget is destroyed. A new page that happened to get the
        // old one's address would therefore not pass for the same page in the comparison after the
        // walk.
        const QPointer<QWidget> page = openPage(c.page);
        ASSERT_NE(page, nullptr);
        c.act(page);
        resizeThrough(kWalk);
        settle();
        ASSERT_EQ(shellPage(), page.data());
        c.check(page);
    }
}

// The drawer of every layout marks the same rows and unfolds the same module, also on a page that
// no module lists (it stays with the module it was opened from).
TEST_F(LayoutSwitch, TheDrawerKeepsItsMarkedModuleAcrossLayouts) {
    signInWithPin("1001", "1234");
    EmEquipmentModel equipment;
    equipment.id = 1;
    equipment.name = QStringLiteral("Bowl Grinder");
    EmLocationModel location = EmLocationModel::empty();
    location.id = 2;
    location.name = QStringLiteral("Cold Storage");
    struct Case {
        const char* name;
        PageDescriptor module;
        PageDescriptor page;
        QString marked;
        bool unfolds; // the module has sub-rows to show
    };
    const QList<Case> cases{
        {"View Equipment", PageDescriptor(PageKinds::EquipmentMaintenance),
         emEquipmentViewPage(EMEquipments::descriptor(), equipment), "Equipment Maintenance", true},
        {"Edit Location", PageDescriptor(PageKinds::EquipmentMaintenance),
         emLocationEditPage(PageDescriptor(PageKinds::EmLocationManage), location), "Equipment Maintenance", true},
        {"fulfillment List tab", PageDescriptor(PageKinds::OrderFulfillment), OFOrderListScreen::descriptor(),
         "Order Fullfillment", false},
    };
    // The titles of the marked rows, then "+" and the titles of the sub-rows shown.
    const auto drawerState = [&] {
        // Looked up again at each call, because a layout switch changes the scaffold's current
        // layout and with it the drawer to read.
        auto* scaffold = root->findChild<ScaffoldResponsive*>();
        auto* drawer = scaffold && scaffold->currentLayout()
                           ? qobject_cast<AuthenticatedAppDrawer*>(scaffold->currentLayout()->drawer())
                           : nullptr;
        QStringList marked;
        QStringList subRows;
        // A row that is both marked and a sub-row goes into both lists. With no drawer the loop
        // runs over an empty list and the result is just "+", so first() has an element to return
        // and the comparison with the expected title fails plainly.
        for (const DrawerListTile* row : drawer ? drawer->rows() : QList<DrawerListTile*>{}) {
            if (row->isSelected()) {
                marked << row->title();
            }
            if (row->isSubRow()) {
                subRows << row->title();
            }
        }
        return marked + QStringList{"+"} + subRows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The module is opened first, so that the drawer has a module to stay with when the page
        // that follows is in no module's list.
        openPage(c.module);
        const QPointer<QWidget> page = openPage(c.page);
        ASSERT_NE(page, nullptr);
        const QStringList before = drawerState();
        ASSERT_EQ(before.first(), c.marked);
        // One marked row and the "+" make two entries, so a third means more is shown: "Order
        // Fullfillment", "+" has size 2 and counts as not unfolded.
        ASSERT_EQ(before.size() > 2, c.unfolds) << "the marked module's sub-rows are shown";
        for (int width : kWalk) {
            SCOPED_TRACE(width);
            // One width at a time, so that the drawer is compared in every layout on the way and
            // not just at the end of the walk.
            resizeThrough({width});
            EXPECT_EQ(drawerState(), before);
        }
        EXPECT_EQ(shellPage(), page.data());
    }
}

// The keyboard stays in the sign-in page's Employee ID field through every layout switch.
TEST_F(LayoutSwitch, SignInKeepsTheFocusInTheEmployeeIdField) {
    root->resize(kWalk.front(), kHeight);
    root->navigator().pushNamedAndRemoveAll(routes::login, PageTransition::none());
    // Finds the field anew at each use instead of keeping a pointer, so the test asks for the
    // field visible in the current layout, whichever widget that is.
    const auto field = [&] { return visibleChild<QLineEdit>(root.get(), "employeeIdField"); };
    ASSERT_TRUE(waitUntil([&] { return field() != nullptr; }));
    // Offscreen as on a desktop, a widget holds the keyboard only while its window is the active one.
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    field()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitUntil([&] { return field()->hasFocus(); }));
    // The keys go to whatever widget has the focus, not to the field directly. If the focus
    // strayed, the characters would be missing from the text compared at the end.
    QTest::keyClicks(QApplication::focusWidget(), "10");
    for (int width : kWalk) {
        SCOPED_TRACE(width);
        root->resize(width, kHeight);
        ASSERT_TRUE(waitUntil([&] { return root->width() == width && field() != nullptr; }));
        // The field is tested for null inside the wait too, since each poll looks it up again and
        // may find none visible at that moment.
        ASSERT_TRUE(waitUntil([&] { return field() && field()->hasFocus(); }));
        QTest::keyClicks(QApplication::focusWidget(), "1"); // typing goes on where the keyboard is
    }
    // One "1" is typed per width: the nine widths of kWalk after the first "10" give
    // "10111111111". A lost or repeated character at any switch changes this text.
    EXPECT_EQ(field()->text(), "10" + QString(kWalk.size(), QLatin1Char('1')));
}

} // namespace
} // namespace qv::test
