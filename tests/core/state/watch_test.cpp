/*
 * Checks how long a watch goes on being told about its provider and what it leaves behind when it
 * ends. Each test ends something at an awkward moment: a handle, its context object, a second
 * watcher during a notification, or the whole container. Counters in the callbacks and the
 * fixture's probe show who was still told and what was destroyed.
 */
#include "provider_fixture.h"

#include <QObject>

using qv::Lifetime;
using qv::Provider;
using qv::ProviderContainer;
using qv::Watch;
using qv::test::Level;
using qv::test::Thing;

namespace {

class WatchTest : public qv::test::ProviderFixture {};

// An instance that itself watches another provider of the same container.
struct Holder {
    explicit Holder(ProviderContainer& c, const Provider<Thing>& p)
        : thing(c, p) {}
    Watch<Thing> thing;
};

} // namespace

TEST_F(WatchTest, StopsBeingToldOnceDestroyedOrOnceItsContextIsGone) {
    // Has no callback; it holds the level alive throughout and gives the test a way to change its
    // state.
    Watch<Level> keeper(*container, level);
    int toldHandle = 0;
    int toldContext = 0;
    auto context = std::make_unique<QObject>();
    {
        Watch<Level> handle(*container, level, [&] { ++toldHandle; });
        Watch<Level> withContext(*container, level, context.get(), [&] { ++toldContext; });
        keeper->setState(5);
        EXPECT_EQ(toldHandle, 1);
        EXPECT_EQ(toldContext, 1);

        context.reset();
        keeper->setState(6);
        container->invalidate(level);
        // Told for 5, for 6 and for the invalidate. The watch with a context stays at 1, since its
        // context went before the last two.
        EXPECT_EQ(toldHandle, 3);
        EXPECT_EQ(toldContext, 1);
    }
    keeper->setState(7);
    container->invalidate(level);
    EXPECT_EQ(toldHandle, 3);
}

TEST_F(WatchTest, AWatcherMayEndAnotherWhileBeingTold) {
    Watch<Level> second;
    int toldSecond = 0;
    // Made before the second watch, so the order of telling puts it first and the second is gone
    // before its turn.
    Watch<Level> first(*container, level, [&] { second.reset(); });
    second = Watch<Level>(*container, level, [&] { ++toldSecond; });
    container->invalidate(level);
    EXPECT_EQ(toldSecond, 0);
    EXPECT_FALSE(second.isActive());
    // A level starts with its serial, so 2 means the invalidate led to exactly one rebuild.
    EXPECT_EQ(first->state(), 2);
}

TEST_F(WatchTest, SurvivesItsContainerGoingFirst) {
    const Provider<Holder> holder{
        "holder", [this](ProviderContainer& c) { return std::make_shared<Holder>(c, autoThing); },
        Lifetime::KeepAlive};
    int told = 0;
    Watch<Level> watch(*container, level, [&] { ++told; });
    container->read(holder);
    EXPECT_TRUE(watch.isActive());

    container.reset();
    EXPECT_FALSE(watch.isActive());
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(probe.ended, 2); // the level and the thing the holder watched
    EXPECT_EQ(told, 0);
    watch.reset();
}
