/*
 * Exercises page navigation through a real RootWindow: pages are pushed by widget or by route
 * name, then replaced, popped or covered, and the stack is checked through its page names and its
 * current page. The fixture registers three named routes with placeholder pages and pushes a plain
 * label as the bottom page, so the stack is never empty when a test begins. Most pushes use a
 * transition of none so that their effect can be checked at once; the fade test waits instead.
 * Later tests cover route notices, the loader layer, the close handler and the lookup of a
 * navigator from a widget.
 */
#include "support/run_task.h"
#include "widgets/navigation/placeholder_page.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/loader_layer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

class NavigatorTest : public testing::Test {
protected:
    // The names must be registered before a test pushes by name, since an unregistered name makes
    // pushNamed throw std::invalid_argument.
    void SetUp() override {
        root = std::make_unique<RootWindow>();
        for (const QString& name : {routes::login, routes::home, routes::loginSettings}) {
            root->routes().add(name, RouteRegistry::placeholder(name));
        }
        root->resize(800, 600);
        root->show();
        nav().push(new QLabel(QStringLiteral("first")), QStringLiteral("/"), PageTransition::none());
    }
    // No event loop runs between tests, so widgets queued with deleteLater would linger; sending
    // the DeferredDelete events by hand frees them before the next test.
    void TearDown() override {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Navigator& nav() { return root->navigator(); }
    // Gives an empty string when the current page is not a PlaceholderPage, as with the label
    // pushed in SetUp.
    QString shownName() const {
        auto* page = qobject_cast<PlaceholderPage*>(root->navigator().currentPage());
        return page ? page->name() : QString();
    }

    std::unique_ptr<RootWindow> root;
};

TEST_F(NavigatorTest, NamedRoutesPushReplaceAndRemoveAll) {
    nav().pushNamed(routes::login, PageTransition::none());
    EXPECT_EQ(nav().pageNames(), QStringList({"/", "/login"}));
    EXPECT_EQ(shownName(), routes::login);
    EXPECT_EQ(nav().currentPage()->geometry(), nav().rect());

    // The replacement takes the place of "/login" while the page below stays, so the depth remains
    // two.
    nav().pushReplacementNamed(routes::loginSettings, PageTransition::none());
    EXPECT_EQ(nav().pageNames(), QStringList({"/", "LoginSettings"}));

    nav().pushNamed(routes::login, PageTransition::none());
    nav().pushNamedAndRemoveAll(routes::home, PageTransition::none());
    EXPECT_EQ(nav().pageNames(), QStringList({"/home"}));
    EXPECT_FALSE(nav().canPop());
    EXPECT_FALSE(nav().pop()); // the last page stays
    EXPECT_THROW(nav().pushNamed(QStringLiteral("/nowhere")), std::invalid_argument);
}

TEST_F(NavigatorTest, PopShowsThePageBelowAndDeletesTheTopOne) {
    // QPointer turns null when its widget is destroyed, which lets the test tell a hidden page
    // from a deleted one.
    QPointer<QWidget> first = nav().currentPage();
    nav().pushNamed(routes::login, PageTransition::none());
    QPointer<QWidget> second = nav().currentPage();
    EXPECT_FALSE(first->isVisible());
    ASSERT_TRUE(nav().pop());
    EXPECT_EQ(nav().currentPage(), first.data());
    EXPECT_TRUE(first->isVisible());
    // The popped page is deleted through a posted event, so it has to be flushed before the
    // pointer can be expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

TEST_F(NavigatorTest, CrossFadeKeepsTheOldPageUntilTheNewOneIsIn) {
    QPointer<QWidget> old = nav().currentPage();
    nav().pushReplacementNamed(routes::login, PageTransition::fade(400));
    EXPECT_TRUE(nav().isTransitioning());
    EXPECT_TRUE(old->isVisible());
    EXPECT_NE(nav().currentPage()->graphicsEffect(), nullptr);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(test::waitUntil([&] { return old.isNull(); }));
    // The clock starts after the 400 ms fade has begun, so it may read slightly less than 400; the
    // bound of 380 leaves 20 ms for that.
    EXPECT_GE(clock.elapsed(), 380);
    EXPECT_EQ(nav().currentPage()->graphicsEffect(), nullptr);
    EXPECT_EQ(shownName(), routes::login);
}

struct Recorder : RouteAware {
    QStringList events;
    void didPushNext() override { events << "pushNext"; }
    void didPopNext() override { events << "popNext"; }
};

TEST_F(NavigatorTest, RouteObserverTellsAPageWhenItIsCoveredAndUncovered) {
    Recorder recorder;
    // The recorder is tied to the route that is current now, "/", and hears about whatever later
    // covers or uncovers that route.
    root->routeObserver().subscribe(&recorder, nav().currentRoute());
    QStringList pushedNames;
    QObject::connect(&root->routeObserver(), &RouteObserver::pushed,
                     [&](const Route& r, const Route&) { pushedNames << r.name; });

    nav().pushNamed(routes::login, PageTransition::none());
    nav().pop();
    // A dialog counts as a route above the page.
    auto answer = [](DialogService& d) -> QCoro::Task<bool> { co_return co_await d.confirm("T", "M"); };
    // QCoro tasks start running when called, so the dialog is already open when the next line
    // presses its button.
    auto task = answer(root->dialogs());
    root->dialogHost().topDialog()->press(QStringLiteral("Cancel"));
    EXPECT_FALSE(test::runTask(std::move(task)));

    // The first pair comes from the login page and the second from the dialog, each pushed over
    // "/" and then gone again.
    EXPECT_EQ(recorder.events, QStringList({"pushNext", "popNext", "pushNext", "popNext"}));
    EXPECT_EQ(pushedNames, QStringList({"/login", "confirm"}));
    // The observer was given the address of a local object, so it must let go of it before the
    // test returns.
    root->routeObserver().unsubscribe(&recorder);
}

TEST_F(NavigatorTest, BackActionIsIgnoredWhileTheLoaderLayerIsUp) {
    nav().pushNamed(routes::login, PageTransition::none());
    // While the layer is raised maybePop answers false and leaves the login page in place, which
    // is why the same call succeeds once the layer is lowered.
    root->loaderLayer().raiseLayer();
    EXPECT_FALSE(nav().maybePop());
    root->loaderLayer().lowerLayer();
    EXPECT_TRUE(nav().maybePop());
}

TEST_F(NavigatorTest, CloseHandlerDecidesWhetherTheWindowCloses) {
    EXPECT_EQ(root->windowTitle(), QStringLiteral("Quarvel"));
    bool answer = false;
    int asked = 0;
    // The handler captures answer by reference, so changing the variable below changes what the
    // next close is told.
    root->setCloseHandler([&]() -> QCoro::Task<bool> {
        ++asked;
        co_return answer;
    });
    root->close();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(root->isVisible());
    answer = true;
    root->close();
    EXPECT_EQ(asked, 2);
    // The handler is a coroutine, so the window is given time to hide instead of being checked
    // straight after close().
    EXPECT_TRUE(test::waitUntil([&] { return !root->isVisible(); }));
}

TEST_F(NavigatorTest, OfFindsTheNavigatorAboveAWidgetOrTheApplicationOne) {
    EXPECT_EQ(Navigator::of(nav().currentPage()), &nav());
    // With no widget to start from, the lookup falls back to the navigator that navigatorKey()
    // returns.
    EXPECT_EQ(Navigator::of(nullptr), navigatorKey());
    EXPECT_EQ(RootWindow::of(nav().currentPage()), root.get());
}

} // namespace
} // namespace qv
