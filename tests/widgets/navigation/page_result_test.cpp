/*
 * Checks the value that a page pushed with pushForResult hands back to whoever awaits it. The push
 * gives a task, the page then leaves the stack in some way, and running the task yields either the
 * value passed to popWithResult or an empty optional. The tests cover the ways of leaving, a page
 * that is covered when it tries to close, and a second attempt to close.
 */
#include "support/run_task.h"
#include "widgets/navigation/root_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

class PageResultTest : public testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<RootWindow>();
        root->resize(800, 600);
        root->show();
        nav().push(new QLabel(QStringLiteral("base")), QStringLiteral("/"), PageTransition::none());
    }
    // The window goes first, then the deletions it queued are carried out, so that no page
    // outlives its test.
    void TearDown() override {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Navigator& nav() { return root->navigator(); }

    std::unique_ptr<RootWindow> root;
};

TEST_F(PageResultTest, APushedPageAnswersItsValueOrNothingWhenItLeavesOtherwise) {
    struct Case {
        const char* name;
        std::function<void(Navigator&, QWidget* page)> leave;
        // An empty optional means that the page left without giving a value, which differs from an
        // optional holding a QVariant.
        std::optional<QVariant> expected;
    };
    // The replaced case leaves "other" on the stack where the first two return to "/"; the loop
    // looks at the current page and the answer, not at the depth, so this does not disturb it.
    const std::vector<Case> cases{
        {"closed with a value", [](Navigator& n, QWidget* p) { EXPECT_TRUE(n.popWithResult(p, QStringLiteral("a.jpg"))); },
         QVariant(QStringLiteral("a.jpg"))},
        {"back action", [](Navigator& n, QWidget*) { EXPECT_TRUE(n.maybePop()); }, std::nullopt},
        {"replaced", [](Navigator& n, QWidget*) { n.pushReplacement(new QLabel, "other", PageTransition::none()); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = new QLabel(QStringLiteral("asks"));
        // The task runs up to its first wait when it is created, so the page is already on top
        // before the answer is awaited.
        auto answer = nav().pushForResult(page, QStringLiteral("asking"), PageTransition::none());
        EXPECT_EQ(nav().currentPage(), page);
        c.leave(nav(), page);
        EXPECT_EQ(test::runTask(std::move(answer)), c.expected);
    }
}

TEST_F(PageResultTest, OnlyTheCurrentPageCanCloseWithAValueAndOnlyOnce) {
    auto* asking = new QLabel;
    auto answer = nav().pushForResult(asking, QStringLiteral("asking"), PageTransition::none());
    nav().push(new QLabel, QStringLiteral("above"), PageTransition::none());
    EXPECT_FALSE(nav().popWithResult(asking, 1)); // covered: stays and answers nothing yet
    EXPECT_EQ(nav().pageNames(), QStringList({"/", "asking", "above"}));
    // Removing "above" makes the asking page current again, and from then on it may close with a
    // value.
    nav().pop();
    EXPECT_TRUE(nav().popWithResult(asking, 2));
    // The page has already left, so the value 3 is refused and the awaited answer stays 2.
    EXPECT_FALSE(nav().popWithResult(asking, 3));
    EXPECT_EQ(test::runTask(std::move(answer)), std::optional<QVariant>(2));
    EXPECT_EQ(nav().pageNames(), QStringList({"/"}));
}

} // namespace
} // namespace qv
