/*
 * Drives the signed-in client with clicks and keys through two order dialogs and back to the home
 * page, then checks that the app-wide user is still complete. openOrder() searches the fulfillment
 * list and opens the one match, a case's walk opens and closes popups on that view, and goHome()
 * waits until the shell is alone on the navigator. Both cases run in one session, so the second
 * starts from the state the first left behind. The last test reads the user directly, without any
 * page.
 */
#include "app/shell_pages_fixture.h"
#include "features/auth/data/sign_out.h"
#include "features/home/widgets/authenticated_app_drawer.h"
#include "features/home/widgets/drawer_list_tile.h"
#include "features/order_fulfillment/presentation/of_screens.h"
#include "features/order_fulfillment/presentation/order_fulfillment_order_view.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "features/order_fulfillment/widgets/widget_order_cart_build.h"
#include "support/find_by_name.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/modal_popup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// Avery Holt (1001) signed in with her PIN at the demo stand-in, working in Order Fulfillment.
class SignedInSession : public ShellPagesTest {
protected:
    // The order list provider lives in a process-wide container, so it is invalidated before
    // sign-in to drop what an earlier test loaded. The window has to be active because Qt reports
    // a focus widget only then, and pressEscape() relies on it.
    void SetUp() override {
        ShellPagesTest::SetUp();
        ProviderContainer::instance().invalidate(ofOrderListProvider);
        signInWithPin("1001", "1234");
        root->resize(1600, kHeight);
        root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }
    // The base first waits for requests in flight, so a late reply doesn't reach the list after it
    // has been invalidated.
    void TearDown() override {
        ShellPagesTest::TearDown();
        ProviderContainer::instance().invalidate(ofOrderListProvider);
    }

    // Opens the demo order from the fulfillment List tab, as a person finds it by its number.
    OrderFulfillmentOrderView* openOrder(qint64 id) {
        auto* screen = moveTo<OFOrderListScreen>(OFOrderListScreen::descriptor());
        EXPECT_NE(screen, nullptr);
        if (!screen) {
            return nullptr;
        }
        OfOrderList& list = ProviderContainer::instance().read(ofOrderListProvider);
        const QString search = QStringLiteral("-%1").arg(id);
        // The first load has to be in before typing starts, so that the later wait sees the result
        // of the search and not of the opening request.
        EXPECT_TRUE(waitUntil([&] { return !list.list().isLoading && !list.list().items.isEmpty(); }));
        auto* field = screen->findChild<QLineEdit*>();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, search);
        // The search key is compared with the whole text because keys arrive one at a time: for
        // order 502 the list may pass through "-5" and "-50" before "-502".
        EXPECT_TRUE(waitUntil([&] { return list.searchKey() == search && !list.list().isLoading; }));
        EXPECT_EQ(list.list().items.size(), 1);
        // Google Test's ASSERT macros can't be used in a function that returns a value, so the
        // expectation is followed by an explicit return. Without it, first() could run on an empty
        // list.
        if (list.list().items.size() != 1) {
            return nullptr;
        }
        const QString reference = list.list().items.first().referenceNumber;
        QWidget* row = nullptr;
        // The row's widget may appear later than the data behind it, so it is looked up again on
        // each try.
        EXPECT_TRUE(waitUntil([&] { return (row = rowShowing(screen, reference)) != nullptr; }));
        click(row);
        OrderFulfillmentOrderView* view = nullptr;
        // The current page is cast afresh each time, since the navigator may still be on the list,
        // where the cast gives null. The view counts as open once its spinner is gone.
        EXPECT_TRUE(waitUntil([&] {
            view = qobject_cast<OrderFulfillmentOrderView*>(root->navigator().currentPage());
            return view && !view->isShowingSpinner();
        }));
        return view;
    }
    // Finds a visible label with exactly this text, then climbs its parents to the first widget
    // carrying a "rowIndex" property. The climb stops below the screen, so a matching label
    // outside a row is passed over. Returns null when nothing fits.
    static QWidget* rowShowing(QWidget* screen, const QString& reference) {
        for (auto* label : screen->findChildren<QLabel*>()) {
            if (label->text() != reference || !label->isVisible()) {
                continue;
            }
            for (QWidget* w = label; w && w != screen; w = w->parentWidget()) {
                if (w->property("rowIndex").isValid()) {
                    return w;
                }
            }
        }
        return nullptr;
    }
    // The key goes to the focused widget, as a real key press would, or to the active window if
    // nothing has focus.
    static void pressEscape() {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Escape);
    }
    // Waits for a visible T inside a popup that has not finished, and returns null on timeout,
    // which callers assert on. The loop has no break, so with several matches the last one found
    // wins. With QWidget as T, any visible widget within an open popup will do.
    template <typename T> T* openPopup() const {
        T* found = nullptr;
        waitUntil([&] {
            for (T* candidate : root->findChildren<T*>()) {
                const ModalPopup* popup = ModalPopup::of(candidate);
                if (popup && !popup->isFinished() && candidate->isVisible()) {
                    found = candidate;
                }
            }
            return found != nullptr;
        });
        return found;
    }
    // Answers for this moment without waiting, so callers poll it through waitUntil. A finished
    // popup may still be in the widget tree, which is why being found there is not enough.
    bool popupOpen() const {
        for (ModalPopup* popup : root->findChildren<ModalPopup*>()) {
            if (!popup->isFinished() && popup->isVisible()) {
                return true;
            }
        }
        return false;
    }
    AuthenticatedAppDrawer* drawer() const {
        auto* scaffold = root->findChild<ScaffoldResponsive*>();
        return scaffold && scaffold->currentLayout()
                   ? qobject_cast<AuthenticatedAppDrawer*>(scaffold->currentLayout()->drawer())
                   : nullptr;
    }
    // Back on the shell, "Home" in the drawer; the home page as the user sees it.
    HomePage* goHome() {
        // The walks end with an Escape whose effect they don't await; this wait does it. The name
        // list has to equal exactly one entry, so an order view still on the stack holds it back.
        EXPECT_TRUE(waitUntil([&] { return root->navigator().pageNames() == QStringList{routes::home}; }));
        EXPECT_NE(drawer(), nullptr);
        if (!drawer()) {
            return nullptr;
        }
        click(drawer()->rows().first());
        return shown<HomePage>();
    }
};

// Both paths read the signed-in user on the way; afterwards the user is whole: the home page
// greets her, her modules show, the drawer names her, and Sign Out's Logout is accepted.
TEST_F(SignedInSession, TheUserStaysWholeAfterAssignAndBuildListAreClosed) {
    // A walk returns void, so a failed ASSERT inside it leaves just the walk; the loop still goes
    // on to goHome() and its checks.
    struct Case {
        const char* name;
        qint64 order;
        std::function<void(OrderFulfillmentOrderView*)> walk;
    };
    const QList<Case> cases{
        {"Assign User, Escape, Escape", 502,
         [&](OrderFulfillmentOrderView* view) {
             click(findByName<QPushButton>(view, "assignUserButton"));
             ASSERT_NE(openPopup<QWidget>(), nullptr);
             ASSERT_TRUE(waitUntil([&] { return root->findChild<QWidget*>("assignUserList") != nullptr; }));
             pressEscape();
             // The popup has to be gone before the second Escape, which is meant for the order
             // view beneath it.
             ASSERT_TRUE(waitUntil([&] { return !popupOpen(); }));
             pressEscape();
         }},
        {"Start Building Order, Build List, Escape twice", 503,
         [&](OrderFulfillmentOrderView* view) {
             click(findByName<QPushButton>(view, "orderViewStartBuilding"));
             DialogPopup* confirm = nullptr;
             ASSERT_TRUE(waitUntil([&] {
                 confirm = root->dialogHost().topDialog();
                 return confirm && confirm->title() == "Start Building Order";
             }));
             ASSERT_TRUE(confirm->press("Confirm"));
             QPushButton* buildList = nullptr;
             // The button is looked up on each try because it may not exist until building has
             // started. Requiring no open popup as well makes sure the confirmation has closed
             // before the click.
             ASSERT_TRUE(waitUntil([&] {
                 buildList = findByName<QPushButton>(view, "fulfillmentCartBuildList");
                 return buildList && buildList->isVisible() && !popupOpen();
             }, 20s));
             click(buildList);
             ASSERT_NE(openPopup<WidgetOrderCartBuild>(), nullptr);
             pressEscape();
             ASSERT_TRUE(waitUntil([&] { return !popupOpen(); }));
             pressEscape();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderFulfillmentOrderView* view = openOrder(c.order);
        ASSERT_NE(view, nullptr);
        c.walk(view);
        HomePage* home = goHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->appBar()->subtitle(), QStringLiteral("Welcome, Avery Holt"));
        EXPECT_NE(home->grid(), nullptr) << "the modules show";
        EXPECT_EQ(drawer()->fullNameText(), QStringLiteral("Avery Holt"));
        EXPECT_TRUE(CCommon::getUserProfileMenuAccessByMenuCode("ORF_ORDER_FULLFILLMENT", "ORF").hasView);
    }
    // The count is taken before signing out and compared by difference, so earlier requests don't
    // matter: with none before, exactly one must follow. Signing out comes after the loop because
    // both cases need the session.
    const QList<standin::RecordedRequest> before = backend->requestsTo("/Authenticate/Logout");
    EXPECT_EQ(runTask(qv::signOut()).status, 1);
    EXPECT_EQ(backend->requestsTo("/Authenticate/Logout").size(), before.size() + 1);
}

// The app-wide user is handed out as a copy: asking twice leaves it whole.
TEST_F(SignedInSession, ReadingTheUserTwiceKeepsIt) {
    const UserInfoModel signedIn = *CCommon::currentUser;
    // With an empty user the comparisons below would hold trivially and prove nothing.
    ASSERT_FALSE(signedIn.FirstName.isEmpty());
    // A read that moved the user out would show in the first pass, where the stored user is
    // compared too, and again in the second, which would get the emptied one.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::optional<UserInfoModel> read = runTask(CCommon::getUserInfo());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, signedIn);
        EXPECT_EQ(CCommon::currentUser, signedIn);
    }
}

} // namespace
} // namespace qv::test
