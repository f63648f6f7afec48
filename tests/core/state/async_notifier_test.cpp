/*
 * Overlaps several loads of one AsyncNotifier and checks which of them may set its state. Each
 * load in Counter suspends on a PendingBuild, and the test answers these in the order it wants, so
 * an old load can be made to finish after a newer one. Emitting from answered wakes the coroutine,
 * and resumed reports back that it ran on. Both sides share the PendingBuild, which can thus
 * outlive the notifier.
 */
#include "core/async/spawn.h"
#include "core/state/async_notifier.h"
#include "core/state/notifier.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// One build waiting for the test to answer it.
struct PendingBuild {
    // A Notifier emits only when its value differs, so a build can be released just once.
    qv::Notifier<bool> answered;
    int value = 0;
    bool fails = false;
    bool resumed = false;

    // The build resumes on a later event-loop turn; these return once it has.
    bool answer(int v) {
        // The value has to be in place before the release, because the coroutine reads it when it
        // resumes.
        value = v;
        return release();
    }
    bool fail() {
        fails = true;
        return release();
    }
    // The coroutine must already be waiting, since a signal emitted earlier would be missed. That
    // is why the tests call started() before they answer a build.
    bool release() {
        answered.setState(true);
        // The wait gives false when the build never resumes, so callers assert on the result.
        return qv::test::waitUntil([this] { return resumed; });
    }
};

class Counter : public qv::AsyncNotifier<int> {
public:
    std::vector<std::shared_ptr<PendingBuild>> builds;

    // An operation that loads the state itself, as the drop-downs' reloads do.
    QCoro::Task<> load(std::shared_ptr<PendingBuild> pending) {
        // The ticket is taken before the first suspension, so the order in which runs start
        // decides which is latest, not the order in which they finish.
        const qv::Generation::Ticket run = beginRun();
        // The notifier may be destroyed while this waits, so it has to be checked before any
        // member is used.
        QPointer<Counter> self(this);
        co_await qCoro(&pending->answered, &qv::NotifierBase::changed);
        // Nothing suspends between this flag and setState(), so a test that sees the flag also
        // sees the new state.
        pending->resumed = true;
        if (self && self->isLatestRun(run)) {
            self->setState(qv::AsyncValue<int>::data(pending->value));
        }
    }

protected:
    QCoro::Task<int> build() override {
        auto pending = std::make_shared<PendingBuild>();
        // Recording comes before the wait, which makes the size of the list the number of builds
        // started so far.
        builds.push_back(pending);
        co_await qCoro(&pending->answered, &qv::NotifierBase::changed);
        // From here on only the local pending is used and no member, so the coroutine can finish
        // even when its Counter is gone.
        pending->resumed = true;
        if (pending->fails) {
            throw std::runtime_error("server down");
        }
        co_return pending->value;
    }
};

// A build starts on a later turn than the constructor or refresh() that asked for it. The count
// must match exactly, so one build too many fails as well.
bool started(const Counter& c, std::size_t n) {
    return qv::test::waitUntil([&] { return c.builds.size() == n; });
}

} // namespace

TEST(AsyncValue, ValueWithoutDataIsAnError) {
    const auto loading = qv::AsyncValue<int>::loading();
    EXPECT_TRUE(loading.isLoading());
    EXPECT_FALSE(loading.hasValue());
    EXPECT_THROW(loading.value(), std::logic_error);
    const auto failed = qv::AsyncValue<int>::failure(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_FALSE(failed.isLoading());
    // The error text is the message of the stored exception.
    EXPECT_EQ(failed.error(), "x");
    EXPECT_FALSE(failed.hasValue());
}

TEST(AsyncNotifier, BuildsOnceCreatedAndKeepsTheValueWhileLoadingAndAfterAnError) {
    Counter counter;
    // The state is already loading on construction, before any build has started.
    EXPECT_TRUE(counter.state().isLoading());
    EXPECT_FALSE(counter.state().hasValue());
    ASSERT_TRUE(started(counter, 1));

    ASSERT_TRUE(counter.builds[0]->answer(7));
    EXPECT_FALSE(counter.state().isLoading());
    EXPECT_EQ(counter.state().value(), 7);

    counter.refresh();
    ASSERT_TRUE(started(counter, 2));
    // Loading and having a value do not exclude each other, so a screen can go on showing 7 during
    // the reload.
    EXPECT_TRUE(counter.state().isLoading());
    EXPECT_EQ(counter.state().value(), 7);

    ASSERT_TRUE(counter.builds[1]->fail());
    EXPECT_FALSE(counter.state().isLoading());
    EXPECT_TRUE(counter.state().hasError());
    EXPECT_EQ(counter.state().error(), "server down");
    EXPECT_NE(counter.state().exception(), nullptr);
    // The failure is added to the state without removing the last good value.
    EXPECT_EQ(counter.state().value(), 7);

    // Loading again clears the error and still shows the value.
    counter.refresh();
    ASSERT_TRUE(started(counter, 3));
    EXPECT_FALSE(counter.state().hasError());
    EXPECT_EQ(counter.state().value(), 7);
    ASSERT_TRUE(counter.builds[2]->answer(8));
    EXPECT_EQ(counter.state().value(), 8);
}

TEST(AsyncNotifier, AStaleBuildNeverOverwritesANewerOne) {
    for (const bool staleFails : {false, true}) {
        SCOPED_TRACE(staleFails ? "stale build fails" : "stale build answers");
        Counter counter;
        ASSERT_TRUE(started(counter, 1));
        counter.refresh();
        ASSERT_TRUE(started(counter, 2));

        // The newer build answers first. The spy is attached only afterwards, so it would count
        // nothing but a change made by the stale one.
        ASSERT_TRUE(counter.builds[1]->answer(2));
        QSignalSpy spy(&counter, &qv::NotifierBase::changed);
        if (staleFails) {
            ASSERT_TRUE(counter.builds[0]->fail());
        } else {
            ASSERT_TRUE(counter.builds[0]->answer(1));
        }
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(counter.state().value(), 2);
        EXPECT_FALSE(counter.state().hasError());
    }
}

TEST(AsyncNotifier, AnOperationStartedFirstIsTheFirstLoadAndAnyLaterRunMakesItStale) {
    Counter counter;
    auto first = std::make_shared<PendingBuild>();
    // The load begins its run before the event loop has turned, which takes the place of the first
    // build, so the list stays empty.
    qv::spawn(counter.load(first));
    QCoreApplication::processEvents(); // the turn on which the first build would start
    EXPECT_TRUE(counter.builds.empty());
    EXPECT_TRUE(counter.state().isLoading());

    counter.refresh();
    ASSERT_TRUE(started(counter, 1));
    ASSERT_TRUE(counter.builds[0]->answer(2));
    // The refresh started after this load, so the late 1 is dropped and 2 stays.
    ASSERT_TRUE(first->answer(1));
    EXPECT_EQ(counter.state().value(), 2);

    // And an operation makes an earlier build stale.
    counter.refresh();
    ASSERT_TRUE(started(counter, 2));
    auto later = std::make_shared<PendingBuild>();
    qv::spawn(counter.load(later));
    ASSERT_TRUE(later->answer(3));
    // This build started before the later load. Its 4 arrives last and still does not replace the
    // 3.
    ASSERT_TRUE(counter.builds[1]->answer(4));
    EXPECT_EQ(counter.state().value(), 3);
}

TEST(AsyncNotifier, ABuildAnsweredAfterTheNotifierEndedIsDropped) {
    std::shared_ptr<PendingBuild> pending;
    {
        Counter counter;
        ASSERT_TRUE(started(counter, 1));
        // Holding the pending build here lets the test answer it after the block has destroyed the
        // Counter.
        pending = counter.builds[0];
    }
    ASSERT_TRUE(pending->answer(1)); // must not touch the ended notifier
}
