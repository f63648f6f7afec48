/*
 * Checks how long a ProviderContainer keeps the objects its providers build and what watchers see
 * when one is replaced. Disposal waits for the event loop, so nextTurn() marks the point at which
 * an unused object may end. The tests read, watch, invalidate or override, and then compare the
 * probe's counts of built and ended objects, their serials and their addresses.
 */
#include "provider_fixture.h"

#include <QWidget>
#include <stdexcept>

using qv::Lifetime;
using qv::Provider;
using qv::ProviderContainer;
using qv::Watch;
using qv::test::Level;
using qv::test::Thing;

namespace {

class ProviderContainerTest : public qv::test::ProviderFixture {};

// A screen that watches a provider for as long as it exists.
class Page : public QWidget {
public:
    Page(ProviderContainer& container, const Provider<Thing>& provider)
        : thing(container, provider) {}
    Watch<Thing> thing;
};

} // namespace

TEST_F(ProviderContainerTest, ReadCreatesOnceAndTheLifetimeDecidesWhenItEnds) {
    struct Case {
        const Provider<Thing>* provider;
        bool aliveNextTurn;
    };
    for (const auto& [provider, aliveNextTurn] : {Case{&autoThing, false}, Case{&keptThing, true}}) {
        SCOPED_TRACE(provider->name().toStdString());
        Thing& first = container->read(*provider);
        EXPECT_EQ(&container->read(*provider), &first);
        EXPECT_TRUE(container->isAlive(*provider)); // reading never ends it within the turn
        nextTurn();
        nextTurn();
        EXPECT_EQ(container->isAlive(*provider), aliveNextTurn);
    }
    // The counts cover both cases: two objects were built and only the auto-disposed one has
    // ended. The kept one ends with its container.
    EXPECT_EQ(probe.built, 2);
    EXPECT_EQ(probe.ended, 1);
    container.reset();
    EXPECT_EQ(probe.ended, 2);
}

TEST_F(ProviderContainerTest, AutoDisposedLivesWhileWatchedAndEndsTheTurnAfterTheLastWatcher) {
    Watch<Thing> first(*container, autoThing);
    Watch<Thing> second(*container, autoThing);
    Watch<Thing> moved = std::move(first); // the moved-from handle must not unsubscribe
    // Resetting the emptied handle must have no effect, as its subscription now belongs to moved.
    first.reset();
    nextTurn();
    EXPECT_EQ(moved.get(), second.get());

    moved.reset();
    nextTurn();
    // One watcher is left and is enough to keep the object alive.
    EXPECT_TRUE(container->isAlive(autoThing));
    second.reset();
    // Losing the last watcher only schedules the end, so the object is still there until the turn
    // is over.
    EXPECT_TRUE(container->isAlive(autoThing));
    nextTurn();
    EXPECT_FALSE(container->isAlive(autoThing));
    EXPECT_EQ(probe.built, 1);
    EXPECT_EQ(probe.ended, 1);
}

TEST_F(ProviderContainerTest, APageSwapWithinOneTurnDoesNotRebuild) {
    auto page = std::make_unique<Page>(*container, autoThing);
    page.reset();
    // The new page subscribes before the scheduled disposal runs, and so it finds the first
    // object, serial 1.
    page = std::make_unique<Page>(*container, autoThing);
    nextTurn();
    EXPECT_EQ(probe.built, 1);
    EXPECT_EQ(probe.ended, 0);
    EXPECT_EQ(page->thing->serial, 1);
}

TEST_F(ProviderContainerTest, WatchedAgainOnALaterTurnIsRebuilt) {
    auto page = std::make_unique<Page>(*container, autoThing);
    page.reset();
    // The turn between the two pages is the whole difference from a swap: disposal runs here, and
    // the next page gets serial 2.
    nextTurn();
    EXPECT_EQ(probe.ended, 1);
    page = std::make_unique<Page>(*container, autoThing);
    EXPECT_EQ(probe.built, 2);
    EXPECT_EQ(page->thing->serial, 2);
}

TEST_F(ProviderContainerTest, AFamilyHasOneInstancePerKey) {
    // The key doubles as the serial, which shows that the factory was called with the right one.
    const qv::Family<Thing, qint64> things{"things",
                                           [this](ProviderContainer&, const qint64& id) {
                                               ++probe.built;
                                               return std::make_shared<Thing>(probe, int(id));
                                           },
                                           Lifetime::AutoDispose};
    // The same key has to give the very same provider object, not just an equal one.
    EXPECT_EQ(&things(7), &things(7));
    EXPECT_EQ(things(7).name(), "things(7)");

    Watch<Thing> seven(*container, things(7));
    Watch<Thing> sevenAgain(*container, things(7));
    Watch<Thing> eight(*container, things(8));
    EXPECT_EQ(seven.get(), sevenAgain.get());
    EXPECT_EQ(seven->serial, 7);
    EXPECT_EQ(eight->serial, 8);
    // Three watchers on two keys cause only two builds.
    EXPECT_EQ(probe.built, 2);

    eight.reset();
    nextTurn();
    // Keys live and end independently: 8 has lost its only watcher, while 7 still has two.
    EXPECT_FALSE(container->isAlive(things(8)));
    EXPECT_TRUE(container->isAlive(things(7)));
}

TEST_F(ProviderContainerTest, InvalidateRebuildsAndWatchersFollowTheNewInstance) {
    int told = 0;
    Watch<Level> watch(*container, level, [&] { ++told; });
    watch->setState(11);
    EXPECT_EQ(told, 1);

    // A watched provider is rebuilt during the call. The watcher is told once for the replacement,
    // which brings the count from 1 to 2.
    container->invalidate(level);
    EXPECT_EQ(told, 1 + 1);
    EXPECT_EQ(probe.ended, 1);
    EXPECT_EQ(watch->state(), 2); // the factory's second instance
    watch->setState(21);          // the new instance's changes reach the same watcher
    EXPECT_EQ(told, 3);
}

TEST_F(ProviderContainerTest, InvalidateWithoutWatchersRebuildsOnlyOnTheNextRead) {
    container->read(keptThing);
    container->invalidate(keptThing);
    // With nobody watching, the object is dropped and the factory is not called until the read
    // below, which gets serial 2.
    EXPECT_FALSE(container->isAlive(keptThing));
    EXPECT_EQ(probe.built, 1);
    EXPECT_EQ(container->read(keptThing).serial, 2);
}

TEST_F(ProviderContainerTest, OverridesReplaceTheFactoryForEveryReader) {
    // A provider without a value of its own, and one built from it through the container.
    const Provider<Thing> prefs{
        "prefs", [](ProviderContainer&) -> std::shared_ptr<Thing> { throw std::runtime_error("not set up"); },
        Lifetime::KeepAlive};
    const Provider<int> doubled{
        "doubled", [&](ProviderContainer& c) { return std::make_shared<int>(c.read(prefs).serial * 2); },
        Lifetime::AutoDispose};
    // The exception from prefs passes through the factory of doubled to the reader. Nothing is
    // kept for doubled, so the same provider can succeed once prefs has an override.
    EXPECT_THROW(container->read(doubled), std::runtime_error);
    EXPECT_FALSE(container->isAlive(doubled));

    const auto instance = std::make_shared<Thing>(probe, 21);
    container->overrideWith(prefs, instance);
    // The factory now reads the override's serial of 21 and doubles it.
    EXPECT_EQ(container->read(doubled), 42);
    // An override given as an object is handed out itself, not as a copy.
    EXPECT_EQ(&container->read(prefs), instance.get());

    // Overriding a live provider discards its instance.
    EXPECT_EQ(container->read(keptThing).serial, 1);
    container->overrideWith(keptThing,
                            [this](ProviderContainer&) { return std::make_shared<Thing>(probe, 99); });
    // Only the kept object with serial 1 has ended. The one with serial 21 is still held by the
    // test.
    EXPECT_EQ(probe.ended, 1);
    EXPECT_EQ(container->read(keptThing).serial, 99);

    // Another container is not affected.
    ProviderContainer other;
    // The fixture's own factory runs here for the second time and gives 2, not the 99 of the first
    // container.
    EXPECT_EQ(other.read(keptThing).serial, 2);
}

TEST_F(ProviderContainerTest, AProviderThatReadsItselfFailsInsteadOfRecursing) {
    // The lambda refers to the very provider being defined. That works because it runs only on a
    // read, when selfish is complete.
    const Provider<int> selfish{
        "selfish", [&](ProviderContainer& c) { return std::make_shared<int>(c.read(selfish) + 1); },
        Lifetime::KeepAlive};
    EXPECT_THROW(container->read(selfish), std::logic_error);
    // A repeated read fails in the same way, so the first failure leaves no value behind.
    EXPECT_THROW(container->read(selfish), std::logic_error);
}

TEST(ProviderContainerInstance, IsOneAppWideContainer) {
    EXPECT_EQ(&ProviderContainer::instance(), &ProviderContainer::instance());
}
