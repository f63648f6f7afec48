/*
 * Contrasts two rules for announcing a new state. Notifier compares values, while RecordNotifier
 * compares the record objects, so an edit in place stays silent and an equal copy is announced.
 */
#include "core/state/notifier.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Settings {
    QString url;
    bool operator==(const Settings&) const = default;
};

} // namespace

TEST(Notifier, EmitsOnlyWhenTheValueDiffers) {
    struct Step {
        int value;
        int emitsSoFar;
    };
    // Setting 0 first matches the initial value and emits nothing. Going back to 0 after 4 does
    // count, because only the current value is compared and not earlier ones.
    const std::vector<Step> steps = {{0, 0}, {3, 1}, {3, 1}, {4, 2}, {0, 3}, {0, 3}};
    qv::Notifier<int> notifier(0);
    QSignalSpy spy(&notifier, &qv::NotifierBase::changed);
    for (const auto& step : steps) {
        notifier.setState(step.value);
        EXPECT_EQ(notifier.state(), step.value);
        EXPECT_EQ(spy.count(), step.emitsSoFar) << "after setting " << step.value;
    }
}

TEST(RecordNotifier, TellsWatchersOfADifferentRecordObjectOnly) {
    auto first = std::make_shared<Settings>(Settings{"a"});
    qv::RecordNotifier<Settings> notifier(first);
    QSignalSpy spy(&notifier, &qv::NotifierBase::changed);

    first->url = "changed in place";
    notifier.setState(first);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(notifier.state()->url, "changed in place");

    notifier.setState(std::make_shared<Settings>(*first)); // equal value, new object
    EXPECT_EQ(spy.count(), 1);
    EXPECT_NE(notifier.state(), first);
}
