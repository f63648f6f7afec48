#include "features/order_fulfillment/build_list_fixture.h"
#include "features/order_fulfillment/order_view_fixture.h"
#include "features/order_fulfillment/widgets/tracking_field.h"
#include "support/grab_colors.h"

#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace build_lines;

struct ColumnsCase {
    const char* name;
    QString line;         // the product line whose Build List opens
    int rows;             // added until the dialog holds as many
    QStringList headings; // of the wide table
};

// Three lines of order 315, one of each other kind of columns.
QList<RUKStoreProductModel> scriptedLines() {
    RUKStoreProductModel coded = build_lines::line(prePacked(4, 1, RUKUnitTypes::grams), 8, 1);
    coded.name = QStringLiteral("Coded packs");
    coded.orderUUID = QStringLiteral("line-coded");
    RUKStoreProductModel weighed = build_lines::line(std::nullopt, 8, 7);
    weighed.name = QStringLiteral("Weighed by hand");
    weighed.orderUUID = QStringLiteral("line-weighed");
    weighed.productRUKUnitId = RUKUnitTypes::kilograms;
    weighed.productRUKUnitName = QStringLiteral("KG");
    RUKStoreProductModel carcass = build_lines::line(std::nullopt, 8, 4);
    carcass.name = QStringLiteral("Carcass");
    carcass.orderUUID = QStringLiteral("line-carcass");
    return {coded, weighed, carcass};
}

// The Build List dialog reached as the plant does: the order view, Start Building Order, the line's
// Build List, Add Row.
class BuildListColumns : public PlantOrderViewTest, public testing::WithParamInterface<ColumnsCase> {
protected:
    void TearDown() override {
        PlantOrderViewTest::TearDown();
        ProviderContainer::instance().invalidate(widgetPCartBuildListProvider);
    }

    // Opens the order holding the line in the view and starts building it: demo order 503, assigned
    // to 101 and waiting to be built, or order 315 of the scripted lines.
    void startBuilding(const QString& lineName) {
        const QList<RUKStoreProductModel> lines = scriptedLines();
        const bool scripted = std::any_of(lines.begin(), lines.end(),
                                          [&](const RUKStoreProductModel& l) { return l.name == lineName; });
        if (scripted) {
            backend->setReplyForProcedure(kUpdate, standin::StandinReply::success("[]"));
            script(order315("101", 2).copyWith({.products = lines}), {});
        }
        load(scripted ? 315 : 503);
        shownView = host(new OrderFulfillmentOrderView(view().order()));
        click(inView<QPushButton>("orderViewStartBuilding"));
        DialogPopup* ask = waitForDialog("Start Building Order");
        ASSERT_NE(ask, nullptr);
        if (scripted) {
            script(order315("101", 4).copyWith({.products = lines}), {}); // the reload after the start
        }
        ASSERT_TRUE(ask->press("Confirm"));
        ASSERT_TRUE(waitUntil([&] { return visibleInView("fulfillmentCartBuildList"); }));
    }

    WidgetOrderCartBuild* buildDialog() const { return openBuildDialog(root.get()); }
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }
    // Presses the line's Build List, then Add Row until the dialog holds `rows` rows.
    WidgetOrderCartBuild* openWithRows(const QString& lineName, int rows) {
        QWidget* button = nullptr;
        for (WidgetOrderFulfillmentCart* line : shownView->findChildren<WidgetOrderFulfillmentCart*>()) {
            auto* found = findByName<QWidget>(line, "fulfillmentCartBuildList");
            if (line->productLine().name == lineName && found && found->isVisible()) {
                button = found;
            }
        }
        if (button == nullptr) {
            ADD_FAILURE() << "no Build List for " << lineName.toStdString();
            return nullptr;
        }
        click(button);
        if (!waitUntil([&] { return buildDialog() != nullptr; })) {
            ADD_FAILURE() << "no dialog";
            return nullptr;
        }
        WidgetOrderCartBuild* dialog = buildDialog();
        while (dialog->rowEditors().size() < rows) {
            const qsizetype before = dialog->rowEditors().size();
            settle();
            click(findByName<QWidget>(dialog, "buildListAddRow"));
            if (!waitUntil([&] { return dialog->rowEditors().size() == before + 1; })) {
                ADD_FAILURE() << "Add Row added nothing";
                return nullptr;
            }
        }
        settle();
        return dialog;
    }
    void closeDialog() {
        settle();
        click(findByName<QWidget>(buildDialog(), "buildListClose"));
        EXPECT_TRUE(waitUntil([&] { return buildDialog() == nullptr; }));
    }
    void resizeTo(int width) {
        root->resize(width, 800);
        waitUntil([&] {
            settle();
            WidgetOrderCartBuild* dialog = buildDialog();
            return root->width() == width &&
                   (!dialog || dialog->isWide() == (width >= WidgetOrderCartBuild::kWideFrom));
        });
        settle();
    }

    // The input a heading names in a row: the table's headings in the wide dialog, a card's captions
    // in the narrow one.
    static QWidget* fieldUnder(DynamicCartRowItem* editor, const QString& heading) {
        if (heading == "Unit" || heading == "Quantity") {
            return findByName<QWidget>(editor, "buildRowQuantity");
        }
        if (heading == "No. of Units") {
            return findByName<QWidget>(editor, "buildRowUnits");
        }
        if (heading == "Weight (lbs)") {
            auto* typed = findByName<QWidget>(editor, "buildRowWeightLbs");
            return typed ? typed : findByName<QWidget>(editor, "buildRowWeightLbsText");
        }
        if (heading == "Weight (kgs)") {
            return findByName<QWidget>(editor, "buildRowWeightKgs");
        }
        if (heading == "Box #") {
            return findByName<QWidget>(editor, "buildRowBox");
        }
        if (heading == "Pallet #") {
            return findByName<QWidget>(editor, "buildRowPallet");
        }
        if (heading.isEmpty()) {
            // The first row has no delete control: its cell stands there empty.
            auto* remove = findByName<QWidget>(editor, "buildRowRemove");
            return remove && !remove->isVisible() ? remove->parentWidget() : remove;
        }
        return editor->findChild<TrackingField*>();
    }

    // Every heading's left edge against its input's, in every row.
    static void expectHeadingsOverTheirFields(WidgetOrderCartBuild* dialog, const QStringList& headings) {
        const auto left = [dialog](const QWidget* w) { return w->mapTo(dialog, QPoint()).x(); };
        if (dialog->isWide()) {
            const QList<QLabel*> shown = dialog->findChildren<QLabel*>("buildListHeader");
            QStringList texts;
            for (const QLabel* label : shown) {
                texts << label->text();
            }
            ASSERT_EQ(texts, headings);
            for (DynamicCartRowItem* editor : dialog->rowEditors()) {
                SCOPED_TRACE(editor->rowIndex());
                for (const QLabel* heading : shown) {
                    SCOPED_TRACE(heading->text().toStdString());
                    ASSERT_TRUE(heading->isVisible());
                    QWidget* field = fieldUnder(editor, heading->text());
                    ASSERT_NE(field, nullptr);
                    EXPECT_NEAR(left(heading), left(field), 1);
                }
            }
            return;
        }
        for (DynamicCartRowItem* editor : dialog->rowEditors()) {
            SCOPED_TRACE(editor->rowIndex());
            const QList<QLabel*> captions = editor->findChildren<QLabel*>("buildRowCaption");
            ASSERT_FALSE(captions.isEmpty());
            for (const QLabel* caption : captions) {
                SCOPED_TRACE(caption->text().toStdString());
                ASSERT_TRUE(caption->isVisible());
                QWidget* field = fieldUnder(editor, caption->text());
                ASSERT_NE(field, nullptr);
                EXPECT_TRUE(field->isVisible());
                EXPECT_NEAR(left(caption), left(field), 1);
                EXPECT_LT(caption->mapTo(dialog, QPoint()).y(), field->mapTo(dialog, QPoint()).y());
                // A card's input spans its caption, as wide after a table as in a fresh card (the
                // quantity shares its line with the unit).
                const QWidget* spanned = caption->text() == "Quantity" ? field->parentWidget() : field;
                EXPECT_NEAR(spanned->width(), caption->width(), 1);
            }
        }
    }
};

// Every heading stands over its column at every width, in a dialog opened at that width and after
// the window moves on to the next, whichever columns the line has, and with enough rows for the
// scroll bar to take its share of the width.
TEST_P(BuildListColumns, EveryHeadingStandsOverItsColumnAtEveryWidth) {
    const ColumnsCase& c = GetParam();
    startBuilding(c.line);
    const QList<int> widths{420, 600, 800, 1280, 1600};
    for (qsizetype i = 0; i < widths.size(); ++i) {
        SCOPED_TRACE(widths[i]);
        resizeTo(widths[i]);
        WidgetOrderCartBuild* dialog = openWithRows(c.line, c.rows);
        ASSERT_NE(dialog, nullptr);
        expectHeadingsOverTheirFields(dialog, c.headings);
        if (c.rows > 10 && dialog->isWide()) {
            EXPECT_TRUE(findByName<QScrollArea>(dialog, "buildListScroll")->verticalScrollBar()->isVisible());
        }
        saveGrabIfAsked(root.get(),
                        QStringLiteral("build_list_columns_%1_%2.png").arg(c.name).arg(widths[i]));
        // The same dialog laid out afresh for the next width of the walk.
        const int next = widths[(i + 1) % widths.size()];
        SCOPED_TRACE(next);
        resizeTo(next);
        expectHeadingsOverTheirFields(buildDialog(), c.headings);
        saveGrabIfAsked(
            root.get(),
            QStringLiteral("build_list_columns_%1_%2_to_%3.png").arg(c.name).arg(widths[i]).arg(next));
        closeDialog();
    }
}

const QStringList kWeighedHeadings{"Unit", "Weight (lbs)", "Weight (kgs)", "Box #", "Pallet #", ""};

INSTANTIATE_TEST_SUITE_P(
    Lines, BuildListColumns,
    testing::Values(
        ColumnsCase{"tracking",
                    QStringLiteral("Lamb shanks, frozen"),
                    2,
                    {"Unit", "Box #", "Pallet #", "Tracking", ""}},
        ColumnsCase{
            "coded",
            QStringLiteral("Coded packs"),
            2,
            {"Unit", "No. of Units", "Weight (lbs)", "Weight (kgs)", "Box #", "Pallet #", "Prod. Code", ""}},
        ColumnsCase{"weighed", QStringLiteral("Weighed by hand"), 2, kWeighedHeadings},
        ColumnsCase{"carcass", QStringLiteral("Carcass"), 2, {"Unit", "Box #", "Pallet #", "Carcass", ""}},
        ColumnsCase{"scrolling", QStringLiteral("Weighed by hand"), 14, kWeighedHeadings}),
    [](const testing::TestParamInfo<ColumnsCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qv::test
