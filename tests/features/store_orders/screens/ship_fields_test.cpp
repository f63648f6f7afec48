/*
 * Drives the Ship Via list, the ship date field and its date picker on the new order page, with
 * the gateway and the clock under the test's control. Answers and the date are set first, then the
 * page is opened, then an order is put in; the widgets are read back from the page, since they
 * follow that order. A day confirmed in the picker goes back into the order and causes another
 * query for the ship dates, which the tests count at the gateway.
 */
#include "features/store_orders/screens/new_order_page_fixture.h"
#include "widgets/notices/date_picker_content.h"

#include <QCalendarWidget>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class ShipFields : public NewOrderPageTest {
protected:
    static DateTime june(int day) { return DateTime::fromParts(2025, 6, day); }
    // Builds the reply text to the ship date query, one row per day. An empty list gives "[]",
    // which is how a test says that no day is allowed.
    static QString juneDays(const QList<int>& days) {
        ordered_json rows = ordered_json::array();
        for (int day : days) {
            rows.push_back({{"Year", 2025}, {"Month", 6}, {"Day", day}, {"FullDate", june(day).toIso8601().toStdString()},
                            {"Title", ""}, {"Description", ""}});
        }
        return json::writeCompactText(rows);
    }
    static ApiResult holidayRows(int day) {
        // The outer braces are the argument list of array, the next pair is the single row, and
        // the inner pairs are its keys and values. With one level less, each pair would become an
        // array element of its own.
        const ordered_json rows = ordered_json::array(
            {{{"id", 1}, {"title", "Founders Day"}, {"year", 2025}, {"month", 6}, {"day", day}, {"description", ""}}});
        return RecordingOrderGateway::rows(json::writeCompactText(rows));
    }
    // Today is Monday 9 June 2025 and the back end allows the days given.
    StoreOrderAddNew* openInJune(const QList<int>& allowed, const RukOrderModel& start) {
        // The clock and the answer are in place before the page opens, so whatever it reads while
        // opening already sees them.
        clock->set(DateTime::fromParts(2025, 6, 9, 10));
        gateway->answer(kShipDates, RecordingOrderGateway::rows(juneDays(allowed)));
        StoreOrderAddNew* page = openPage();
        setOrder(start);
        return page;
    }
    QLineEdit* dateField() const { return seen<QLineEdit>("shipDateField"); }
    // Returns null when no dialog appears or it holds no picker, so callers check the result
    // before using it.
    DatePickerContent* openPicker() {
        QTest::mouseClick(dateField(), Qt::LeftButton);
        DialogPopup* dialog = waitForDialog();
        return dialog ? dialog->findChild<DatePickerContent*>() : nullptr;
    }
    // Counts the queries since the test began, including those made by opening the page. Tests
    // therefore compare it with a value taken earlier.
    qsizetype shipDateQueries() const { return gateway->callsTo(kShipDates).size(); }
};

// For a store order, a truck is listed when its right is held and the store fits: store 2 with
// both rights gives the KLO truck alone, while store 0 gives both trucks. A customer order gets
// all five methods even without a store right.
TEST_F(ShipFields, ShipViaOffersMethodsByCustomerTypeRightsAndStore) {
    struct Case {
        const char* name;
        QStringList rights;
        qint64 customerType;
        qint64 store;
        QStringList items;
    };
    const QStringList trucks{RukOrderSession::kRightStoreNV, RukOrderSession::kRightStoreKLO};
    const QStringList five{"Select an option", "SM NV Truck", "SM KLO Truck", "Veltran", "Oskin", "Pick-up"};
    const QList<Case> cases{
        {"store 2, both store rights", trucks, 1, 2, {"Select an option", "SM KLO Truck"}},
        {"no store yet, both store rights", trucks, 1, 0, {"Select an option", "SM NV Truck", "SM KLO Truck"}},
        {"store 1, only the store-2 right", {RukOrderSession::kRightStoreKLO}, 1, 1, {"Select an option"}},
        {"customer order, no store right", {RukOrderSession::kRightCustomer}, 2, 0, five},
        {"customer order, all rights", kAllRights, 2, 0, five},
        {"no customer type", kAllRights, 0, 0, {"Select an option"}},
    };
    StoreOrderAddNew* page = openPage();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One page serves all the cases, so rights left from the case before must go. They are
        // granted before the order is set because the expected items depend on both.
        box(kBoxUserAccessCache).clear();
        grantEveryPage(c.rights);
        RukOrderModel next = RukOrderModel::empty();
        next.customerTypeId = c.customerType;
        next.stellmarkStoreId = c.store;
        setOrder(next);
        EXPECT_EQ(itemsOf(combo("shipViaField")), c.items);
        EXPECT_EQ(combo("shipViaField")->currentText(), "Select an option");
    }
    // Validating the page with no method chosen.
    click(page->searchButton());
    // The last case left the order without a customer type, so the list still stands on its
    // prompt.
    EXPECT_EQ(errorUnder("shipViaField"), "Select a Ship Via option");
}

TEST_F(ShipFields, ShipDateShowsTheDayAndTheNoteOnceHolidaysArrive) {
    gateway->answer(kShipDates, RecordingOrderGateway::rows("[]"));
    // The holiday answer is held back so that the page can be checked first without the note;
    // release() then lets it through.
    gateway->hold(kHolidays, holidayRows(12));
    StoreOrderAddNew* page = openPage();
    ASSERT_NE(page, nullptr);
    setOrder(storeOrder(1).copyWith({.shipDate = june(10)}));
    ASSERT_NE(dateField(), nullptr);
    EXPECT_EQ(dateField()->text(), "Tue, 10 Jun 2025");
    EXPECT_TRUE(dateField()->isReadOnly());
    EXPECT_EQ(seen("shipDateNote"), nullptr);

    gateway->release();
    ASSERT_TRUE(waitUntil([&] { return seen("shipDateNote") != nullptr; }));
    EXPECT_EQ(seen<QLabel>("shipDateNote")->text(), "Weekends & holidays are unavailable");
}

TEST_F(ShipFields, ChoosableDaysAreAllowedWeekdaysThatAreNoHoliday) {
    const QList<DateTime> allowed{june(11), june(12), DateTime::fromParts(2025, 6, 14, 9, 30)};
    HolidayModel holiday;
    holiday.year = 2025;
    holiday.month = 6;
    holiday.day = 12;
    struct Case {
        int day;
        bool choosable;
    };
    // Each refused day breaks one rule: the 14th is allowed but a Saturday, the 12th is an allowed
    // Thursday but a holiday, and the 13th is a Friday missing from the allowed days. The 11th
    // passes all three.
    for (const Case& c : {Case{14, false} /* allowed Saturday */, Case{12, false} /* allowed holiday */,
                          Case{13, false} /* weekday not allowed */, Case{11, true}}) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(StoreOrderAddNew::isChoosableShipDay(QDate(2025, 6, c.day), allowed, {holiday}), c.choosable);
    }
    EXPECT_TRUE(StoreOrderAddNew::isSameDate(june(11), DateTime::fromParts(2025, 6, 11, 23, 59)));
    EXPECT_FALSE(StoreOrderAddNew::isSameDate(june(11), june(12)));
    EXPECT_EQ(StoreOrderAddNew::shipDateValue(QDate(2025, 6, 11)), "2025-06-11 00:00:00.000");
}

TEST_F(ShipFields, WithoutAllowedDatesThePickerOpensWithOkDisabled) {
    // The order starts on Saturday 7 June, before today's 9 June, so its day lies outside the
    // range the calendar offers. The picker must open all the same, and Cancel must leave the 7th
    // in the order.
    StoreOrderAddNew* page = openInJune({}, storeOrder(1).copyWith({.shipDate = june(7)}));
    ASSERT_NE(page, nullptr);
    DatePickerContent* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    DialogPopup* dialog = openDialog();
    EXPECT_FALSE(dialog->actionButton("OK")->isEnabled());
    EXPECT_EQ(picker->findChild<QLabel*>("datePickerHelp")->text(), "Select date");
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2025, 6, 9));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2100, 1, 1));
    // The 11th is a Wednesday within the range, so OK stays disabled here for want of allowed
    // days.
    picker->calendar()->setSelectedDate(QDate(2025, 6, 11));
    EXPECT_FALSE(dialog->actionButton("OK")->isEnabled());
    dialog->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }));
    EXPECT_TRUE(StoreOrderAddNew::isSameDate(*order().shipDate, june(7)));
}

TEST_F(ShipFields, PickingADayStoresItAndAsksForTheShipDatesAgain) {
    gateway->answer(kHolidays, holidayRows(12));
    StoreOrderAddNew* page = openInJune({10, 11, 12, 13}, storeOrder(1).copyWith({.shipDate = june(10)}));
    ASSERT_NE(page, nullptr);
    // The note shows that the holidays have arrived. Opening the picker earlier could find it
    // without the 12th as a holiday.
    ASSERT_TRUE(waitUntil([&] { return seen("shipDateNote") != nullptr; }));
    DatePickerContent* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->findChild<QLabel*>("datePickerHelp")->text(), "Weekends & holidays unavailable");
    EXPECT_FALSE(picker->isChoosable(QDate(2025, 6, 12))); // the holiday
    picker->calendar()->setSelectedDate(QDate(2025, 6, 11));
    // Taken just before OK, so the queries made while the page opened are not counted below.
    const qsizetype queries = shipDateQueries();
    openDialog()->press("OK");
    // Waits for the new query and also for the session to settle, since the order is read right
    // after.
    ASSERT_TRUE(waitUntil([&] { return shipDateQueries() == queries + 1 && !appSession().state().isLoading(); }));
    EXPECT_EQ(*order().shipDate, june(11));
    ASSERT_TRUE(waitUntil([&] { return dateField() && dateField()->text() == "Wed, 11 Jun 2025"; }));

    // The day shown, picked again, is stored again.
    ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }));
    // No day is selected this time: the picker opens on the stored 11th, which must be enough to
    // enable OK.
    ASSERT_NE(openPicker(), nullptr);
    EXPECT_TRUE(openDialog()->actionButton("OK")->isEnabled());
    openDialog()->press("OK");
    // Counted from before the first OK, so each of the two confirmations adds one query.
    EXPECT_TRUE(waitUntil([&] { return shipDateQueries() == queries + 2; }));
    EXPECT_EQ(*order().shipDate, june(11));
}

TEST_F(ShipFields, ATapOutsideLeavesThePickerOpenAndEscapeClosesIt) {
    StoreOrderAddNew* page = openInJune({10, 11}, storeOrder(1).copyWith({.shipDate = june(10)}));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(openPicker(), nullptr);
    DialogPopup* dialog = openDialog();
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
    // Lets a close caused by the click take effect before the dialog is looked up again.
    QCoreApplication::processEvents();
    EXPECT_EQ(openDialog(), dialog);

    // The key goes to the calendar inside the popup, not to the popup itself, so it must still
    // close the dialog from there.
    QTest::keyClick(dialog->findChild<QCalendarWidget*>(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }));
    EXPECT_EQ(*order().shipDate, june(10));

    // After Escape the field must be able to open a new picker.
    ASSERT_NE(openPicker(), nullptr);
    openDialog()->press("Cancel");
    EXPECT_TRUE(waitUntil([&] { return openDialog() == nullptr; }));
}

TEST_F(ShipFields, AfterAFailedHolidayLoadThePickerLoadsThemAgain) {
    // The failure is queued for the first holiday call, the one made as the page opens.
    gateway->queue(kHolidays, {RecordingOrderGateway::failure("SP-500", "offline")});
    StoreOrderAddNew* page = openInJune({10, 11}, storeOrder(1));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return gateway->callsTo(kHolidays).size() == 1; }));
    // The first load must have ended before the picker opens; while it is still running, a second
    // call would not show a retry after failure.
    ASSERT_TRUE(waitUntil([] { return !ProviderContainer::instance().read(holidayListProvider).isLoading(); }));
    ASSERT_NE(openPicker(), nullptr);
    // Checked without waiting: the second load has been requested by the time openPicker returns.
    EXPECT_EQ(gateway->callsTo(kHolidays).size(), 2);
    openDialog()->press("Cancel");
}

} // namespace
} // namespace qv::test
