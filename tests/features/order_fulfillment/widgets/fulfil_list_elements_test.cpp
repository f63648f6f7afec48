/*
 * Checks the parts from which an order list is drawn: the pagination footer, the status and
 * priority badges, the desktop and phone rows and a titled sheet section. Widgets are built
 * directly from sample values, then their texts, sizes, colours and enabled states are read back,
 * mostly without showing them. The footer and badge cases are tables of input and expected output.
 * The row tests share one sample order and run under a German default locale, so texts that depend
 * on that locale would stand out.
 */
#include "features/order_fulfillment/widgets/of_badge.h"
#include "features/order_fulfillment/widgets/of_desktop_order_row.h"
#include "features/order_fulfillment/widgets/of_mobile_order_row.h"
#include "features/order_fulfillment/widgets/of_pagination_footer.h"
#include "features/order_fulfillment/widgets/of_sheet_section.h"
#include "support/find_by_name.h"
#include "widgets/elements/text_fit.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/current_theme.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr qint64 E = OFPaginationFooter::kEllipsis;

TEST(FulfilListFooter, PageRangeAndRangeText) {
    struct Case {
        qint64 pages, current;
        QList<qint64> range;
    };
    // Up to seven pages are listed in full. Beyond that come the first page, the last, the current
    // one and its neighbours, with an ellipsis for what lies between. Page 4 of 8 gives 1, …, 3,
    // 4, 5, …, 8, where the first ellipsis stands for page 2 alone.
    const QList<Case> cases{
        {12, 6, {1, E, 5, 6, 7, E, 12}}, {12, 2, {1, 2, 3, E, 12}}, {12, 11, {1, E, 10, 11, 12}},
        {7, 4, {1, 2, 3, 4, 5, 6, 7}},   {8, 1, {1, 2, E, 8}},      {8, 4, {1, E, 3, 4, 5, E, 8}},
        {10, 3, {1, 2, 3, 4, E, 10}},    {3, 1, {1, 2, 3}},         {1, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 pages on page %2").arg(c.pages).arg(c.current).toStdString());
        // The function takes the current page first, the reverse of the order in the case table.
        EXPECT_EQ(OFPaginationFooter::pageRange(c.current, c.pages), c.range);
    }
    struct Text {
        qint64 page, total;
        QString text;
    };
    // Ranges count thirty orders to a page. Page 4 starts at 3 × 30 + 1 = 91 and is cut off at the
    // total of 100, and page 2 of 31 orders holds just number 31. With no orders the text is
    // empty.
    const QList<Text> texts{{1, 7, "Showing 1–7 of 7 orders"},
                            {4, 100, "Showing 91–100 of 100 orders"},
                            {2, 31, "Showing 31–31 of 31 orders"},
                            {3, 75, "Showing 61–75 of 75 orders"},
                            {1, 0, ""}};
    for (const Text& t : texts) {
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_EQ(OFPaginationFooter::rangeText(t.page, t.total), t.text);
    }
}

TEST(FulfilListFooter, ButtonsFollowThePageAndTheLoad) {
    QList<qint64> asked;
    const auto footer = [&](qint64 page, qint64 total, bool loading) {
        // Rounds up to whole pages: 75 orders give 104 / 30 = 3 in integer division. No orders
        // still count as one page.
        const qint64 pages = total == 0 ? 1 : (total + 29) / 30;
        return std::make_unique<OFPaginationFooter>(
            OFPaginationFooter::Options{page, pages, total, 30, loading, [&](qint64 p) { asked << p; }});
    };

    // Nothing found: no range, no page to go to, nothing shown.
    const auto empty = footer(1, 0, false);
    EXPECT_EQ(empty->shownRange(), "");
    EXPECT_TRUE(empty->pageButtons().isEmpty());
    EXPECT_FALSE(empty->previousButton()->isEnabled());
    EXPECT_FALSE(empty->nextButton()->isEnabled());
    // A parentless widget that was not shown yet reports itself hidden anyway. The attribute tells
    // whether the footer hid itself on purpose, which keeps it hidden when its parent is shown.
    EXPECT_TRUE(empty->isHidden() && empty->testAttribute(Qt::WA_WState_ExplicitShowHide));

    const auto single = footer(1, 12, false);
    EXPECT_EQ(single->shownRange(), "Showing 1–12 of 12 orders");
    ASSERT_EQ(single->pageButtons().size(), 1);
    EXPECT_EQ(single->pageButtons()[0]->text(), "1");
    EXPECT_FALSE(single->pageButtons()[0]->isEnabled());
    EXPECT_FALSE(single->testAttribute(Qt::WA_WState_ExplicitShowHide)); // shown with its page

    // Page 2 of 3 has a neighbour on both sides, so loading is the one reason for previous and
    // next to be disabled here.
    const auto loading = footer(2, 75, true);
    EXPECT_EQ(loading->shownRange(), "Showing 31–60 of 75 orders");
    for (QToolButton* button : loading->findChildren<QToolButton*>()) {
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }

    // 150 orders make five pages, few enough for a button for every page, so page 4 has one
    // although it is not next to page 2.
    const auto shown = footer(2, 150, false);
    EXPECT_EQ(shown->pageButtons()[0]->size(), QSize(36, 36));
    EXPECT_FALSE(findByName<QToolButton>(shown.get(), "ofPage2")->isEnabled()); // the page shown
    shown->previousButton()->click();
    shown->nextButton()->click();
    findByName<QToolButton>(shown.get(), "ofPage4")->click();
    findByName<QToolButton>(shown.get(), "ofPage5")->click();
    // A click asks for a page and does not move the footer. Previous and next both count from page
    // 2, so they ask for 1 and 3 even though they are clicked one after the other.
    EXPECT_EQ(asked, (QList<qint64>{1, 3, 4, 5}));
}

TEST(FulfilListBadges, LabelsColoursAndSizes) {
    struct Case {
        qint64 status;
        QString label;
        QRgb background, foreground;
    };
    // Ids without a status, such as 99 and -1, fall back to Draft. Colours are written as alpha,
    // red, green, blue.
    const QList<Case> statuses{{3, "Re-Assigned", 0xFFFFF3E0, 0xFFE65100},
                               {8, "Cancelled", 0xFFDBDBDB, 0xFF000000},
                               {1, "Order Placed", 0xFFE3F2FD, 0xFF1565C0},
                               {99, "Draft", 0xFFD9FCE9, 0xFF89F1E0},
                               {-1, "Draft", 0xFFD9FCE9, 0xFF89F1E0}};
    for (const Case& c : statuses) {
        SCOPED_TRACE(c.status);
        const OFStatusBadge badge(RukOrderStatusType::fromId(c.status));
        EXPECT_EQ(badge.text(), c.label);
        EXPECT_EQ(badge.background().rgba(), c.background);
        EXPECT_EQ(badge.foreground().rgba(), c.foreground);
        // Sized from the text's exact advance, rounded up, so the whole label always fits.
        EXPECT_EQ(badge.sizeHint().width(), fittedTextWidth(badge.font(), c.label) + 20);
    }
    // Priority 0 has a badge of its own here, but the rows leave it out.
    const QList<Case> priorities{{2, "Rush", 0xFFFFF3E0, 0xFFE65100},
                                 {3, "Urgent", 0xFFFFEBEE, 0xFFC62828},
                                 {0, "None", 0xFFECEFF1, 0xFFABB6BD}};
    for (const Case& c : priorities) {
        SCOPED_TRACE(c.status);
        const OFPriorityBadge badge(RukOrderPriorityType::fromId(c.status));
        EXPECT_EQ(badge.text(), c.label);
        EXPECT_EQ(badge.background().rgba(), c.background);
        EXPECT_EQ(badge.foreground().rgba(), c.foreground);
        // The height is the font's height rounded up, plus 6: a font 14.2 high gives 15 + 6 = 21.
        EXPECT_EQ(badge.sizeHint(), QSize(fittedTextWidth(badge.font(), c.label) + 16,
                                          int(std::ceil(QFontMetricsF(badge.font()).height())) + 6));
    }
}

class FulfilListRows : public testing::Test {
protected:
    // Under a German default locale, a month name taken from that locale would not read "Mar". The
    // rows are expected to keep English dates regardless.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // The default locale is shared by the whole process, so it is put back to US English for the
    // tests that follow.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Covers the awkward values in one order: two different ship dates, null names and priority 0.
    // Tests that need something else change their own copy.
    static RukOrderModel order() {
        RukOrderModel o = RukOrderModel::empty();
        o.id = 7;
        o.referenceNumber = "R-1007";
        o.shipDate = DateTime::fromParts(2025, 3, 5);
        o.actualShipDate = DateTime::fromParts(2025, 3, 7);
        o.assignedDate = DateTime::fromParts(2025, 1, 9, 14);
        o.customerName = QString();
        o.assignedToName = QString();
        o.priority = 0;
        o.orderStatus = 4;
        o.itemCount = 12;
        return o;
    }
    static QString cell(const QWidget& row, const char* name) {
        const QLabel* label = findByName<QLabel>(&row, name);
        // The marker separates a row that has no such label from one whose label is empty.
        return label ? label->text() : QStringLiteral("<none>");
    }
};

TEST_F(FulfilListRows, CellsShowTheOrder) {
    const OFDesktopOrderRow row(order(), false);
    EXPECT_EQ(cell(row, "ofCellReference"), "R-1007");
    EXPECT_EQ(cell(row, "ofCellShipDate"), "Mar 07, 2025"); // the actual date wins
    EXPECT_EQ(cell(row, "ofCellName"), "—");
    EXPECT_EQ(cell(row, "ofCellAssignedTo"), "Not Assigned");
    EXPECT_TRUE(findByName<QLabel>(&row, "ofCellAssignedTo")->font().italic());
    EXPECT_EQ(cell(row, "ofCellItems"), "12");
    EXPECT_EQ(cell(row, "ofCellPriority"), "—");
    // Without a priority the desktop cell holds a dash as plain text, and no badge is created.
    EXPECT_EQ(findByName<OFPriorityBadge>(&row, "ofPriorityBadge"), nullptr);
    EXPECT_EQ(findByName<OFStatusBadge>(&row, "ofStatusBadge")->text(), "Processing");

    RukOrderModel planned = order();
    planned.actualShipDate.reset();
    // A customer name that looks like markup has to appear literally. `QLabel` would detect rich
    // text by itself, so the plain text format is checked as well.
    planned.customerName = "<b>x</b>";
    planned.priority = 2;
    const OFDesktopOrderRow second(planned, false);
    EXPECT_EQ(cell(second, "ofCellShipDate"), "Mar 05, 2025");
    EXPECT_EQ(cell(second, "ofCellName"), "<b>x</b>");
    EXPECT_EQ(findByName<QLabel>(&second, "ofCellName")->textFormat(), Qt::PlainText);
    EXPECT_EQ(findByName<OFPriorityBadge>(&second, "ofPriorityBadge")->text(), "Rush");
    // With the actual date already removed, no date is left and the cell falls back to a dash.
    planned.shipDate.reset();
    EXPECT_EQ(cell(OFDesktopOrderRow(planned, false), "ofCellShipDate"), "—");

    const OFMyTaskDesktopRow task(order(), false);
    EXPECT_EQ(cell(task, "ofCellAssignedDate"), "Jan 09, 2025");
    // This row has no assignee column at all, hence the marker and not "Not Assigned".
    EXPECT_EQ(cell(task, "ofCellAssignedTo"), "<none>");

    // The second argument is an index counted from zero, so 64 is shown as 65.
    const OFMobileOrderRow phone(order(), 64, false);
    EXPECT_EQ(cell(phone, "ofRowNumber"), "65");
    EXPECT_EQ(cell(phone, "ofCellName"), "<none>"); // no empty customer line
    EXPECT_EQ(findByName<OFPriorityBadge>(&phone, "ofPriorityBadge"), nullptr);
    EXPECT_EQ(findByName<OFStatusBadge>(&phone, "ofStatusBadge")->text(), "Processing");
}

TEST_F(FulfilListRows, AHoveredRowHasTheTint) {
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone row" : "desktop row");
        std::unique_ptr<QWidget> plain, hovered;
        if (phone) {
            plain = std::make_unique<OFMobileOrderRow>(order(), 0, false);
            hovered = std::make_unique<OFMobileOrderRow>(order(), 0, true);
        } else {
            plain = std::make_unique<OFDesktopOrderRow>(order(), false);
            hovered = std::make_unique<OFDesktopOrderRow>(order(), true);
        }
        for (QWidget* row : {plain.get(), hovered.get()}) {
            // Both rows get the same size, so the pixel read below lies at the same spot in each.
            row->resize(1000, row->sizeHint().height());
        }
        const QColor base = plain->grab().toImage().pixelColor(3, 3);
        const QColor tinted = hovered->grab().toImage().pixelColor(3, 3);
        // The tint is the theme's primary colour at 6 % over the plain row. A channel of 255 under
        // a primary of 0 would come out near 240.
        const QColor expected =
            blendOver(base, withAlpha(CurrentTheme::instance().theme().colors.primary, 0.06));
        // Needed beside the tolerance of 2 below, which a row without a tint could meet if the two
        // colours were close.
        EXPECT_NE(tinted, base);
        EXPECT_NEAR(tinted.red(), expected.red(), 2);
        EXPECT_NEAR(tinted.green(), expected.green(), 2);
        EXPECT_NEAR(tinted.blue(), expected.blue(), 2);
    }
}

TEST(FulfilListSheetSection, TitleAboveTheContent) {
    // The label is on the heap because the section becomes its parent and deletes it along with
    // itself.
    auto* content = new QLabel("chips");
    const OFSheetSection section("Sort By", content);
    EXPECT_EQ(section.title(), "Sort By");
    EXPECT_EQ(content->parent(), &section);
}

} // namespace
} // namespace qv::test
