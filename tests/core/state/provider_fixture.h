/*
 * Gives provider tests a container and providers whose factories count what they build, while
 * destructors count what ended. Both counts meet in one probe that each built object refers to, so
 * it has to outlive them all.
 */
#pragma once

#include "core/state/state.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

// Counts what the factories built and what ended.
struct Probe {
    int built = 0;
    int ended = 0;
};

struct Thing {
    Thing(Probe& probe, int serial)
        : probe(probe)
        , serial(serial) {}
    ~Thing() { ++probe.ended; }
    Probe& probe;
    int serial;
};

struct Level : Notifier<int> {
    Level(Probe& probe, int value)
        : Notifier<int>(value)
        , probe(probe) {}
    ~Level() override { ++probe.ended; }
    Probe& probe;
};

class ProviderFixture : public testing::Test {
protected:
    template <typename T> typename Provider<T>::Factory counting() {
        return [this](ProviderContainer&) {
            // Counting comes first, so serials start at 1 and run across the providers: the second
            // object built in a test gets 2, whichever provider made it.
            ++probe.built;
            return std::make_shared<T>(probe, probe.built);
        };
    }
    static void nextTurn() { QCoreApplication::processEvents(); }

    // Declared before the container, which ends first.
    Probe probe;
    Provider<Thing> autoThing{"autoThing", counting<Thing>(), Lifetime::AutoDispose};
    Provider<Thing> keptThing{"keptThing", counting<Thing>(), Lifetime::KeepAlive};
    Provider<Level> level{"level", counting<Level>(), Lifetime::AutoDispose};
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>();
};

} // namespace qv::test
