/*
 * Fills in and saves the customer, contact and address forms and checks the messages under the
 * fields and the order that results. Each test sets the order first, opens a form with open,
 * writes into it with fill and presses save. A rejected save leaves the sheet open with its
 * messages, while an accepted one closes it, so closed() has to hold before the order is read.
 */
#include "core/async/spawn.h"
#include "features/store_orders/presentation/order_entry_fixture.h"
#include "features/store_orders/presentation/order_info_forms.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class OrderInfoFormsTest : public OrderEntryTest {
protected:
    void SetUp() override {
        OrderEntryTest::SetUp();
        appSession();
        hostPage();
    }
    // Opens the form and waits for its sheet.
    void open(QCoro::Task<> (*form)(QWidget*), const QString& sheetName) {
        // The form's task is started without waiting for it, so the test can work on the open
        // sheet.
        spawn(form(page));
        ASSERT_TRUE(waitForPopupWith(sheetName));
    }
    void fill(const QString& editorName, const QString& text) {
        auto* edit = inPopup<QLineEdit>(editorName);
        ASSERT_NE(edit, nullptr) << editorName.toStdString();
        // Replaces the whole content, including anything the form was prefilled with.
        edit->setText(text);
    }
    void save() { inPopup<QPushButton>("infoFormSave")->click(); }
    // Saving need not finish within the click, so this waits for the last popup to go.
    bool closed() {
        return waitUntil([&] { return topPopup() == nullptr; });
    }
};

TEST_F(OrderInfoFormsTest, CustomerFormFollowsTheOrderTypeAndSavesTrimmedNames) {
    setOrder(order().copyWith({.orderTypeId = 1}));
    open(&OrderInfoForms::showCustomerInfo, "customerInfoSheet");
    EXPECT_NE(inPopup("customerCompanyName"), nullptr);
    EXPECT_EQ(inPopup("customerFirstName"), nullptr);
    // Spaces alone count as empty, because the text is trimmed before it is checked.
    fill("customerCompanyName", "   ");
    save();
    EXPECT_EQ(errorUnder("customerCompanyName"), "Company name is required");
    ASSERT_NE(topPopup(), nullptr);
    fill("customerCompanyName", "  Acme  ");
    save();
    ASSERT_TRUE(closed());
    EXPECT_EQ(order().customerInfo, (RukOrderCustomerInformation{1, "Acme", "", ""}));
    // The saved customer has to reach the cached order too, not just the session's state.
    EXPECT_EQ(cached()->customerInfo, order().customerInfo);

    // Type 0 gets the personal form just as type 2 does; only type 1 asks for a company.
    for (const qint64 type : {2, 0}) {
        SCOPED_TRACE(type);
        // The customer is blanked for each pass. Names saved in the pass before would otherwise
        // fill the form, and the "required" messages would not appear.
        setOrder(
            order().copyWith({.orderTypeId = type, .customerInfo = RukOrderCustomerInformation::empty()}));
        open(&OrderInfoForms::showCustomerInfo, "customerInfoSheet");
        EXPECT_EQ(inPopup("customerCompanyName"), nullptr);
        save();
        EXPECT_EQ(errorUnder("customerFirstName"), "First name is required");
        EXPECT_EQ(errorUnder("customerLastName"), "Last name is required");
        fill("customerFirstName", " Dana ");
        fill("customerLastName", "Cruz ");
        save();
        ASSERT_TRUE(closed());
        EXPECT_EQ(order().customerInfo, (RukOrderCustomerInformation{0, "", "Dana", "Cruz"}));
    }
}

TEST_F(OrderInfoFormsTest, ContactEmailRules) {
    struct Case {
        QString email;
        QString message;
    };
    // Pins how little the check asks for: "a@" and even "@" pass, "ab" without an @ is refused,
    // and three spaces count as no email at all.
    for (const Case& c : {Case{"a@", ""}, Case{"@", ""}, Case{"ab", "Enter a valid email"},
                          Case{"   ", "Email is required"}}) {
        SCOPED_TRACE(c.email.toStdString());
        open(&OrderInfoForms::showContactInfo, "contactInfoSheet");
        fill("contactFirstName", "Ana");
        fill("contactLastName", "Lee");
        fill("contactMobileNumber", " 555 0101 ");
        fill("contactEmailAddress", c.email);
        save();
        if (c.message.isEmpty()) {
            ASSERT_TRUE(closed());
            // Spaces around the number are cut but the one inside stays, so " 555 0101 " is saved
            // as "555 0101". The list holds this one contact even after an earlier pass saved
            // another.
            EXPECT_EQ(order().contactPersonsList, (QList<RukOrderContactPersonInformation>{
                                                      {"Ana", "Lee", "555 0101", c.email.trimmed()}}));
        } else {
            EXPECT_EQ(errorUnder("contactEmailAddress"), c.message);
            EXPECT_EQ(errorUnder("contactMobileNumber"), "");
            // Closes the refused form without a result, so the next pass starts with a newly
            // opened one.
            topPopup()->finish(std::nullopt);
            ASSERT_TRUE(closed());
        }
    }
}

TEST_F(OrderInfoFormsTest, AddressFormKeepsWhatItDoesNotShowAndADraggedSheetSavesNothing) {
    const RukOrderCustomerAddresscontactInformation store{
        2, "1 Mill Rd", "", "Northvale", "ON", "Canada", "N1A 1A1", "555 0199", "nv@example.com"};
    setOrder(order().copyWith({.addressAndContactInfoList = QList{store}}));
    open(&OrderInfoForms::showAddressInfo, "addressInfoSheet");
    // The form opens with the order's stored address, so fields left alone below keep their
    // values.
    EXPECT_EQ(inPopup<QLineEdit>("addressCity")->text(), "Northvale");
    fill("addressLine1", "");
    fill("addressCountry", " ");
    save();
    EXPECT_EQ(errorUnder("addressLine1"), "Address is required");
    // The second address line may stay empty, unlike the first line and the country.
    EXPECT_EQ(errorUnder("addressLine2"), "");
    EXPECT_EQ(errorUnder("addressCountry"), "Country is required");
    fill("addressLine1", " 9 Dock St ");
    fill("addressCountry", "Canada");
    save();
    ASSERT_TRUE(closed());
    // The type 2, the phone number and the email come through the save, together with the
    // untouched city, province and postal code.
    EXPECT_EQ(order().addressAndContactInfoList, (QList<RukOrderCustomerAddresscontactInformation>{
                                                     {2, "9 Dock St", "", "Northvale", "ON", "Canada",
                                                      "N1A 1A1", "555 0199", "nv@example.com"}}));

    const RukOrderModel before = order();
    open(&OrderInfoForms::showAddressInfo, "addressInfoSheet");
    fill("addressLine1", "somewhere else");
    auto* sheet = qobject_cast<BottomSheetPopup*>(topPopup());
    ASSERT_NE(sheet, nullptr);
    // A drag by the sheet's full height closes it, the way a user would swipe it away with unsaved
    // text.
    sheet->dragBy(sheet->height());
    ASSERT_TRUE(closed());
    // The whole order is compared, so the text typed before the drag must not have reached any
    // part of it.
    EXPECT_EQ(order(), before);
}

TEST_F(OrderInfoFormsTest, Screenshots) {
    if (qEnvironmentVariableIsEmpty("QV_SCREENSHOT_DIR")) {
        GTEST_SKIP() << "set QV_SCREENSHOT_DIR to write them";
    }
    useAppTheme();
    open(&OrderInfoForms::showAddressInfo, "addressInfoSheet");
    save();
    // Leaves time for layout and painting before the picture, here and again after the window is
    // resized.
    QTest::qWait(50);
    saveScreenshot(root.get(), "address_form_1000.png");
    root->resize(420, 700);
    QTest::qWait(50);
    saveScreenshot(root.get(), "address_form_420.png");
}

} // namespace
} // namespace qv::test
