/*
 * Checks that a selection calls back only when the value its selector returns differs from the
 * last one. The tests drive a cart notifier, through the fixture's container or on its own, and
 * compare what was told with the line counts or customers it passed through. The rest is about
 * endings: by handle, by context, from inside the callback, or with the container gone first.
 */
#include "provider_fixture.h"

#include <QObject>
#include <QString>

using qv::Lifetime;
using qv::Notifier;
using qv::Provider;
using qv::Select;
using qv::Watch;

namespace {

struct Cart {
    QString customer;
    int lines = 0;
    bool operator==(const Cart&) const = default;
};

class SelectTest : public qv::test::ProviderFixture {
protected:
    Provider<Notifier<Cart>> cart{"cart", [](qv::ProviderContainer&) { return std::make_shared<Notifier<Cart>>(); },
                                  Lifetime::AutoDispose};
    static int linesOf(const Notifier<Cart>& n) { return n.state().lines; }
};

TEST_F(SelectTest, TellsOnlyWhenTheSelectedPartChanges) {
    std::vector<int> told;
    Select<int> lines(*container, cart, nullptr, linesOf, [&](int value) { told.push_back(value); });
    EXPECT_EQ(lines.value(), 0);
    EXPECT_TRUE(container->isAlive(cart));

    auto& notifier = container->read(cart);
    // The line counts run 0, 2, 2, 3, 3. The first equals the starting 0, the third step changes
    // just the customer and the last changes nothing, so 2 and 3 are told.
    const Cart steps[] = {{"A", 0}, {"A", 2}, {"B", 2}, {"B", 3}, {"B", 3}};
    for (const Cart& step : steps) {
        notifier.setState(step);
    }
    EXPECT_EQ(told, (std::vector<int>{2, 3}));
    EXPECT_EQ(lines.value(), 3);

    // A new instance after an invalidate is compared with what was selected before.
    container->invalidate(cart);
    // The rebuilt cart has 0 lines against the 3 selected before, so the invalidate itself tells
    // 0. Setting 0 lines again is then silent.
    EXPECT_EQ(told, (std::vector<int>{2, 3, 0}));
    container->read(cart).setState({"C", 0});
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(SelectTest, EndsWithItsHandleOrItsContextAndMayEndItselfWhileTold) {
    int toldContext = 0;
    int toldSelf = 0;
    auto context = std::make_unique<QObject>();
    Select<int> withContext(*container, cart, context.get(), linesOf, [&](int) { ++toldContext; });
    Select<int> self;
    // The handle is declared beforehand so that its own callback can reach it and end it in the
    // middle of being told.
    self = Select<int>(*container, cart, nullptr, linesOf, [&](int) {
        ++toldSelf;
        self.reset();
    });
    container->read(cart).setState({"A", 1});
    context.reset();
    container->read(cart).setState({"A", 2});
    EXPECT_EQ(toldContext, 1);
    EXPECT_EQ(toldSelf, 1);
    EXPECT_FALSE(self.isActive());

    withContext.reset();
    // The provider disposes itself only when unwatched, and the check waits for one turn of the
    // event loop first.
    nextTurn();
    EXPECT_FALSE(container->isAlive(cart)) << "no handle keeps it alive";
}

TEST_F(SelectTest, OnANotifierOfItsOwn) {
    Notifier<Cart> local;
    QStringList told;
    {
        Select<QString> customer(local, nullptr, [](const Notifier<Cart>& n) { return n.state().customer; },
                                 [&](const QString& name) { told.append(name); });
        local.setState({"A", 1});
        local.setState({"A", 5});
        local.setState({"B", 5});
    }
    // The handle went out of scope with the block, so this change reaches nobody.
    local.setState({"C", 5});
    EXPECT_EQ(told, (QStringList{"A", "B"}));
}

TEST_F(SelectTest, SurvivesItsContainerGoingFirst) {
    int told = 0;
    Select<int> lines(*container, cart, nullptr, linesOf, [&](int) { ++told; });
    container.reset();
    lines.reset();
    EXPECT_EQ(told, 0);
}

} // namespace
