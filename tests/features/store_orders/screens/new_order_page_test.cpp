/*
 * Drives the new-order page inside the home shell as a user would and checks what comes out at
 * three places: the dialogs and notices on screen, the requests recorded by the gateway, and the
 * order held and cached by the session. A test usually opens the page, plants an order with
 * setOrder(), works the controls and then waits for the outcome, as replies arrive through the
 * event loop. Replies put on hold let a test decide which answer comes first. Tables of cases
 * share one shell: reopenPage() needs the shell that openPage() made, and since recorded calls and
 * notices pile up, cases clear the calls or look only at notices added since a remembered count.
 */
#include "features/home/presentation/module_card_grid.h"
#include "features/home/presentation/ruk_menu_card_item.h"
#include "features/store_orders/screens/new_order_page_fixture.h"
#include "features/store_orders/widgets/cart_icon_action.h"
#include "features/store_orders/widgets/store_order_add_cart_list.h"
#include "features/store_orders/widgets/store_order_item_cart.h"
#include "features/system_settings/widgets/settings_switch.h"
#include "support/press_times.h"
#include "widgets/elements/display_field.h"
#include "widgets/elements/no_access_view.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/loading_overlay.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using NewOrderPage = NewOrderPageTest;

// The notices are compared right after the press, without waiting, so the checks have to run and
// report within the click itself. The comparison takes in the whole list, so an extra notice or
// another order fails too.
TEST_F(NewOrderPage, SubmitChecksToastEachFaultInOrderAndSendNothing) {
    struct Case {
        const char* name;
        RukOrderModel order;
        QStringList toasts;
    };
    // The third case shows that the checks do not stop at the first fault: an empty order has no
    // customer type, no cart and so nothing that ships, and gets all three notices. The first two
    // cases carry a line that ships (5 ordered, 50 in stock), which leaves the unselected store or
    // type as the single fault.
    const QList<Case> cases{
        {"store order without a store", storeOrder(0, {inStock("a")}), {"Stellmark Store not selected"}},
        {"customer order without a client type", customerOrder(0, {inStock("a")}), {"Customer Type not selected"}},
        {"new order with an empty cart",
         RukOrderModel::empty(),
         {"Please select Customer Type", "Product Cart cannot be empty.",
          "No items are available for the selected ship date."}},
        {"cart of which nothing ships", storeOrder(1, {outOfStock("a", "Veal")}),
         {"No items are available for the selected ship date."}},
    };
    StoreOrderAddNew* page = openPage();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setOrder(c.order);
        // Notices of earlier cases stay in the list, so only those past this count belong to the
        // current case.
        const qsizetype before = toasts().size();
        pressSubmit(page);
        EXPECT_EQ(toasts().mid(before), c.toasts);
        EXPECT_EQ(openDialog(), nullptr);
    }
    // Checked once after the loop, as the recorded calls are not cleared between cases: one save
    // from any of them would show here.
    EXPECT_TRUE(gateway->callsTo(kSave).isEmpty());
}

// Of three lines only "c" has stock. The save must carry that line alone, while "a" and "b" stay
// in the session's cart in their old order and the user stays on the page.
TEST_F(NewOrderPage, PartialSubmissionSavesWhatShipsAndKeepsTheRest) {
    StoreOrderAddNew* page = openPage();
    setOrder(storeOrder(1, {outOfStock("a", "Veal"), outOfStock("b", "Lamb"), inStock("c", "Pork loin")}));
    pressSubmit(page);
    DialogPopup* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Submit Order");
    EXPECT_EQ(dialog->message(), "Some items are not available for the selected ship date and will remain in your "
                                 "cart. Submit available items now?");
    // Confirm is all that stands between the press and the save here; the notice counts lines left
    // behind, which are 2 of the 3, and not their quantities.
    dialog->press("Confirm");
    ASSERT_TRUE(waitUntil([&] { return toasts().contains("Order placed. 2 item(s) remain in your cart."); }));

    ASSERT_EQ(gateway->callsTo(kSave).size(), 1);
    const ordered_json saved = gateway->callsTo(kSave).first().parameters();
    EXPECT_EQ(saved.at("orderStatus"), 1);
    ASSERT_EQ(saved.at("products").size(), 1u);
    EXPECT_EQ(saved.at("products").at(0).at("orderUUID"), "c");
    EXPECT_EQ(shown<StoreOrderAddNew>(), page);
    // Waited for separately from the notice, so the test does not depend on which of the two comes
    // first.
    ASSERT_TRUE(waitUntil([&] { return order().products.size() == 2; }));
    EXPECT_EQ(order().products.at(0).orderUUID, "a");
    // The label counts only lines that ship on the chosen date. Two lines are still in the cart,
    // but neither has stock, so it reads 0.
    EXPECT_EQ(page->itemCountLabel()->text(), "0 items");
    EXPECT_FALSE(page->isSubmitting());
}

// Both cases have the switch for saving the client turned on, so the picked client alone makes the
// difference: a client that came from the list already exists and must not be saved a second time.
TEST_F(NewOrderPage, FullSubmissionSavesTheTypedCustomerAsClientOnlyWhenAsked) {
    struct Case {
        const char* name;
        std::optional<qint64> pickedClient;
        bool clientSaved;
    };
    // reopenPage() leaves the current page through the shell's menu, so a shell with an open page
    // has to exist before the first case.
    openPage();
    for (const Case& c : {Case{"typed by hand", std::nullopt, true}, Case{"picked client", 7, false}}) {
        SCOPED_TRACE(c.name);
        StoreOrderAddNew* page = reopenPage();
        ASSERT_NE(page, nullptr);
        // The second case would otherwise find the order and client saves of the first among the
        // recorded calls.
        gateway->calls.clear();
        RukOrderModel typed = typedCustomerOrder({inStock("a")});
        typed.saveClientOnOrderCreate = true;
        if (c.pickedClient) {
            typed.selectedClientId = *c.pickedClient;
        }
        setOrder(typed);
        // The success notice of the first case is still in the list during the second, so only
        // notices from here on may satisfy the wait below.
        const qsizetype before = toasts().size();
        pressSubmit(page);
        DialogPopup* dialog = waitForDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->message(), "Do you want to submit this order?");
        dialog->press("Confirm");
        ASSERT_NE(shown<StoreOrderMain>(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return toasts().mid(before).contains("Order successfully placed"); }));

        // Keeps just the two kinds of save, in the order they were sent. Ship-date and store
        // queries may fall anywhere between them and would make the comparison useless.
        QStringList sent;
        for (const auto& call : gateway->calls) {
            if (call.procedure == kSave || call.procedure == kClientSave) {
                sent << call.procedure;
            }
        }
        // The order goes first and the client second, so the client is saved only once the order
        // has been sent.
        EXPECT_EQ(sent, (c.clientSaved ? QStringList{kSave, kClientSave} : QStringList{kSave}));
        if (c.clientSaved) {
            // The client is put together from the order's own name, address and contact fields,
            // which is why the values of typedCustomerOrder() turn up here.
            const ordered_json client = gateway->callsTo(kClientSave).first().parameters();
            EXPECT_EQ(client.at("firstName"), "Ada");
            EXPECT_EQ(client.at("lastName"), "Quill");
            EXPECT_EQ(client.at("addresses").at(0).at("address1"), "4 Elm St");
            EXPECT_EQ(client.at("contacts").at(0).at("emailAddress"), "ada@quill.test");
        }
        // The session built afresh caches an empty order.
        EXPECT_TRUE(!cached() || cached()->products.isEmpty());

        // The next order starts empty.
        session.reset();
        StoreOrderAddNew* again = moveTo<StoreOrderAddNew>(PageKinds::StoreOrderAddNew);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(order().products.isEmpty());
        EXPECT_EQ(order().orderTypeId, 0);
        EXPECT_EQ(again->itemCountLabel()->text(), "0 items");
    }
}

// A refusal must leave the order exactly as it was, in the session and in its cached entry, so
// that the user can try again. The reply is held to keep the save under way long enough to look at
// the busy state and to press a second time.
TEST_F(NewOrderPage, RefusedSaveShowsItsMessageKeepsEverythingAndIgnoresSecondPress) {
    StoreOrderAddNew* page = openPage();
    setOrder(storeOrder(1, {inStock("a"), inStock("b", "Ham")}));
    // Taken before the submission and compared as a whole afterwards, so a change to any part of
    // the cached entry shows, not just to the cart.
    const QString cachedBefore = entry();
    gateway->hold(kSave, RecordingOrderGateway::failure("SP-409", "Ship date closed"));
    pressSubmit(page);
    ASSERT_NE(waitForDialog(), nullptr);
    openDialog()->press("Confirm");
    // One held reply means that the save has been asked and is waiting, so the state checked below
    // is that of a running submission.
    ASSERT_TRUE(waitUntil([&] { return gateway->heldCount() == 1; }));
    EXPECT_TRUE(page->isSubmitting());
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::busy);
    EXPECT_EQ(root->loadingOverlay().text(), "Saving...");
    // The second press comes while the first save is unanswered. It must neither send another save
    // nor open the question again; the event loop is run first to give either a chance to appear.
    pressSubmit(page);
    QCoreApplication::processEvents();
    EXPECT_EQ(gateway->callsTo(kSave).size(), 1);
    EXPECT_EQ(openDialog(), nullptr);

    gateway->release();
    ASSERT_TRUE(waitUntil([&] { return toasts().contains("Ship date closed"); }));
    EXPECT_FALSE(toasts().contains("Order successfully placed"));
    EXPECT_EQ(order().products.size(), 2);
    EXPECT_EQ(entry(), cachedBefore);
    EXPECT_EQ(shown<StoreOrderAddNew>(), page);
    // The overlay may go a little after the notice shows, so its end is waited for and not read at
    // once.
    EXPECT_TRUE(waitUntil([&] { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }));
    EXPECT_FALSE(page->isSubmitting());
}

// Three presses 30 ms apart on Submit Order, the question confirmed, against a refusal that comes at
// once: one save a burst, however late the later two are handed over, and the next burst is a new try.
TEST_F(NewOrderPage, ABurstMadeBeforeTheFailureShowedSubmitsOnce) {
    // The save is answered at once, unlike in the test with the held reply, so the failure can be
    // shown while later presses of the same burst are still on their way.
    StoreOrderAddNew* page = openPage();
    setOrder(storeOrder(1, {inStock("a"), inStock("b", "Ham")}));
    gateway->answer(kSave, RecordingOrderGateway::failure("SP-409", "Ship date closed"));
    // The counts are handed over as functions because they grow while the bursts run, and the
    // helper has to read them anew. The first press of a burst opens the question, so it is
    // answered there; after the late presses no new question may be open.
    expectOneRequestPerBurst({.button = page->submitButton(),
                              .procedure = kSave,
                              .failuresShown = [&] { return toasts().count("Ship date closed"); },
                              .requests = [&] { return gateway->callsTo(kSave).size(); },
                              .afterFirstPress =
                                  [&] {
                                      DialogPopup* question = waitForDialog();
                                      ASSERT_NE(question, nullptr);
                                      ASSERT_TRUE(question->press("Confirm"));
                                  },
                              .afterLatePresses = [&] { EXPECT_EQ(openDialog(), nullptr); }});
    // Every try was refused, so both lines must still be in the cart, ready for another one.
    EXPECT_EQ(order().products.size(), 2);
}

// The two store rights count as one side: holding either or both without the customer right gives
// the fixed text "Stellmark Store". The two segments appear only when the customer right meets at
// least one store right, and with no right at all the page gives way to the no-access view.
TEST_F(NewOrderPage, CustomerTypeSelectorFollowsTheRights) {
    struct Case {
        QStringList rights;
        QString readOnly; // empty: the two segments
        bool noAccess = false;
    };
    const QList<Case> cases{
        {{RukOrderSession::kRightStoreNV}, "Stellmark Store"},
        {{RukOrderSession::kRightStoreNV, RukOrderSession::kRightStoreKLO}, "Stellmark Store"},
        {{RukOrderSession::kRightCustomer}, "Customer"},
        {kAllRights, {}},
        {{RukOrderSession::kRightCustomer, RukOrderSession::kRightStoreKLO}, {}},
        {{}, {}, true},
    };
    openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights.join(",").toStdString());
        // The rights are read when the session is built, so each case needs a new session and not
        // just a new page.
        StoreOrderAddNew* page = reopenPage(c.rights);
        ASSERT_NE(page, nullptr);
        // Exactly one of the two is on screen in each case: the no-access view or the submit
        // button.
        EXPECT_EQ(seen("noAccessView") != nullptr, c.noAccess);
        EXPECT_EQ(seen("submitOrderButton") == nullptr, c.noAccess);
        if (c.noAccess) {
            EXPECT_EQ(seen("customerTypeField"), nullptr);
            continue;
        }
        auto* value = seen<QLabel>("customerTypeValue");
        if (c.readOnly.isEmpty()) {
            // The fixed text and the segments exclude each other, so each branch also checks that
            // the other form is not shown.
            EXPECT_EQ(value, nullptr);
            EXPECT_NE(seen("customerTypeSegmentCustomer"), nullptr);
            EXPECT_NE(seen("customerTypeSegmentStore"), nullptr);
        } else {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->text(), c.readOnly);
            EXPECT_EQ(seen("customerTypeSegmentStore"), nullptr);
        }
    }
}

// Switching empties the cart, hence the question. Three things are covered: pressing the segment
// already chosen asks nothing, Cancel puts everything back, and Confirm switches the type and
// drops the products.
TEST_F(NewOrderPage, SwitchingCustomerTypeAsksFirstAndCancelKeepsCartAndSelection) {
    StoreOrderAddNew* page = openPage();
    setOrder(storeOrder(1, {inStock("a")}));
    auto* store = qobject_cast<QPushButton*>(seen("customerTypeSegmentStore"));
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->isChecked());
    click(store);
    // A dialog might open only through the event loop, so it is run once before the test concludes
    // that none did.
    QCoreApplication::processEvents();
    EXPECT_EQ(openDialog(), nullptr);

    click(seen("customerTypeSegmentCustomer"));
    DialogPopup* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Change Selection?");
    EXPECT_TRUE(dialog->message().startsWith("Are you sure you want to switch to customer?"));
    EXPECT_EQ(dialog->message(), "Are you sure you want to switch to customer?\n All products added to cart will be "
                                 "removed.\n Continue?");
    EXPECT_EQ(dialog->actionLabels(), (QStringList{"Cancel", "Confirm"}));
    dialog->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }));
    EXPECT_EQ(order().customerTypeId, 1);
    EXPECT_EQ(order().products.size(), 1);
    // Looked up again by name and not through the pointer taken earlier, as the selector may have
    // been rebuilt when the question was answered. The press had moved the choice visually, so the
    // check matters after a cancel.
    EXPECT_TRUE(qobject_cast<QPushButton*>(seen("customerTypeSegmentStore"))->isChecked());
    EXPECT_EQ(page->findChild<QWidget*>("infoCardTitle")->property("text").toString(), "Store Information");

    click(seen("customerTypeSegmentCustomer"));
    ASSERT_NE(waitForDialog(), nullptr);
    openDialog()->press("Confirm");
    ASSERT_TRUE(waitUntil([&] { return order().customerTypeId == 2; }));
    EXPECT_TRUE(order().products.isEmpty());
    // The session changes first and the page follows, so the field that only customer orders have
    // is waited for before the title is read.
    ASSERT_TRUE(waitUntil([&] { return seen("clientTypeField") != nullptr; }));
    EXPECT_EQ(page->findChild<QWidget*>("infoCardTitle")->property("text").toString(), "Customer Information");
}

// Whatever the answer, the keyboard is back on the choice that asked, not on a field further down.
TEST_F(NewOrderPage, AfterChangeSelectionTheFocusIsBackOnTheChoice) {
    openPage();
    setOrder(storeOrder(1, {inStock("a")}));
    // Cancel has to come first. It leaves the store order in place, so the same press asks again;
    // after Confirm the customer segment is the chosen one and pressing it would ask nothing.
    for (const QString& answer : {QStringLiteral("Cancel"), QStringLiteral("Confirm")}) {
        SCOPED_TRACE(answer.toStdString());
        click(seen("customerTypeSegmentCustomer"));
        DialogPopup* dialog = waitForDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->press(answer);
        ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }));
        // Cancel leaves type 1, Confirm makes it 2. Waiting for this makes sure the answer has
        // been worked in before the focus is looked at.
        ASSERT_TRUE(waitUntil([&] { return order().customerTypeId == (answer == "Confirm" ? 2 : 1); }));
        // The choice is looked up on each try, because the segments may be made anew after the
        // answer and the focus has to land on the one now shown.
        EXPECT_TRUE(waitUntil([&] {
            QWidget* choice = seen("customerTypeSegmentCustomer");
            return choice && QApplication::focusWidget() == choice;
        })) << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    }
}

// The client type may change freely while there is nothing to lose. Once name, address and contact
// are filled in, the change would clear them, so the page asks first.
TEST_F(NewOrderPage, ClientTypeChangeAsksOnlyWithCustomerData) {
    StoreOrderAddNew* page = openPage();
    ASSERT_NE(page, nullptr);
    setOrder(customerOrder(1));
    // No customer data yet: the change goes through at once.
    choose(combo("clientTypeField"), "Personal");
    ASSERT_TRUE(waitUntil([&] { return order().orderTypeId == 2; }));
    EXPECT_EQ(openDialog(), nullptr);

    // Built from the session's present order so that the type chosen above, 2, is kept and only
    // customer data is added.
    RukOrderModel withAddress = order();
    withAddress.addressAndContactInfoList = {{0, "4 Elm St", "", "Ashby", "ON", "Canada", "K2B", "", ""}};
    withAddress.contactPersonsList = {{"Ada", "Quill", "555", "ada@quill.test"}};
    withAddress.customerInfo = RukOrderCustomerInformation{0, {}, "Ada", "Quill"};
    setOrder(withAddress);
    // Choosing an item changes the text in the box before the question is answered. After Cancel
    // the page replaces the box to show the session's type again, so the test waits for a
    // different widget than this one.
    QComboBox* before = combo("clientTypeField");
    choose(before, "Company");
    DialogPopup* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Change Client Type?");
    EXPECT_EQ(dialog->actionLabels(), (QStringList{"Cancel", "Continue"}));
    dialog->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return combo("clientTypeField") && combo("clientTypeField") != before; }));
    EXPECT_EQ(combo("clientTypeField")->currentText(), "Personal");
    EXPECT_EQ(order().orderTypeId, 2);
    EXPECT_EQ(order().addressAndContactInfoList.size(), 1);

    // The same type again is a change like any other.
    choose(combo("clientTypeField"), "Personal");
    ASSERT_NE(waitForDialog(), nullptr);
    openDialog()->press("Continue");
    // Continue clears address, contact and name together, while the type stays 2, the one chosen
    // again.
    ASSERT_TRUE(waitUntil([&] { return order().addressAndContactInfoList.isEmpty(); }));
    EXPECT_TRUE(order().contactPersonsList.isEmpty());
    EXPECT_EQ(order().customerInfo, RukOrderCustomerInformation::empty());
    EXPECT_EQ(order().orderTypeId, 2);
}

// With the Kelloway store right alone, both drop-downs are cut to what that store can use: one
// store and one truck, each after its placeholder line.
TEST_F(NewOrderPage, StoreFieldsOfAKellowayUser) {
    StoreOrderAddNew* page = openPage({RukOrderSession::kRightStoreKLO});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return combo("storeField") != nullptr; }));
    // The session gives such a user their one store; the choice is still theirs to make again.
    EXPECT_EQ(itemsOf(combo("storeField")), (QStringList{"Select a Store", "Kelloway"}));
    EXPECT_EQ(itemsOf(combo("shipViaField")), (QStringList{"Select an option", "SM KLO Truck"}));
    // Opening the page may already have asked for the store and for ship dates. Clearing the calls
    // makes the counts and the order below those of this one choice.
    gateway->calls.clear();
    choose(combo("storeField"), "Kelloway");
    ASSERT_TRUE(waitUntil([&] { return !gateway->callsTo(kShipDates).isEmpty(); }));
    ASSERT_EQ(gateway->callsTo(kStore).size(), 1);
    EXPECT_EQ(gateway->callsTo(kStore).first().jsonText, R"({"ID":2})");
    // The store is looked up before its ship dates are asked for.
    EXPECT_EQ(gateway->calls.first().procedure, kStore);

    // The store's boxes show as soon as it is chosen, its address once the store's reply is in.
    ASSERT_TRUE(waitUntil(
        [&] {
            const QLabel* address = seen<QLabel>("storeAddressValue");
            return address != nullptr && !address->text().isEmpty();
        },
        std::chrono::seconds(30)));
    // The name comes from the lookup's reply, "Kelloway Market", and not from the drop-down, which
    // says just "Kelloway".
    EXPECT_EQ(seen<QLabel>("storeInformationValue")->text(), "Kelloway Market");
    // The address is joined into one line from its parts. The second address line is empty in
    // storeRow() and leaves no extra gap or comma between the street and the town.
    EXPECT_EQ(seen<QLabel>("storeAddressValue")->text(), "12 Dock Road Kelloway, ON, Canada, K1A 0B1");
    EXPECT_EQ(seen<QLabel>("storeContactEmail")->text(), "ida@kelloway.test");
    EXPECT_EQ(seen<QLabel>("storeContactPhone")->text(), "555-0102");
}

// Errors stay away until a field is touched, and the search button then checks all of them, since
// products can be looked for only with a complete header.
TEST_F(NewOrderPage, FieldsValidateOnceTouchedAndAllBeforeSearch) {
    StoreOrderAddNew* page = openPage();
    // customerOrder() sets a ship method, so it is put back to 0 here to give the field something
    // to complain about.
    setOrder(customerOrder(2).copyWith({.shipMethodId = 0}));
    EXPECT_EQ(errorUnder("shipViaField"), "");
    EXPECT_EQ(errorUnder("customerInfoField"), "");

    // Touching one field checks that field only.
    choose(combo("shipViaField"), "Veltran");
    // Going to a real option and back leaves the field empty but touched, which is what brings up
    // its message.
    choose(combo("shipViaField"), "Select an option");
    EXPECT_EQ(errorUnder("shipViaField"), "Select a Ship Via option");
    EXPECT_EQ(errorUnder("customerInfoField"), "");

    click(page->searchButton());
    EXPECT_EQ(errorUnder("customerInfoField"), "Customer information is required");
    EXPECT_EQ(errorUnder("addressInfoField"), "Address Information is required");
    EXPECT_EQ(errorUnder("contactInfoField"), "Contact Information is required");
    // The search page would open through the event loop, so it is run before checking that the
    // user is still on this page.
    QCoreApplication::processEvents();
    EXPECT_EQ(currentKind(), PageKinds::StoreOrderAddNew);

    // A complete header opens product search, which comes back to this page.
    setOrder(typedCustomerOrder({}));
    // An empty cart is no obstacle here: the search is how products get into it, so only the
    // header counts.
    click(page->searchButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::StoreOrderProductSearch; }));
    // The shell's selection is an index into its list of pages. The descriptor found there carries
    // the arguments the search page was opened with.
    const PageDescriptor search = pageListMainMenu().at(selectedAppDrawerMenu().state());
    EXPECT_EQ(search.argument(PageKinds::kReturnTo).toString(), PageKinds::StoreOrderAddNew);
    EXPECT_EQ(search.argument(PageKinds::kShowCartMessage), QVariant(false));
}

// A field that is rebuilt loses its focus and any open drop-down, so changes must reach the
// existing widgets where possible. The test holds on to the widgets and compares pointers after
// each change.
TEST_F(NewOrderPage, FieldsAreMadeAgainOnlyWhenTheirIdentityChanges) {
    StoreOrderAddNew* page = openPage();
    ASSERT_NE(page, nullptr);
    setOrder(typedCustomerOrder({inStock("a")}));
    QComboBox* shipVia = combo("shipViaField");
    QWidget* customer = seen("customerInfoField");
    QWidget* address = seen("addressInfoField");
    QLineEdit* date = seen<QLineEdit>("shipDateField");
    ASSERT_TRUE(shipVia && customer && address && date);

    // Neither a new ship method nor a new contact belongs to the identity of the customer, address
    // or date field. Those stay the same objects, and the contact's text still follows the
    // session.
    choose(shipVia, "Oskin");
    appSession().updateContactInfo({"Bo", "Quill", "555", "bo@quill.test"});
    QCoreApplication::processEvents();
    EXPECT_EQ(combo("shipViaField"), shipVia);
    EXPECT_EQ(shipVia->currentText(), "Oskin");
    EXPECT_EQ(seen("customerInfoField"), customer);
    EXPECT_EQ(seen("addressInfoField"), address);
    EXPECT_EQ(seen<QLabel>("contactInfoFieldText")->text(), "Bo Quill — bo@quill.test");
    EXPECT_EQ(seen<QLineEdit>("shipDateField"), date);

    // The customer's name is part of that field's identity: changing "Quill" to "Quillon" brings a
    // new customer field, while the address field beside it must be left alone.
    appSession().updateCustomerInfo({0, {}, "Ada", "Quillon"});
    QCoreApplication::processEvents();
    EXPECT_NE(seen("customerInfoField"), customer);
    EXPECT_EQ(seen<QLabel>("customerInfoFieldText")->text(), "Ada Quillon");
    EXPECT_EQ(seen("addressInfoField"), address);
}

// The offer to save the client makes sense only for a customer typed in by hand: the row is hidden
// while the customer is empty and again once a client has been picked.
TEST_F(NewOrderPage, SaveClientSwitchAndItemCount) {
    StoreOrderAddNew* page = openPage();
    setOrder(customerOrder(2));
    EXPECT_EQ(seen("saveClientRow"), nullptr); // the empty customer of a new order

    // A first name is enough to make the customer count as filled in.
    appSession().updateCustomerInfo({0, {}, "Ada", ""});
    ASSERT_TRUE(waitUntil([&] { return seen("saveClientRow") != nullptr; }));
    click(seen("saveClientSwitch"));
    EXPECT_EQ(order().saveClientOnOrderCreate, true);
    // A client id other than 0 marks a picked client, so the row goes away although the name is
    // still there.
    setOrder(order().copyWith({.selectedClientId = 12}));
    EXPECT_TRUE(waitUntil([&] { return seen("saveClientRow") == nullptr; }));

    struct Count {
        QList<RUKStoreProductModel> cart;
        QString text;
    };
    // What counts is lines that ship, not quantities: one line of 5 reads "1 item", and in the
    // last case the line without stock is left out, giving 2 of 3.
    for (const Count& c : {Count{{}, "0 items"}, Count{{inStock("a")}, "1 item"},
                           Count{{inStock("a"), inStock("b", "Ham"), outOfStock("c", "Veal")}, "2 items"}}) {
        setOrder(order().copyWith({.products = c.cart}));
        EXPECT_EQ(page->itemCountLabel()->text(), c.text);
    }
}

// A ship-date reply updates the session's order. If one asked before Submit were still accepted
// after the save, it would write the sold cart back into the cache and the next order would start
// with it.
TEST_F(NewOrderPage, AWholeSubmissionNeverComesBackIntoTheCart) {
    StoreOrderAddNew* page = openPage();
    RukOrderModel typed = typedCustomerOrder({inStock("a")});
    typed.saveClientOnOrderCreate = true;
    setOrder(typed);
    // A ship-date query asked before Submit answers only after the save; the client save keeps the page
    // waiting in between.
    gateway->hold(kShipDates, RecordingOrderGateway::rows(shipDays({16})));
    // Choosing a ship method asks for ship dates at once. This query is the first to be held and
    // so gets index 0.
    choose(combo("shipViaField"), "Oskin");
    ASSERT_EQ(gateway->heldCount(), 1);
    // Holding the client save stops the submission after the order is saved but before the page is
    // left, which is the gap the late ship dates have to fall into.
    gateway->hold(kClientSave, RecordingOrderGateway::rows("[]"));
    pressSubmit(page);
    ASSERT_NE(waitForDialog(), nullptr);
    openDialog()->press("Confirm");
    // The two held replies are the ship dates and the client save. The order's own save has been
    // answered by now, and the cache is emptied without waiting for the client.
    ASSERT_TRUE(waitUntil([&] { return gateway->heldCount() == 2; }));
    ASSERT_EQ(gateway->callsTo(kSave).size(), 1);
    EXPECT_FALSE(cached().has_value());

    // Only the old ship-date reply is let go here; the client save stays held, so the submission
    // is still unfinished when it arrives.
    gateway->release(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(cached().has_value());
    gateway->release();
    ASSERT_NE(shown<StoreOrderMain>(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return toasts().contains("Order successfully placed"); }));

    session.reset();
    StoreOrderAddNew* again = moveTo<StoreOrderAddNew>(PageKinds::StoreOrderAddNew);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(order().products.isEmpty());
    EXPECT_EQ(again->itemCountLabel()->text(), "0 items");
    EXPECT_TRUE(waitUntil([&] { return seen<QLabel>("cartEmptyRowText") != nullptr; }));
    // Opening the next order must not send the earlier one again.
    EXPECT_EQ(gateway->callsTo(kSave).size(), 1);
}

// A window resized across a layout width right after Confirm must neither drop nor repeat the save.
TEST_F(NewOrderPage, AnOrderConfirmedJustBeforeALayoutSwitchIsSavedOnceAndSaysSo) {
    // One case holds the save so that its answer arrives when the layout has already changed; in
    // the others it is answered as soon as it is asked.
    struct Case {
        const char* name;
        int width;
        bool saveHeld;
    };
    const QList<Case> cases{
        {"to the tablet layout, save answered at once", 1000, false},
        {"to the narrow layout, save answered after the switch", 800, true},
        {"to the phone layout, save answered at once", 420, false},
    };
    openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the window narrow. It has to be wide again before the page opens,
        // or the resize after Confirm would cross no layout width.
        root->resize(1400, root->height());
        StoreOrderAddNew* page = reopenPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] { return page->window()->width() == 1400; }));
        gateway->calls.clear();
        setOrder(storeOrder(1, {inStock("a")}));
        if (c.saveHeld) {
            gateway->hold(kSave, RecordingOrderGateway::rows(R"([{"id":5001,"referenceNumber":"SO-5001"}])"));
        }
        const qsizetype before = toasts().size();
        pressSubmit(page);
        DialogPopup* dialog = waitForDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->message(), "Do you want to submit this order?");
        dialog->press("Confirm");
        // The resize follows Confirm with no wait in between. From here on `page` is not used any
        // more, as the shell may replace the page for the new width; the outcome is read from the
        // shell, the notices and the gateway.
        root->resize(c.width, root->height());
        ASSERT_TRUE(waitUntil([&] { return root->width() == c.width; }));
        if (c.saveHeld) {
            // The save must have been sent although the layout changed. Its reply is let go only
            // now, when the window has its new width.
            ASSERT_TRUE(waitUntil([&] { return gateway->heldCount() == 1; }));
            gateway->release();
        }
        ASSERT_TRUE(waitUntil([&] { return toasts().mid(before).contains("Order successfully placed"); }));
        ASSERT_NE(shown<StoreOrderMain>(), nullptr);
        EXPECT_EQ(gateway->callsTo(kSave).size(), 1);
        // Counted after the main page is shown, so a second notice from a page made anew would be
        // seen as well.
        EXPECT_EQ(toasts().mid(before).count(QStringLiteral("Order successfully placed")), 1);
    }
}

// The ship date can move while the question is open. The order saved must match the session at the
// moment of Confirm, and if the move changes which items ship, the user's answer was to another
// question and is asked for again.
TEST_F(NewOrderPage, TheOrderSavedIsTheOneStandingAtConfirm) {
    // A tracked line of 5 with 2 in stock that can ship whole from 16 July on.
    const RUKStoreProductModel tracked = cartLine("t", "Striploin", 1, 2, 5, july(16).toIso8601());
    struct Case {
        const char* name;
        RUKStoreProductModel line;
        QStringList questions;
        double savedQuantity;
    };
    const QString some = "Some items are not available for the selected ship date and will remain in your cart. "
                         "Submit available items now?";
    const QString all = "Do you want to submit this order?";
    // On the 15th only 2 of the tracked line's 5 are there, so the first question speaks of items
    // that remain. On the 17th, past its date of the 16th, all 5 ship, so the second question is
    // about the whole order. The other line has 50 in stock and ships 5 on either day, so one
    // question is enough.
    const QList<Case> cases{
        {"the split stays", inStock("a"), {all}, 5},
        {"the split changes and is asked about again", tracked, {some, all}, 5},
    };
    openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreOrderAddNew* page = reopenPage();
        ASSERT_NE(page, nullptr);
        gateway->calls.clear();
        setOrder(storeOrder(1, {c.line}));
        // The starting point has to be the 15th, the first allowed date, or removing it from the
        // reply below would move nothing.
        ASSERT_EQ(order().shipDate, july(15));
        // While the question is open, the ship dates come back without the 15th.
        gateway->hold(kShipDates, RecordingOrderGateway::rows(shipDays({17})));
        // Choosing a ship method asks for ship dates, and the hold keeps their answer back until
        // the question is open.
        choose(combo("shipViaField"), "SM NV Truck");
        pressSubmit(page);
        DialogPopup* dialog = waitForDialog();
        ASSERT_NE(dialog, nullptr);
        QStringList asked{dialog->message()};
        gateway->release();
        // The 15th is no longer offered, so the session moves to the 17th. This has to be done
        // before Confirm is pressed on the question that was asked for the 15th.
        ASSERT_TRUE(waitUntil([&] { return order().shipDate == july(17); }));
        dialog->press("Confirm");
        // Starts at 1 because the first question has already been read. With one expected question
        // the loop does not run, and a further dialog would keep the save from ever coming.
        for (int i = 1; i < c.questions.size(); ++i) {
            // The dialog already answered may still be open for a moment, so only a different one
            // counts as the next question.
            ASSERT_TRUE(waitUntil([&] { return openDialog() && openDialog() != dialog; }));
            dialog = openDialog();
            asked << dialog->message();
            EXPECT_TRUE(gateway->callsTo(kSave).isEmpty());
            dialog->press("Confirm");
        }
        EXPECT_EQ(asked, c.questions);
        ASSERT_TRUE(waitUntil([&] { return gateway->callsTo(kSave).size() == 1; }));
        const ordered_json saved = gateway->callsTo(kSave).first().parameters();
        EXPECT_TRUE(QString::fromStdString(saved.at("shipDate").get<std::string>()).startsWith("2025-07-17"));
        ASSERT_EQ(saved.at("products").size(), 1u);
        // The quantity is 5 in both cases. For the tracked line this shows that the split of the
        // 17th was sent, not the 2 that could ship when the question was first asked.
        EXPECT_EQ(saved.at("products").at(0).at("enteredQuantity"), c.savedQuantity);
        ASSERT_NE(shown<StoreOrderMain>(), nullptr);
    }
}

// The first choice's store lookup is answered only after the user has gone back to the
// placeholder. Its reply belongs to a choice that no longer stands and must change neither the
// session nor the cache nor the fields.
TEST_F(NewOrderPage, TheLatestStoreChoiceWins) {
    openPage();
    setOrder(storeOrder(0));
    gateway->hold(kStore, RecordingOrderGateway::rows(storeRow(1, "Northvale Market")));
    choose(combo("storeField"), "Northvale");
    ASSERT_EQ(gateway->heldCount(), 1);
    choose(combo("storeField"), "Select a Store");
    // The first lookup is still held here, so the second choice has to finish without waiting for
    // it.
    ASSERT_TRUE(waitUntil([&] { return !appSession().state().isLoading(); }));
    gateway->release();
    QCoreApplication::processEvents();
    EXPECT_EQ(order().stellmarkStoreId, 0);
    EXPECT_EQ(cached()->stellmarkStoreId, 0);
    EXPECT_EQ(combo("storeField")->currentText(), "Select a Store");
    EXPECT_EQ(seen("storeInformationField"), nullptr);
}

// Editing a picked client by hand turns it into another person, so the link to the client's id
// must be dropped. Otherwise the order would be saved under client 12 with a name that is not
// theirs.
TEST_F(NewOrderPage, ACustomerTypedByHandIsNotThePickedClient) {
    // The picker lists the clients when it opens; an empty list is enough, as the test goes on to
    // typing by hand.
    gateway->answer(ManageClientsService::kListProcedure, RecordingOrderGateway::rows("[]"));
    StoreOrderAddNew* page = openPage();
    setOrder(typedCustomerOrder({inStock("a")}));
    ClientModel client = ClientModel::empty().copyWith({.clientTypeId = 2, .firstName = "Ida", .lastName = "Marsh"});
    client.id = 12;
    appSession().applyClientToSession(client); // as picking it in the client picker does
    ASSERT_TRUE(waitUntil([&] { return seen("saveClientRow") == nullptr; }));

    // Searches the topmost popup only and gives null when none is open, so it can be polled while
    // the picker gives way to the form.
    const auto inPopup = [this](const QString& name) -> QWidget* {
        ModalPopup* popup = root->dialogHost().topPopup();
        return popup ? popup->findChild<QWidget*>(name) : nullptr;
    };
    QWidget* tile = nullptr;
    // The tile has to be laid out before it can be clicked; a height of 0 means it has not been
    // given its place yet.
    ASSERT_TRUE(waitUntil([&] { return (tile = seen("customerInfoFieldSummary")) && tile->height() > 0; }));
    click(tile);
    ASSERT_TRUE(waitUntil([&] { return inPopup("clientPickerManual") != nullptr; }));
    qobject_cast<QPushButton*>(inPopup("clientPickerManual"))->click();
    ASSERT_TRUE(waitUntil([&] { return inPopup("customerLastName") != nullptr; }));
    // Only the last name is changed. That alone must be enough to undo the pick.
    qobject_cast<QLineEdit*>(inPopup("customerLastName"))->setText("Marsh-Hale");
    qobject_cast<QPushButton*>(inPopup("infoFormSave"))->click();
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() == nullptr; }));
    // The offer to save the client comes back, which is the visible sign that the customer counts
    // as typed by hand again.
    EXPECT_TRUE(waitUntil([&] { return seen("saveClientRow") != nullptr; }));

    pressSubmit(page);
    ASSERT_NE(waitForDialog(), nullptr);
    openDialog()->press("Confirm");
    ASSERT_TRUE(waitUntil([&] { return gateway->callsTo(kSave).size() == 1; }));
    const ordered_json saved = gateway->callsTo(kSave).first().parameters();
    // 0 stands for no picked client, in place of the 12 set above.
    EXPECT_EQ(saved.at("selectedClientId"), 0);
    EXPECT_EQ(saved.at("customerInfo").at("lastName"), "Marsh-Hale");
}

// Holding both store rights but not the customer right fixes the type to store while leaving the
// choice between the two stores open. The choices made on the page must then reach the saved
// order.
TEST_F(NewOrderPage, AUserOfBothStoresOrdersForKelloway) {
    StoreOrderAddNew* page = openPage({RukOrderSession::kRightStoreNV, RukOrderSession::kRightStoreKLO});
    ASSERT_NE(page, nullptr);
    // Set by the session without any press, since a store order is all this user may make.
    EXPECT_EQ(order().customerTypeId, 1);
    ASSERT_TRUE(waitUntil([&] { return combo("storeField") != nullptr; }));
    EXPECT_EQ(seen<QLabel>("customerTypeValue")->text(), "Stellmark Store");
    EXPECT_EQ(itemsOf(combo("storeField")), (QStringList{"Select a Store", "Northvale", "Kelloway"}));
    EXPECT_EQ(itemsOf(combo("shipViaField")), (QStringList{"Select an option", "SM NV Truck", "SM KLO Truck"}));

    choose(combo("storeField"), "Kelloway");
    ASSERT_TRUE(waitUntil([&] { return seen<QLabel>("storeInformationValue") != nullptr; }));
    choose(combo("shipViaField"), "SM KLO Truck");
    setOrder(order().copyWith({.products = QList{inStock("a")}})); // as product search adds it
    pressSubmit(page);
    ASSERT_NE(waitForDialog(), nullptr);
    openDialog()->press("Confirm");
    ASSERT_TRUE(waitUntil([&] { return gateway->callsTo(kSave).size() == 1; }));
    const ordered_json saved = gateway->callsTo(kSave).first().parameters();
    EXPECT_EQ(saved.at("customerTypeId"), 1);
    // The store and the ship method each come from the second entry after the placeholder of their
    // own drop-down. Both are 2, where the first entries would have given 1.
    EXPECT_EQ(saved.at("stellmarkStoreId"), 2);
    EXPECT_EQ(saved.at("shipMethodId"), 2);
    EXPECT_EQ(saved.at("customerInfo").at("companyName"), "Kelloway Market");
}

// The user may open every page but has no right to create orders. The refusal is checked twice:
// the page hides its controls, and the submission itself turns the order down.
TEST_F(NewOrderPage, AUserWhoMayOrderForNoOneGetsNoCartAndCannotSubmit) {
    // Called without create rights, unlike in openPage(), which is why the shell is opened by hand
    // here.
    grantEveryPage();
    openShell();
    auto* main = moveTo<StoreOrderMain>(PageKinds::StoreOrderMain);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->cartButton()->isVisible());
    // Enters by the card on the main page, which is still there for this user; the new-order page
    // is what holds the refusal.
    for (const RUKMenuCardItem* card : main->cards()->cards()) {
        if (card->title() == "Create Order") {
            click(const_cast<RUKMenuCardItem*>(card));
        }
    }
    StoreOrderAddNew* page = shown<StoreOrderAddNew>();
    ASSERT_NE(page, nullptr);
    auto* noAccess = seen<NoAccessView>("noAccessView");
    ASSERT_NE(noAccess, nullptr);
    EXPECT_EQ(noAccess->message(), "You don't have permission to view this page.");
    EXPECT_EQ(seen("submitOrderButton"), nullptr);
    EXPECT_EQ(seen("searchProductsButton"), nullptr);

    // Even a complete order, however it got into the session, is not sent.
    setOrder(typedCustomerOrder({inStock("a")}));
    // The button is not on screen, so its own click() is used: Qt lets it fire on a hidden button
    // as long as that button is enabled. This reaches the check behind the button.
    page->submitButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(toasts().contains("You don't have permission to create this order."));
    EXPECT_TRUE(gateway->callsTo(kSave).isEmpty());
}

// A user who may order for both sides starts with type 0 and has to choose. The first choice goes
// through the same question as a later switch, even though the cart is empty.
TEST_F(NewOrderPage, WithEveryRightNoSegmentIsChosenUntilOneIsPicked) {
    StoreOrderAddNew* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(order().customerTypeId, 0);
    auto* customer = qobject_cast<QPushButton*>(seen("customerTypeSegmentCustomer"));
    auto* store = qobject_cast<QPushButton*>(seen("customerTypeSegmentStore"));
    ASSERT_TRUE(customer && store);
    EXPECT_FALSE(customer->isChecked());
    EXPECT_FALSE(store->isChecked());

    click(customer);
    DialogPopup* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->message().startsWith("Are you sure you want to switch to customer?"));
    dialog->press("Confirm");
    ASSERT_TRUE(waitUntil([&] { return order().customerTypeId == 2; }));
    ASSERT_TRUE(waitUntil([&] {
        // Looked up on each try, as the segments may be rebuilt when the type changes.
        auto* chosen = qobject_cast<QPushButton*>(seen("customerTypeSegmentCustomer"));
        return chosen && chosen->isChecked();
    }));
    EXPECT_FALSE(qobject_cast<QPushButton*>(seen("customerTypeSegmentStore"))->isChecked());
    // The customer type is set: submitting no longer asks for it.
    const qsizetype before = toasts().size();
    // The cart is empty, so other notices may still come; only the one about the customer type
    // must be gone.
    pressSubmit(page);
    EXPECT_FALSE(toasts().mid(before).contains("Please select Customer Type"));
}

TEST_F(NewOrderPage, BackArrowShowsTheMainPage) {
    StoreOrderAddNew* page = openPage();
    ASSERT_NE(page, nullptr);
    click(page->backButton());
    EXPECT_NE(shown<StoreOrderMain>(), nullptr);
}

// From kWideWidth on, ship method and ship date stand side by side and the date has a fixed width;
// below it they are stacked and equally wide.
TEST_F(NewOrderPage, LaysOutShipFieldsByWidthAndLooksFinished) {
    // Has to come before the page is opened, so that the page is laid out and measured with the
    // client's style. It also marks the theme for removal in TearDown().
    useScreenshots();
    ASSERT_NE(openPage(), nullptr);
    for (int width : {1400, 800}) {
        SCOPED_TRACE(width);
        // The shell may make the page anew for another window size.
        root->resize(width, root->height());
        StoreOrderAddNew* page = nullptr;
        // The page is fetched on every try, since one found before the resize may be replaced by
        // another.
        ASSERT_TRUE(waitUntil([&] {
            page = shown<StoreOrderAddNew>();
            return page && page->window()->width() == width && page->isVisible();
        }));
        for (bool store : {true, false}) {
            setOrder(store ? storeOrder(1, {inStock("a"), outOfStock("b", "Veal")})
                           : typedCustomerOrder({inStock("a", "Beef brisket")}));
            QCoreApplication::processEvents();
            QWidget* via = seen("shipViaSlot");
            QWidget* date = seen("shipDateSlot");
            ASSERT_TRUE(via && date);
            // Positions are taken relative to the page, so they can be compared even if the two
            // slots have different parents.
            const QPoint viaAt = via->mapTo(page, QPoint());
            const QPoint dateAt = date->mapTo(page, QPoint());
            // The page's own width decides, not the window's. This line pins down that 1400 falls
            // on the wide side and 800 on the narrow one, so both branches below are really run.
            EXPECT_EQ(page->width() >= StoreOrderAddNew::kWideWidth, width == 1400);
            if (page->width() >= StoreOrderAddNew::kWideWidth) {
                EXPECT_EQ(dateAt.y(), viaAt.y());
                EXPECT_EQ(date->width(), StoreOrderAddNew::kShipDateWidth);
            } else {
                EXPECT_GT(dateAt.y(), viaAt.y());
                EXPECT_EQ(date->width(), via->width());
            }
            const QString name = QStringLiteral("new_order_%1_%2").arg(store ? "store" : "customer").arg(width);
            saveShot(page, name + QStringLiteral(".png"));
            // The content inside the scroll area is grabbed as well, as the first picture shows
            // only the part in view. Neither is written unless a screenshot folder is set in the
            // environment.
            saveShot(page->findChild<QWidget*>("storeOrderAddNewContent"), name + QStringLiteral("_whole.png"));
        }
    }
}

// The cart grows with its lines inside the page's own scrolling: at 1280×720 scrolling the page brings
// each of 8 lines (two of them split in two parts) wholly into view, none cut by the cart's edge.
TEST_F(NewOrderPage, ACartOfEightLinesShowsEveryLineByScrollingThePage) {
    StoreOrderAddNew* page = openPage(kAllRights, 1280);
    ASSERT_NE(page, nullptr);
    root->resize(1280, 720);
    ASSERT_TRUE(waitUntil([&] { return page->window()->size() == QSize(1280, 720); }));
    QList<RUKStoreProductModel> cart;
    QStringList names;
    for (int i = 0; i < 8; ++i) {
        names << QStringLiteral("Cut %1").arg(i + 1);
        // The first two lines have 2 in stock for 5 ordered, so each splits into a part that ships
        // and a part that waits. The other six ship whole.
        cart << (i < 2 ? cartLine(QString::number(i), names.back(), 2, 2, 5)
                       : inStock(QString::number(i), names.back()));
    }
    setOrder(storeOrder(1, cart));
    auto* scroll = seen<QScrollArea>("storeOrderAddNewScroll");
    auto* list = seen<StoreOrderAddCartList>("storeOrderAddCartList");
    ASSERT_TRUE(scroll && list);
    // More than 8 rows means that the split lines have been drawn in their parts.
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() > 8; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(list->listView()->verticalScrollBar()->maximum(), 0); // the cart never scrolls itself
    QScrollBar* bar = scroll->verticalScrollBar();
    // Without something to scroll, the loop below would look at one position and show nothing
    // about scrolling.
    ASSERT_GT(bar->maximum(), 0);
    // Each part shown (name and quantity), and those of them seen whole at some scroll position.
    QSet<QString> parts, whole, wholeNames;
    // Goes down in steps of 40 and ends exactly at the bottom: with a maximum of 100 the positions
    // are 0, 40, 80 and 100. The step must stay well below the height of the view, or a row could
    // be skipped between two positions. The break ends the loop, as min() would otherwise stay at
    // the maximum for good.
    for (int value = 0;; value = std::min(bar->maximum(), value + 40)) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        for (QWidget* row : list->findChildren<QWidget*>("cartLineRow")) {
            if (!row->isVisible()) {
                continue;
            }
            auto* item = row->findChild<StoreOrderItemCart*>();
            const QString name = findByName<QLabel>(item, "cartItemName")->text();
            // Both parts of a split line have the same name, so the quantity is added to tell them
            // apart.
            const QString part = name + QLatin1Char(' ') + item->quantityField()->text();
            parts << part;
            // The row is measured against two frames. Lying inside the page's view is not enough,
            // since the cart's own view could still cut it off at its edge; only a row inside both
            // counts as whole.
            const QRect inPage(row->mapTo(scroll->viewport(), QPoint()), row->size());
            const QRect inCart(row->mapTo(list->listView()->viewport(), QPoint()), row->size());
            if (scroll->viewport()->rect().contains(inPage) && list->listView()->viewport()->rect().contains(inCart)) {
                whole << part;
                wholeNames << name;
            }
        }
        if (value == bar->maximum()) {
            break;
        }
    }
    EXPECT_EQ(wholeNames, QSet<QString>(names.begin(), names.end()));
    // Every part that was shown at any position must also have been seen whole at some position.
    EXPECT_EQ(whole, parts);
    // Two empty sets would be equal as well, so this makes sure that rows were found at all.
    EXPECT_GE(parts.size(), 8);
}

} // namespace
} // namespace qv::test
