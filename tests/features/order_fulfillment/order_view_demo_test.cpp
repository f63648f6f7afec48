/*
 * Plays one working day through the real screens over the demo back end: finding an order in the
 * list, building it, shipping it with a back-order for the short line, and finding that back-order
 * in the list. Nothing is scripted, so expected values are taken from the loaded order or worked
 * out from it. The list provider is shared between the screen and the test, which reads it to know
 * when a page has arrived. The steps depend on each other and cannot be reordered.
 */
#include "features/order_fulfillment/order_view_fixture.h"
#include "features/order_fulfillment/presentation/of_screens.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "widgets/notices/date_picker_content.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The plant's day with the demo back end: Avery (101) opens her assigned order 503 from the order
// list, builds it, completes it with a back-order of the short line and finds that in the list.
class OrderViewDemo : public PlantOrderViewTest {
protected:
    // The list is invalidated after the base setup and again after its teardown, so the test
    // starts without rows from another one and leaves none behind.
    void SetUp() override {
        PlantOrderViewTest::SetUp();
        ProviderContainer::instance().invalidate(ofOrderListProvider);
    }
    void TearDown() override {
        PlantOrderViewTest::TearDown();
        ProviderContainer::instance().invalidate(ofOrderListProvider);
    }
    // Reads the provider on each call instead of keeping a reference, which might not survive an
    // invalidate.
    static OfOrderList& list() { return ProviderContainer::instance().read(ofOrderListProvider); }
    // Types the search and waits for its page.
    void search(OFOrderListScreen* screen, const QString& text) {
        auto* field = screen->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->setFocus();
        // Selecting the old text first lets the typed keys replace it. keyClicks with an empty
        // text would press nothing, which is why clearing the search takes a Backspace.
        field->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(field, text);
        }
        ASSERT_TRUE(waitUntil([&] { return list().searchKey() == text && !list().list().isLoading; }));
    }
    // Finds the visible label with the reference and climbs its parents to the widget that carries
    // "rowIndex", which is the row to click. It gives null while the row is not on screen yet, so
    // callers wait on it.
    QWidget* rowShowing(OFOrderListScreen* screen, const QString& reference) const {
        for (auto* label : screen->findChildren<QLabel*>()) {
            if (label->text() == reference && label->isVisible()) {
                for (QWidget* w = label; w && w != screen; w = w->parentWidget()) {
                    if (w->property("rowIndex").isValid()) {
                        return w;
                    }
                }
            }
        }
        return nullptr;
    }
};

TEST_F(OrderViewDemo, AnAssigneeBuildsCompletesAndFindsTheBackOrder) {
    auto* screen = host(new OFOrderListScreen);
    ASSERT_TRUE(waitUntil([&] { return !list().list().items.isEmpty() && !list().list().isLoading; }));
    // Narrows the list by the end of the reference; the size check that follows makes sure that
    // the first item is the wanted one.
    search(screen, "-503");
    ASSERT_EQ(list().list().items.size(), 1);
    const QString reference = list().list().items.first().referenceNumber;
    QWidget* row = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (row = rowShowing(screen, reference)) != nullptr; }));
    click(row);
    ASSERT_TRUE(waitUntil([&] {
        // The view is opened by the click and not by openView(), so shownView is set here. The
        // cast gives null while the list is still the current page.
        shownView = qobject_cast<OrderFulfillmentOrderView*>(root->navigator().currentPage());
        return shownView && !shownView->isShowingSpinner();
    }));
    EXPECT_EQ(shownView->subtitle(), reference);

    click(inView<QPushButton>("orderViewStartBuilding"));
    ASSERT_TRUE(waitForDialog("Start Building Order")->press("Confirm"));
    ASSERT_TRUE(waitUntil([&] { return visibleInView("orderViewCompleteOrder"); }));

    // The build lists: every line built in full but the second, which gets 2 of its quantity.
    const QList<RUKStoreProductModel> lines = view().order().products;
    ASSERT_EQ(lines.size(), 3);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Builds are sent through the provider and not typed into the view. A line ordered at 5,
        // for example, would get a build of 5 as first or third line, but of 2 as second.
        RUKStoreProductModel built = lines[i];
        built.productOrderBuild = QList{build(i == 1 ? 2.0 : lines[i].enteredQuantity)};
        ASSERT_EQ(runTask(view().updateProductOrderBuildItem(built)).bresp.status, 1);
    }
    // What the back-order must ask for. The second line has to be ordered at more than 2, or it
    // would not be short.
    const double shortOfSecond = lines[1].enteredQuantity - 2.0;

    OrderCompleteSummarySheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    click(findByName<QCheckBox>(sheet, "completeSheetBackOrderOption"));
    EXPECT_EQ(sheet->selectedOrderUUIDs(), QStringList{lines[1].orderUUID});
    click(findByName<QPushButton>(sheet, "completeSheetDate"));
    DatePickerContent* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return dialog() && (picker = dialog()->findChild<DatePickerContent*>()); }));
    // Counted from the present day, since this fixture sets no fixed clock; three days ahead lies
    // within the picker's range.
    const QDate backOrderDay = DateTime::now().date().addDays(3);
    picker->calendar()->setSelectedDate(backOrderDay);
    ASSERT_TRUE(dialog()->press("OK"));
    ASSERT_TRUE(waitUntil([&] { return sheet->backOrderDate() == backOrderDay; }));
    click(findByName<QPushButton>(sheet, "completeSheetShip"));
    ASSERT_TRUE(waitUntil([&] { return shownView.isNull() && root->navigator().currentPage() == screen; }));
    // Snack bars show one at a time: the start's may still be on show.
    EXPECT_TRUE(waitUntil([&] { return shownSnackTexts(*root).last() == "Order marked as shipped."; },
                          std::chrono::seconds(20)));
    // The order state lives in the provider, so it can still be read after the view has closed.
    EXPECT_EQ(view().order().orderStatus, 5);

    // Empties the search, because the back-order has a reference of its own that "-503" need not
    // match.
    search(screen, QString());
    // Goes through the list's present items on each call and picks out the orders made from 503.
    const auto backOrders = [&] {
        QList<RukOrderModel> found;
        for (const RukOrderModel& o : list().list().items) {
            if (o.sourceOrderID == 503) {
                found << o;
            }
        }
        return found;
    };
    ASSERT_EQ(backOrders().size(), 1);
    const RukOrderModel backOrder = backOrders().first();
    EXPECT_EQ(backOrder.orderStatus, 1);
    EXPECT_EQ(backOrder.shipDate->date(), backOrderDay);
    ASSERT_EQ(backOrder.products.size(), 1);
    EXPECT_EQ(backOrder.products.first().name, lines[1].name);
    EXPECT_DOUBLE_EQ(backOrder.products.first().enteredQuantity, shortOfSecond);
    // The rows are drawn after the data has arrived, so the row is waited for even though its
    // order is already in the list.
    EXPECT_TRUE(waitUntil([&] { return rowShowing(screen, backOrder.referenceNumber) != nullptr; }));
}

} // namespace
} // namespace qv::test
