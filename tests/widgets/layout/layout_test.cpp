/*
 * Checks how widths map to screen classes and column counts, where a flow layout puts its items
 * and what size it asks for, and how a widget with one builder for each screen class swaps its
 * content. The first three tests run through tables of cases. The ResponsiveBuilder tests that
 * switch layouts resize a shown widget and look, right after the resize, at which builder ran,
 * what content() holds or where the keyboard focus is.
 */
#include "widgets/layout/em_list_layout.h"
#include "widgets/layout/flow_layout.h"
#include "widgets/layout/responsive_builder.h"
#include "widgets/layout/screen_size.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace qv {
namespace {

TEST(ScreenSize, BoundsBelongToTheLargerClass) {
    // Each bound opens the larger class: 599.9 is mobile, 600 tabletPortrait. NaN counts as
    // desktop here, whereas emCrossAxisCount gives it 2, the smallest count in its table.
    const std::pair<double, ScreenSize> cases[] = {
        {0, ScreenSize::mobile},
        {599.9, ScreenSize::mobile},
        {600, ScreenSize::tabletPortrait},
        {899.9, ScreenSize::tabletPortrait},
        {900, ScreenSize::tabletLandscape},
        {1279.9, ScreenSize::tabletLandscape},
        {1280, ScreenSize::desktop},
        {std::numeric_limits<double>::infinity(), ScreenSize::desktop},
        {std::nan(""), ScreenSize::desktop},
    };
    for (const auto& [width, expected] : cases) {
        EXPECT_EQ(screenSizeOf(width), expected) << width;
    }
    EXPECT_EQ(toString(ScreenSize::tabletPortrait), "ScreenSize.tabletPortrait");
}

TEST(EmCrossAxisCount, ColumnsByWidth) {
    const std::pair<double, int> cases[] = {{1600, 6}, {1599, 5}, {1280, 5}, {1279, 4}, {900, 4},
                                            {899, 3},  {600, 3},  {599, 2},  {0, 2},    {std::nan(""), 2}};
    for (const auto& [width, columns] : cases) {
        EXPECT_EQ(emCrossAxisCount(width), columns) << width;
    }
}

// Items 100x20, 50x20 and 120x30, 8 apart: the sizes a row of chips asks for and where its items lie.
TEST(FlowLayout, LinesGapsAndAskedSizes) {
    struct Case {
        const char* name;
        int lineSpacing;   // below 0: not set
        int preferred;     // 0: not set
        int widestCap;     // below 0: not set
        QSize hint;
        QSize smallest;
        int heightAt170;
        QPoint thirdAt170;
    };
    const Case cases[] = {
        {"as it was", -1, 0, -1, {286, 30}, {120, 30}, 58, {0, 28}},
        {"lines 4 apart", 4, 0, -1, {286, 30}, {120, 30}, 54, {0, 24}},
        {"asks for 200", -1, 200, -1, {200, 58}, {120, 30}, 58, {0, 28}},
        {"smallest from the widest", -1, 0, 0, {286, 30}, {120, 86}, 58, {0, 28}},
        {"capped below the widest", -1, 0, 110, {286, 30}, {110, 86}, 58, {0, 28}},
        {"capped above the widest", 4, 360, 200, {360, 30}, {120, 54}, 54, {0, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QWidget*> items;
        for (const QSize size : {QSize(100, 20), QSize(50, 20), QSize(120, 30)}) {
            items << new QWidget;
            items.back()->setFixedSize(size);
        }
        FlowBox box(items);
        if (c.lineSpacing >= 0) {
            box.flow()->setLineSpacing(c.lineSpacing);
        }
        box.flow()->setPreferredWidth(c.preferred);
        if (c.widestCap >= 0) {
            box.flow()->setSmallestFromWidest(c.widestCap);
        }
        EXPECT_EQ(box.sizeHint(), c.hint);
        EXPECT_EQ(box.minimumSizeHint(), c.smallest);
        EXPECT_TRUE(box.hasHeightForWidth());
        EXPECT_EQ(box.heightForWidth(170), c.heightAt170);
        box.resize(170, c.heightAt170);
        // Lays the items out now, since their positions are read right below.
        box.layout()->activate();
        EXPECT_EQ(items[2]->pos(), c.thirdAt170);
        EXPECT_EQ(items[1]->pos(), QPoint(108, 0));
        EXPECT_EQ(items[2]->parentWidget(), &box);
    }
}

TEST(ResponsiveBuilder, SwitchesLayoutWhenTheWidthCrossesABound) {
    std::vector<std::pair<QString, ResponsiveBuilder*>> built;
    // Makes a builder that records its name and the context it got, and names the label so
    // content() can be told apart.
    auto make = [&built](const char* name) {
        return [&built, name](ResponsiveBuilder& context, QSize) {
            built.emplace_back(name, &context);
            auto label = std::make_unique<QLabel>(name);
            label->setObjectName(name);
            return label;
        };
    };
    ResponsiveBuilder responsive(
        {make("mobile"), make("tabletPortrait"), make("tabletLandscape"), make("desktop")});
    responsive.resize(700, 400);
    responsive.show();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built.back().first, "tabletPortrait");
    EXPECT_EQ(responsive.screenSize(), ScreenSize::tabletPortrait);

    responsive.resize(899, 400); // same class: the layout stays
    EXPECT_EQ(built.size(), 1u);

    responsive.resize(900, 400);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built.back().first, "tabletLandscape");
    EXPECT_EQ(built.back().second, &responsive);
    EXPECT_EQ(responsive.content()->objectName(), "tabletLandscape");

    responsive.resize(1400, 400);
    responsive.resize(300, 400);
    EXPECT_EQ(built.back().first, "mobile");
    EXPECT_EQ(responsive.content()->objectName(), "mobile");
}

TEST(ResponsiveBuilder, AllFourBuildersAreRequired) {
    auto any = [](ResponsiveBuilder&, QSize) { return std::make_unique<QWidget>(); };
    // One missing builder throws in the constructor, before any width could call for it.
    EXPECT_THROW(ResponsiveBuilder({any, any, nullptr, any}), std::invalid_argument);
}

// A layout switch keeps the keyboard focus: on the very field when the new layout took it over,
// else on the new layout's field of the same name.
TEST(ResponsiveBuilder, TheFocusStaysInItsFieldAcrossASwitch) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "field handed over" : "field built again");
        QWidget holder;
        auto* shared = new QLineEdit(&holder);
        shared->setObjectName("employeeId");
        const auto build = [&](ResponsiveBuilder&, QSize) {
            auto layout = std::make_unique<QWidget>();
            auto* column = new QVBoxLayout(layout.get());
            // The other field stands first, so focus that merely fell to the first field would
            // fail the test.
            auto* other = new QLineEdit(layout.get());
            other->setObjectName("pin");
            column->addWidget(other);
            if (kept) {
                // Adding the field to the new layout's column moves it there from its former
                // parent, so the same object is used again.
                column->addWidget(shared);
            } else {
                auto* field = new QLineEdit(layout.get());
                field->setObjectName("employeeId");
                column->addWidget(field);
            }
            return layout;
        };
        ResponsiveBuilder responsive({build, build, build, build});
        responsive.resize(1400, 400);
        responsive.show();
        responsive.activateWindow();
        // hasFocus() is true only in the active window, so the test waits for that first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&responsive));
        // A QPointer turns null if the field is deleted with its old layout, so the comparison
        // below stays valid.
        QPointer<QLineEdit> before = responsive.findChild<QLineEdit*>("employeeId");
        ASSERT_NE(before, nullptr);
        before->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(before->hasFocus());
        // From 1400, each width lies in another class (tabletLandscape, tabletPortrait, mobile),
        // so each step switches the layout.
        for (int width : {1000, 700, 420}) {
            SCOPED_TRACE(width);
            responsive.resize(width, 400);
            QLineEdit* now = nullptr;
            for (QLineEdit* field : responsive.content()->findChildren<QLineEdit*>("employeeId")) {
                now = field;
            }
            ASSERT_NE(now, nullptr);
            EXPECT_TRUE(now->hasFocus());
            EXPECT_EQ(now == before.data(), kept);
        }
        if (kept) {
            shared->setParent(&holder); // the holder, not the last layout, owns it
        }
    }
}

} // namespace
} // namespace qv
