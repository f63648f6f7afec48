/*
 * Drives the client picker through clicks and typed text on a shown window, then checks the tiles,
 * the requests sent and the order left in the session. The gateway's replies are scripted before
 * the action that asks for them: answer sets a standing reply, queue sets replies for coming
 * calls, and hold keeps one back until releaseAll. Opening the sheet already sends a request, so a
 * reply has to be in place before that. Choosing a client either changes the order at once or
 * leads on to the address picker, and manual entry leads to the customer form.
 */
#include "core/async/spawn.h"
#include "features/store_orders/presentation/client_picker_sheet.h"
#include "features/store_orders/presentation/client_rows.h"
#include "features/store_orders/presentation/order_entry_fixture.h"
#include "widgets/lists/list_error_view.h"

#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class ClientPickerTest : public OrderEntryTest {
protected:
    // The base sets up the gateway and the window that the later steps use. Waiting for the
    // session here means that open can change a loaded order right away.
    void SetUp() override {
        OrderEntryTest::SetUp();
        appSession();
        hostPage();
    }
    // Opens the picker over an order of the client type and waits until the list has settled.
    void open(qint64 orderType) {
        // The order's type becomes the clientTypeId of the request, so it has to be set before the
        // sheet opens and asks.
        setOrder(order().copyWith({.orderTypeId = orderType}));
        // Counted before the sheet opens, so that requests of an earlier opening in the same test
        // are not taken for this one's.
        const qsizetype lists = gateway->callsTo(kClientList).size();
        // The sheet's task is started and not waited for, which leaves the test free to act on the
        // open sheet.
        spawn(ClientPickerSheet::show(page));
        ASSERT_TRUE(waitForPopupWith("clientPickerSheet"));
        // The sheet asks once on opening and once more after its first frame; this gateway answers
        // at once, so the first reply is in by then and the second is sent too.
        ASSERT_TRUE(waitUntil([&] { return gateway->callsTo(kClientList).size() == lists + 2; }));
        ASSERT_TRUE(settled());
    }
    // Page 0 of the results does not count as settled; a list, an empty result and an error do. A
    // reply still held back keeps this false, and so does a top popup without the results.
    bool settled() {
        return waitUntil([&] {
            auto* results = inPopup<QStackedWidget>("clientPickerResults");
            return results && results->currentIndex() != 0 && gateway->heldCount() == 0;
        });
    }
    // Gives one "title | subtitle" text per tile. The result is also empty when no popup is open,
    // so an empty list alone does not prove that the picker shows nothing.
    QStringList tiles() const {
        QStringList shown;
        if (ModalPopup* popup = topPopup()) {
            for (QWidget* tile : popup->findChildren<QWidget*>("clientPickerTile")) {
                shown << findByName<QLabel>(tile, "clientPickerTileTitle")->text() + " | " +
                             findByName<QLabel>(tile, "clientPickerTileSubtitle")->text();
            }
        }
        return shown;
    }
    // The title label is looked up as the tile's name plus "Title", so "clientPickerTile" leads to
    // "clientPickerTileTitle".
    void tap(const QString& objectName, const QString& title) {
        for (QWidget* tile : topPopup()->findChildren<QWidget*>(objectName)) {
            if (findByName<QLabel>(tile, objectName + "Title")->text() == title) {
                QTest::mouseClick(tile, Qt::LeftButton);
                // Stops after the first match, since the click can close the sheet that the
                // remaining tiles belong to.
                return;
            }
        }
        ADD_FAILURE() << "no tile " << title.toStdString();
    }
    // Needs at least one list call on record, because last() may not be used on an empty list.
    ordered_json lastListRequest() const { return gateway->callsTo(kClientList).last().parameters(); }
    static QString chipText(ModalPopup* popup) {
        auto* chip = popup->findChild<QLabel*>("clientPickerTypeChipText");
        return chip ? chip->text() : QStringLiteral("<none>");
    }

    // One, two and no addresses cover the three subtitle forms: "1 address", "2 addresses" and no
    // count at all.
    const QList<ClientModel> clients{pickerClient(1, 2, "Dana Cruz", 1), pickerClient(2, 1, "Kite Meats", 2),
                                     pickerClient(3, 2, "Ode Park", 0)};
};

TEST_F(ClientPickerTest, TypeFilterChipTilesAndSubtitles) {
    // The reply holds all three clients whatever type is asked for, so the shorter tile lists
    // below show that the rows are filtered after they arrive too.
    gateway->answer(kClientList, RecordingOrderGateway::rows(rowsOf(clients)));
    struct Case {
        qint64 orderType;
        QString chip;
        QStringList tiles;
    };
    const QList<Case> cases{
        {0,
         "<none>",
         {"Dana Cruz | Personal · 1 address", "Kite Meats | Company · 2 addresses", "Ode Park | Personal"}},
        {1, "Company", {"Kite Meats | Company · 2 addresses"}},
        {2, "Personal", {"Dana Cruz | Personal · 1 address", "Ode Park | Personal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orderType);
        // Cleared before opening, so the requests checked below are those of this case alone.
        gateway->calls.clear();
        open(c.orderType);
        EXPECT_EQ(chipText(topPopup()), c.chip);
        EXPECT_EQ(tiles(), c.tiles);
        const QList<RecordingOrderGateway::Call> lists = gateway->callsTo(kClientList);
        ASSERT_FALSE(lists.isEmpty());
        // Both requests of one opening have to ask for the same first page of 20, with the order's
        // type in place of %1.
        for (const auto& call : lists) {
            EXPECT_EQ(
                call.jsonText,
                QStringLiteral(R"({"searchKey":"","clientTypeId":%1,"paging_page":1,"paging_limit":20})")
                    .arg(c.orderType));
        }
        topPopup()->dismissByScrim();
        // The next case must not start while the old sheet is still up, or its checks could find
        // that one.
        ASSERT_TRUE(waitUntil([&] { return topPopup() == nullptr; }));
    }
}

// While the first page is on its way, the sheet's second ask after its first frame joins it.
TEST_F(ClientPickerTest, OpeningSendsOneListRequestWhileTheFirstIsOnItsWay) {
    // The second pass shows that the requests are also joined when the sheet opens again after
    // being closed.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        gateway->calls.clear();
        gateway->hold(kClientList, RecordingOrderGateway::rows(rowsOf(clients)));
        // open() is not used here: it waits for two requests, and with the reply held back only
        // one is sent.
        spawn(ClientPickerSheet::show(page));
        ASSERT_TRUE(waitForPopupWith("clientPickerSheet"));
        ASSERT_TRUE(waitUntil([&] { return gateway->heldCount() == 1; }));
        // The turns that hold the sheet's first frame and what follows it.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        gateway->releaseAll();
        ASSERT_TRUE(settled());
        // Counted once the list has settled, so a second request sent late would show up as well.
        EXPECT_EQ(gateway->callsTo(kClientList).size(), 1);
        EXPECT_EQ(tiles().size(), clients.size());
        topPopup()->dismissByScrim();
        ASSERT_TRUE(waitUntil([&] { return topPopup() == nullptr; }));
    }
}

TEST_F(ClientPickerTest, OneAddressAppliesAtOnceTwoAskWhichOne) {
    gateway->answer(kClientList, RecordingOrderGateway::rows(rowsOf(clients)));
    open(0);
    tap("clientPickerTile", "Dana Cruz");
    ASSERT_TRUE(waitUntil([&] { return topPopup() == nullptr; }));
    EXPECT_EQ(order().selectedClientId, 1);
    // A client of type 2 gives isCompany 0, an empty company name and the two parts of the
    // personal name.
    EXPECT_EQ(order().customerInfo, (RukOrderCustomerInformation{0, "", "Dana", "Cruz"}));

    open(0);
    tap("clientPickerTile", "Kite Meats");
    ASSERT_TRUE(waitForPopupWith("addressPickerSheet"));
    // inPopup looks only in the topmost popup, so this says that the address sheet is what the
    // user now sees.
    EXPECT_EQ(inPopup("clientPickerSheet"), nullptr);
    EXPECT_EQ(inPopup<QLabel>("addressPickerTitle")->text(), "Select Address");
    const QList<QWidget*> rows = topPopup()->findChildren<QWidget*>("addressPickerRow");
    ASSERT_EQ(rows.size(), 2);
    // The second address of a sample client has type 2, which is shown as the billing address.
    EXPECT_EQ(findByName<QLabel>(rows.at(1), "addressPickerRowTitle")->text(), "Billing Address");
    EXPECT_EQ(findByName<QLabel>(rows.at(1), "addressPickerRowSubtitle")->text(), "2 Main St, Northvale");
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return topPopup() == nullptr; }));
    EXPECT_EQ(order().selectedClientId, 2);
    // The order receives just the chosen address, not both addresses of the client.
    ASSERT_EQ(order().addressAndContactInfoList.size(), 1);
    EXPECT_EQ(order().addressAndContactInfoList.first().address1, "2 Main St");
    EXPECT_EQ(order().addressAndContactInfoList.first().addressTypeID, 2);
}

TEST_F(ClientPickerTest, SearchesAtEveryChangeAndShowsOnlyTheLatestReply) {
    gateway->answer(kClientList, RecordingOrderGateway::rows(rowsOf(clients)));
    open(0);
    auto* search = inPopup<QLineEdit>("clientPickerSearch");
    typeInto(search, "  ");
    ASSERT_TRUE(settled());
    EXPECT_EQ(json::toText(lastListRequest(), "searchKey"), "");

    // "ki" answers after "kit"; only "kit"'s reply shows.
    gateway->hold(kClientList, RecordingOrderGateway::rows(rowsOf({clients.at(0)})));
    // The held reply goes to the " ki" request and this queued one to " kit ", so the older answer
    // comes in last. It carries Dana Cruz, and her tile would appear if a late reply could replace
    // a newer one.
    gateway->queue(kClientList, {RecordingOrderGateway::rows(rowsOf({clients.at(1)}))});
    // setText makes one change per call. Typing would send a request for each character and use up
    // the scripted replies.
    search->setText(" ki");
    search->setText(" kit ");
    EXPECT_EQ(json::toText(lastListRequest(), "searchKey"), "kit");
    gateway->releaseAll();
    ASSERT_TRUE(settled());
    // Gives the late reply a turn to be delivered; without it the tiles might be read before the
    // reply could do any harm.
    QCoreApplication::processEvents();
    EXPECT_EQ(tiles(), QStringList{"Kite Meats | Company · 2 addresses"});

    // A failed read tells its reason, never "No clients found", and trying again searches again.
    gateway->queue(kClientList, {RecordingOrderGateway::failure("SP-001", "down")});
    search->setText("kite");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(tiles().isEmpty());
    // The label is part of the sheet even while hidden, so its visibility is checked and not its
    // presence.
    EXPECT_FALSE(inPopup<QLabel>("clientPickerEmpty")->isVisible());
    auto* failure = inPopup<ListErrorView>("clientPickerError");
    ASSERT_TRUE(failure && failure->isVisible());
    EXPECT_EQ(failure->sentence(), "Failed to load clients");
    EXPECT_EQ(failure->backEndMessage(), "down");
    const qsizetype asked = gateway->callsTo(kClientList).size();
    gateway->queue(kClientList, {RecordingOrderGateway::rows(rowsOf({clients.at(1)}))});
    inPopup<QPushButton>("clientPickerErrorRetry")->click();
    // The error already counts as settled, so settled() alone could return before the retry has
    // asked anything.
    ASSERT_TRUE(waitUntil([&] { return gateway->callsTo(kClientList).size() == asked + 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(json::toText(lastListRequest(), "searchKey"), "kite");
    EXPECT_EQ(tiles(), QStringList{"Kite Meats | Company · 2 addresses"});

    // A read that succeeds with no rows is the one case that shows the "No clients found" text.
    gateway->queue(kClientList, {RecordingOrderGateway::rows("[]")});
    search->setText("kites");
    ASSERT_TRUE(settled());
    EXPECT_EQ(inPopup<QLabel>("clientPickerEmpty")->text(), "No clients found");
    EXPECT_TRUE(inPopup<QLabel>("clientPickerEmpty")->isVisible());
}

TEST_F(ClientPickerTest, EnterManuallyOpensTheCustomerForm) {
    gateway->answer(kClientList, RecordingOrderGateway::rows("[]"));
    open(2);
    inPopup<QPushButton>("clientPickerManual")->click();
    ASSERT_TRUE(waitForPopupWith("customerInfoSheet"));
    EXPECT_EQ(inPopup("clientPickerSheet"), nullptr);
    // A single open popup means that the picker was closed and not left lying beneath the form.
    EXPECT_EQ(root->dialogHost().openPopups().size(), 1);
    EXPECT_EQ(inPopup<QLabel>("infoFormTitle")->text(), "Customer Information");
}

TEST_F(ClientPickerTest, Screenshots) {
    if (qEnvironmentVariableIsEmpty("QV_SCREENSHOT_DIR")) {
        GTEST_SKIP() << "set QV_SCREENSHOT_DIR to write them";
    }
    useAppTheme();
    root->resize(420, 760);
    // A standing failure is needed, not a queued one, because open() waits for two requests and
    // both have to fail.
    gateway->answer(kClientList, RecordingOrderGateway::failure(
                                     "NET-999", "An error occurred while processing the request."));
    open(0);
    ASSERT_TRUE(waitUntil([&] {
        auto* failure = inPopup<ListErrorView>("clientPickerError");
        return failure && failure->isVisible();
    }));
    saveScreenshot(root.get(), "client_picker_failed_420.png");
    QTest::keyClick(topPopup(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return inPopup("clientPickerSheet") == nullptr; }));
    root->resize(1000, 760);
    // Replaces the standing failure, so the next opening loads the clients.
    gateway->answer(kClientList, RecordingOrderGateway::rows(rowsOf(clients)));
    open(0);
    // Leaves the window some time to lay out and paint before the picture is taken.
    QTest::qWait(50);
    saveScreenshot(root.get(), "client_picker_1000.png");
    // The sheet stays open while the window shrinks, so the same list is also pictured in a narrow
    // layout.
    root->resize(420, 760);
    QTest::qWait(50);
    saveScreenshot(root.get(), "client_picker_420.png");
    tap("clientPickerTile", "Kite Meats");
    ASSERT_TRUE(waitForPopupWith("addressPickerSheet"));
    QTest::qWait(50);
    saveScreenshot(root.get(), "address_picker_420.png");
}

} // namespace
} // namespace qv::test
