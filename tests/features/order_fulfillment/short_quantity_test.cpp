/*
 * Checks that one order line is judged short or complete alike wherever the question comes up.
 * Each case passes the same ordered quantity and build rows through the build dialog, the order
 * line, the completion sheet and the back-order save, in that order. The provider state and
 * recorded requests are shared between cases, so they are cleared at the start of each one.
 */
#include "features/order_fulfillment/build_list_fixture.h"
#include "features/order_fulfillment/presentation/order_complete_summary_sheet.h"
#include "widgets/theme/app_theme.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace build_lines;

using ShortQuantity = BuildListTest;

// Sums of decimal quantities are not exact; every screen and the back-order agree on what is short.
TEST_F(ShortQuantity, TheDialogTheLineTheSheetAndTheBackOrderAgree) {
    // What one line should show in each place. backOrdered also decides whether the case is short:
    // without a value, no warning, checkbox or save is expected.
    struct Case {
        const char* name;
        double ordered;
        QList<double> built;
        QString chip;
        QString sheetShort;
        QColor sheetRow;
        std::optional<double> backOrdered;
    };
    const QColor green(0xFFE8F5E9);
    const QColor amber(0xFFFFF8E1);
    const QString lower = "Build quantity is lower than ordered quantity.";
    // In doubles 0.1 + 0.7 comes to 0.7999999999999999, just under 0.8, so a plain "built <
    // ordered" would call the first line short. The next two cases fall below their totals in the
    // same way. The last two are really short, by 6 - 5 = 1 and 5 - 2.4 = 2.6.
    const QList<Case> cases{
        {"0.8 as 0.1 + 0.7", 0.8, {0.1, 0.7}, "Fully allocated", "—", green, std::nullopt},
        {"0.9 as 0.3 three times", 0.9, {0.3, 0.3, 0.3}, "Fully allocated", "—", green, std::nullopt},
        {"4.2 as 4.1 + 0.1", 4.2, {4.1, 0.1}, "Fully allocated", "—", green, std::nullopt},
        {"6 as 2.5 + 2.5", 6, {2.5, 2.5}, "Remaining: 1 ", "1", amber, 1.0},
        {"5 as 1.2 + 1.2", 5, {1.2, 1.2}, "Remaining: 2.6 ", "2.60", amber, 2.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProviderContainer::instance().invalidate(rukOrderViewProvider);
        ProviderContainer::instance().invalidate(rukBackOrderMarksProvider);
        // The number of saves is checked further down, so requests of the previous case must not
        // be counted.
        backend->clearRequests();
        RUKStoreProductModel ordered = line(std::nullopt, c.ordered);
        QList<RUKBuildProductOrder> rows;
        for (double q : c.built) {
            // The size before the append numbers the rows "0", "1", "2", which keeps them distinct
            // within the line.
            rows << row(QString::number(rows.size()), q);
        }
        ordered.productOrderBuild = rows;
        const bool isShort = c.backOrdered.has_value();

        ASSERT_NE(openDialog(ordered, rows), nullptr);
        EXPECT_EQ(chipText(), c.chip);
        // The dialog is only read here; the build rows for the later checks are those set on the
        // line above.
        press("buildListCancel");
        ASSERT_TRUE(dialogClosed());

        holdOrder({ordered});
        BuildLinesPage* page = showLines();
        QWidget* frame = findByName<QWidget>(page, "fulfillmentCart");
        ASSERT_NE(frame, nullptr);
        const AppColorScheme& colors = AppTheme::current().colors;
        EXPECT_EQ(frame->property("fillColor").value<QColor>(),
                  isShort ? colors.errorContainer : colors.secondaryContainer);
        QStringList warnings;
        for (const QLabel* label : page->findChildren<QLabel*>("fulfillmentCartWarning")) {
            warnings << label->text();
        }
        EXPECT_EQ(warnings, isShort ? QStringList{lower} : QStringList{});
        // Takes the lines page away again so that the next case starts from the page below it.
        root->navigator().pop();

        OrderCompleteSummarySheet sheet(view().order(), {});
        EXPECT_EQ(findByName<QLabel>(&sheet, "completeSheetShort")->text(), c.sheetShort);
        EXPECT_EQ(findByName<QWidget>(&sheet, "completeSheetRow")->property("background").value<QColor>(),
                  c.sheetRow);
        EXPECT_EQ(sheet.hasAnyShort(), isShort);
        EXPECT_EQ(findByName<QCheckBox>(&sheet, "completeSheetBackOrderOption") != nullptr, isShort);

        const std::optional<ApiResult> saved =
            runTask(view().createShortOrder(view().order(), {ordered.orderUUID}));
        // A result exists just when something was short; for a complete line there is no
        // back-order and no request.
        ASSERT_EQ(saved.has_value(), isShort);
        const auto saves = requestsFor(RukStoresService::kNewOrderSaveProcedure);
        ASSERT_EQ(saves.size(), isShort ? 1 : 0);
        if (isShort) {
            const ordered_json sent = json::parse(saves.first().jsonString).at("products");
            ASSERT_EQ(sent.size(), 1u);
            // The back-order asks for the missing part alone, for example 1 when 5 of 6 were
            // built.
            EXPECT_EQ(sent.at(0).at("enteredQuantity").get<double>(), *c.backOrdered);
        }
    }
}

} // namespace
} // namespace qv::test
