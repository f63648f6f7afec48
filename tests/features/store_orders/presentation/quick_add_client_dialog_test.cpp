/*
 * Exercises the dialog that adds a client during order entry: it finds widgets by name, types and
 * clicks, then reads the screen and the requests that a recording gateway kept. The fixture
 * prepares a client list reply and a page; a test opens the dialog with a type filter, fills the
 * form and presses save. The reply to a save comes at once or is held and released later, which
 * lets a test act while the request is still open. Waits stand between the steps because popups,
 * requests and toasts appear asynchronously.
 */
#include "core/async/spawn.h"
#include "features/store_orders/presentation/client_picker_sheet.h"
#include "features/store_orders/presentation/client_rows.h"
#include "features/store_orders/presentation/order_entry_fixture.h"
#include "features/store_orders/presentation/quick_add_client_dialog.h"
#include "support/press_times.h"

#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class QuickAddTest : public OrderEntryTest {
protected:
    // The base fixture comes first because the gateway and the page helper are used right after
    // it. The list is answered with no rows by default, so a test that needs a client in it sets
    // its own reply.
    void SetUp() override {
        OrderEntryTest::SetUp();
        gateway->answer(kClientList, RecordingOrderGateway::rows("[]"));
        hostPage();
    }
    // Returns void because the ASSERT macros need that. A failed wait ends only this helper, not
    // the test that called it.
    void open(qint64 typeFilter) {
        spawn(QuickAddClientDialog::show(page, typeFilter));
        ASSERT_TRUE(waitForPopupWith("quickAddClientDialog"));
    }
    QLineEdit* edit(const QString& name) const { return inPopup<QLineEdit>(name); }
    // The null check comes first so that a misspelt widget name is printed instead of being
    // dereferenced. setText replaces the old text, so a second fill can blank or correct single
    // fields.
    void fill(const QList<std::pair<QString, QString>>& values) {
        for (const auto& [name, text] : values) {
            ASSERT_NE(edit(name), nullptr) << name.toStdString();
            edit(name)->setText(text);
        }
    }
    // Some values carry spaces at their ends on purpose: they show whether the form keeps the raw
    // text while the request gets the trimmed one. The email is left out, since a mobile number
    // alone satisfies the contact rule.
    void fillValidPerson() {
        fill({{"quickAddFirstName", " Dana "},
              {"quickAddLastName", " Cruz"},
              {"quickAddAddress1", " 1 Mill Rd "},
              {"quickAddCity", "Northvale"},
              {"quickAddState", "ON"},
              {"quickAddCountry", "Canada"},
              {"quickAddZipCode", "N1A"},
              {"quickAddContactFirstName", "Ana"},
              {"quickAddContactLastName", "Lee "},
              {"quickAddMobile", " 555 0101 "}});
    }
    QPushButton* button(const QString& name) const { return inPopup<QPushButton>(name); }
    // A ring that does not exist and one that is hidden both count as not saving.
    bool savingShown() const {
        QWidget* ring = inPopup("quickAddSaving");
        return ring && ring->isVisible();
    }
    // True once no popup is left at all. It does not suit a dialog opened over the picker sheet,
    // which stays behind; that test waits for the dialog's own name to go.
    bool closed() {
        return waitUntil([&] { return topPopup() == nullptr; });
    }
};

TEST_F(QuickAddTest, TypeSelectorFollowsTheFilter) {
    struct Case {
        qint64 filter;
        bool company;
        bool switchable;
    };
    // Filter 0 starts on the personal type and lets the user switch; 1 locks the form to company
    // and 2 to personal.
    for (const Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(c.filter);
        open(c.filter);
        EXPECT_EQ(button("quickAddTypeCompany")->isChecked(), c.company);
        EXPECT_EQ(button("quickAddTypePersonal")->isChecked(), !c.company);
        EXPECT_EQ(button("quickAddTypeCompany")->isEnabled(), c.switchable);
        EXPECT_EQ(edit("quickAddCompanyName")->isVisible(), c.company);
        EXPECT_EQ(edit("quickAddFirstName")->isVisible(), !c.company);
        topPopup()->dismissByScrim(); // a tap beside it does nothing
        // Asserted before the close button is looked up, which needs the dialog to be still there.
        ASSERT_NE(topPopup(), nullptr);
        inPopup<QToolButton>("quickAddClose")->click();
        ASSERT_TRUE(closed());
    }
}

TEST_F(QuickAddTest, SwitchingTypeEmptiesTheNamesOnlyAndTheRulesShow) {
    open(0);
    fillValidPerson();
    // The visit to the company type and back is what empties the first and last name; the address
    // and the contact, padding included, survive it.
    button("quickAddTypeCompany")->click();
    EXPECT_TRUE(edit("quickAddCompanyName")->isVisible());
    button("quickAddTypePersonal")->click();
    EXPECT_EQ(edit("quickAddFirstName")->text(), "");
    EXPECT_EQ(edit("quickAddLastName")->text(), "");
    EXPECT_EQ(edit("quickAddAddress1")->text(), " 1 Mill Rd ");
    EXPECT_EQ(edit("quickAddContactLastName")->text(), "Lee ");

    // Spaces alone count as empty, so the mobile and the city fail, while the names are already
    // blank from the switch. The missing contact way is reported once, under the mobile, and the
    // email stays without an error.
    fill({{"quickAddMobile", "  "}, {"quickAddEmail", ""}, {"quickAddCity", " "}});
    button("quickAddSave")->click();
    EXPECT_EQ(errorUnder("quickAddFirstName"), "Required");
    EXPECT_EQ(errorUnder("quickAddCity"), "Required");
    EXPECT_EQ(errorUnder("quickAddAddress2"), "");
    EXPECT_EQ(errorUnder("quickAddMobile"), "At least a mobile number or email is required");
    EXPECT_EQ(errorUnder("quickAddEmail"), "");
    // Any text in the email meets the "at least one" rule, so that error leaves the mobile field;
    // the missing @ then raises the format error under the email.
    fill({{"quickAddEmail", "dana.example.com"}});
    button("quickAddSave")->click();
    EXPECT_EQ(errorUnder("quickAddMobile"), "");
    EXPECT_EQ(errorUnder("quickAddEmail"), "Enter a valid email");
    // Both presses so far were stopped by the form's own rules, before a request was made.
    EXPECT_TRUE(gateway->callsTo(kClientSave).isEmpty());

    button("quickAddTypeCompany")->click();
    button("quickAddSave")->click();
    EXPECT_EQ(errorUnder("quickAddCompanyName"), "Company name is required");
}

TEST_F(QuickAddTest, AFailedSaveKeepsEverythingTyped) {
    open(0);
    fillValidPerson();
    // The refusal is held back, which keeps the dialog in its saving state until releaseAll.
    gateway->hold(kClientSave, RecordingOrderGateway::failure("SP-001", "Duplicate client"));
    button("quickAddSave")->click();
    // The second press below proves something only if the first request is already under way,
    // hence the wait.
    ASSERT_TRUE(waitUntil([&] { return gateway->heldCount() == 1; }));
    EXPECT_TRUE(savingShown());
    button("quickAddSave")->click(); // does nothing while saving
    gateway->releaseAll();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains("Duplicate client"); }));
    // Counted after the toast, when a request from the second press would have been recorded too.
    EXPECT_EQ(gateway->callsTo(kClientSave).size(), 1);
    ASSERT_NE(inPopup("quickAddClientDialog"), nullptr);
    EXPECT_FALSE(savingShown());
    // The padding is still there: trimming for the request does not write back to the fields.
    EXPECT_EQ(edit("quickAddFirstName")->text(), " Dana ");
    EXPECT_EQ(edit("quickAddMobile")->text(), " 555 0101 ");
}

// Three presses 30 ms apart on "Save & Select" against a refusal that comes at once: one save a
// burst, however late the later two are handed over, and the next burst is a new try.
TEST_F(QuickAddTest, ABurstMadeBeforeTheFailureShowedSavesOnce) {
    open(0);
    fillValidPerson();
    gateway->answer(kClientSave, RecordingOrderGateway::failure("SP-001", "Duplicate client"));
    // Both counts are passed as functions because they are read anew while the bursts go on; a
    // toast still waiting its turn counts as a failure shown.
    expectOneRequestPerBurst(
        {.button = button("quickAddSave"),
         .procedure = kClientSave,
         .failuresShown = [&] { return noticesShownOrWaiting(*root).count("Duplicate client"); },
         .requests = [&] { return gateway->callsTo(kClientSave).size(); }});
    EXPECT_NE(inPopup("quickAddClientDialog"), nullptr);
}

TEST_F(QuickAddTest, ASavedClientReloadsThePickersListAndIsNotPutInTheOrder) {
    appSession();
    // Order type 2 reaches the dialog through the picker as its type filter, which is why the
    // personal type is checked and locked below.
    setOrder(order().copyWith({.orderTypeId = 2}));
    spawn(ClientPickerSheet::show(page));
    ASSERT_TRUE(waitForPopupWith("clientPickerSheet"));
    inPopup<QLineEdit>("clientPickerSearch")->setText("dan");
    inPopup<QPushButton>("clientPickerAddNew")->click();
    ASSERT_TRUE(waitForPopupWith("quickAddClientDialog"));
    EXPECT_TRUE(button("quickAddTypePersonal")->isChecked());
    EXPECT_FALSE(button("quickAddTypePersonal")->isEnabled());
    fillValidPerson();
    fill({{"quickAddEmail", " dana@example.com "}});
    // The picker has loaded its list by its own requests before this point, so the reload is
    // measured against this count and not against zero.
    const qsizetype listsBefore = gateway->callsTo(kClientList).size();
    // Queued before the save, because the reload follows the save without a further step from the
    // test.
    gateway->queue(kClientList, {RecordingOrderGateway::rows(rowsOf({pickerClient(9, 2, "Dana Cruz", 1)}))});
    button("quickAddSave")->click();
    ASSERT_TRUE(waitUntil([&] { return inPopup("quickAddClientDialog") == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains("Client added! Select them from the list."); }));

    ASSERT_EQ(gateway->callsTo(kClientSave).size(), 1);
    const ClientModel saved = ClientModel::fromJson(gateway->callsTo(kClientSave).first().parameters());
    EXPECT_EQ(saved.clientTypeId, 2);
    // The padded " Dana " arrives trimmed, as do the address, the contact and the email below.
    EXPECT_EQ(saved.firstName, "Dana");
    EXPECT_EQ(saved.lastName, "Cruz");
    EXPECT_EQ(saved.companyName, "");
    ASSERT_EQ(saved.addresses.size(), 1);
    EXPECT_TRUE(saved.addresses.first().isDefault);
    EXPECT_EQ(saved.addresses.first().addressLabelTypeId, 1);
    EXPECT_EQ(saved.addresses.first().address1, "1 Mill Rd");
    ASSERT_EQ(saved.contacts.size(), 1);
    EXPECT_TRUE(saved.contacts.first().isDefault);
    EXPECT_EQ(saved.contacts.first().lastName, "Lee");
    EXPECT_EQ(saved.contacts.first().mobileNumber, "555 0101");
    EXPECT_EQ(saved.contacts.first().emailAddress, "dana@example.com");

    const QList<RecordingOrderGateway::Call> lists = gateway->callsTo(kClientList);
    ASSERT_EQ(lists.size(), listsBefore + 1);
    // The reload asks for page 1 with an empty search key, although the search field still shows
    // "dan".
    EXPECT_EQ(lists.last().jsonText,
              R"({"searchKey":"","clientTypeId":2,"paging_page":1,"paging_limit":20})");
    ASSERT_NE(inPopup("clientPickerSheet"), nullptr);
    EXPECT_EQ(inPopup<QLineEdit>("clientPickerSearch")->text(), "dan");
    // The single tile is the queued row, which proves that the reloaded list was drawn.
    EXPECT_TRUE(
        waitUntil([&] { return topPopup()->findChildren<QWidget*>("clientPickerTile").size() == 1; }));
    EXPECT_EQ(order().selectedClientId, std::nullopt);
}

TEST_F(QuickAddTest, ClosedWhileSavingDropsTheReply) {
    open(1);
    // Here the email stands alone without a mobile, and "al@kite" passes although its domain has
    // no dot.
    fill({{"quickAddCompanyName", "Kite Meats"},
          {"quickAddAddress1", "1 Dock"},
          {"quickAddCity", "Kel"},
          {"quickAddState", "ON"},
          {"quickAddCountry", "CA"},
          {"quickAddZipCode", "K1"},
          {"quickAddContactFirstName", "Al"},
          {"quickAddContactLastName", "Bo"},
          {"quickAddEmail", "al@kite"}});
    gateway->hold(kClientSave, ApiResult::empty());
    button("quickAddSave")->click();
    ASSERT_TRUE(waitUntil([&] { return gateway->heldCount() == 1; }));
    const qsizetype lists = gateway->callsTo(kClientList).size();
    button("quickAddCancel")->click();
    ASSERT_TRUE(closed());
    gateway->releaseAll();
    // The released reply is delivered first, and then deferred deletions are run by hand, since
    // processEvents leaves those alone. A late reply that touched the closed dialog would show up
    // here.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gateway->callsTo(kClientList).size(), lists);
    EXPECT_TRUE(toastTexts().isEmpty());
    // Cancelling does not take back the request: it was recorded in full, and only its reply has
    // no effect.
    const ClientModel saved = ClientModel::fromJson(gateway->callsTo(kClientSave).first().parameters());
    EXPECT_EQ(saved.companyName, "Kite Meats");
    EXPECT_EQ(saved.firstName, "");
}

TEST_F(QuickAddTest, Screenshots) {
    if (qEnvironmentVariableIsEmpty("QV_SCREENSHOT_DIR")) {
        GTEST_SKIP() << "set QV_SCREENSHOT_DIR to write them";
    }
    useAppTheme();
    open(0);
    // Saving the empty form brings the error texts into the picture.
    button("quickAddSave")->click();
    QTest::qWait(50);
    saveScreenshot(root.get(), "quick_add_1000.png");
    root->resize(420, 760);
    QTest::qWait(50);
    saveScreenshot(root.get(), "quick_add_420.png");
}

} // namespace
} // namespace qv::test
