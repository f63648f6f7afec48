/*
 * Starts coroutines on the Qt event loop and checks where their results end up: a detached task's
 * exception reaches the registered handler, while a waited-for task gives back its value or times
 * out.
 */
#include "core/async/spawn.h"

#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

namespace {

QCoro::Task<int> failLater() {
    co_await QCoro::sleepFor(5ms);
    throw std::runtime_error("boom");
}

} // namespace

TEST(Spawn, ExceptionGoesToTheHandlerAndTheLoopGoesOn) {
    QStringList seen;
    // The handler holds a reference to the local list, so it is replaced by an empty one before
    // the test returns.
    qv::setUncaughtErrorHandler([&](const QString& message, const QString&) { seen << message; });
    qv::spawn(failLater());
    // The task is still in its 5 ms sleep here, so nothing has been thrown yet.
    EXPECT_TRUE(seen.isEmpty());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen, QStringList{"boom"});
    qv::setUncaughtErrorHandler({});
}

TEST(RunTask, ReturnsValueAndTimesOut) {
    EXPECT_EQ(qv::test::runTask([]() -> QCoro::Task<int> { co_return 4; }()), 4);
    bool finished = false;
    // The flag comes in as a reference parameter, so it must outlive the coroutine, which goes on
    // after the 50 ms limit.
    auto slow = [](bool& finished) -> QCoro::Task<> {
        co_await QCoro::sleepFor(300ms);
        finished = true;
    };
    EXPECT_THROW(qv::test::runTask(slow(finished), 50ms), qv::test::TaskTimeout);
    // The abandoned task still runs to its end without touching the finished wait.
    EXPECT_TRUE(qv::test::waitUntil([&] { return finished; }));
}
