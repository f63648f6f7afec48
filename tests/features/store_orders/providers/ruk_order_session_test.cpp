/*
 * Runs the order session's operations against a gateway that records requests and can hold replies
 * back. Typically a test publishes a starting order through updateSession, calls an operation,
 * then compares the published order, the cache entry's text and the recorded calls. Container,
 * gateway and cache live for one whole test, so a later case in a loop starts from what the case
 * before left unless it publishes an order of its own. Replies put on hold arrive only after a
 * release, which is how the tests fix the order in which overlapping work finishes.
 */
#include "features/manage_clients/model/client_model.h"
#include "order_session_fixture.h"

#include <QCoreApplication>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class OrderSessionOperationsTest : public OrderSessionTest {
protected:
    void SetUp() override {
        OrderSessionTest::SetUp();
        // The rights are stored before any test calls built(), so they are already in the box when
        // the session is built for the first time. They match the user by the profile code CLERK
        // that the base SetUp gives him.
        grantAll();
    }

    // The built session whose order is `order`, published through updateSession.
    RukOrderSession& sessionWith(const RukOrderModel& order) {
        // built() returns only once the session has a value; updateSession is then run to its end,
        // so no ship date request of this step is still open when the test goes on.
        RukOrderSession& session = built();
        runTask(session.updateSession(order));
        // The build and updateSession ask the back end too. Dropping their calls lets a test count
        // from zero, so calls[0] is the first request of the operation under test.
        gateway->calls.clear();
        return session;
    }
    // A store lookup's reply: one row holding the store's order as text.
    static ApiResult storeRows(const RukOrderModel& store) {
        // The order is encoded twice: first as JSON text, then as a string value inside the row. A
        // plain nested object would not have the shape the lookup reads.
        const ordered_json rows =
            ordered_json::array({{{"jsonReturnString", RukOrderCache::entryText(store).toStdString()}}});
        return RecordingOrderGateway::rows(json::writeCompactText(rows));
    }
};

TEST_F(OrderSessionOperationsTest, UpdateSessionSendsTheOrderAndFixesItsShipDate) {
    struct Case {
        const char* name;
        DateTime shipDate;
        DateTime expected;
    };
    // An allowed day keeps its time of day: 16 July 15:30 stays as it is, so the match is by date
    // alone. 19 July is not among 15, 16 and 17, so the first allowed day replaces it, at
    // midnight.
    const QList<Case> cases{
        {"allowed day, afternoon", july(16, 15, 30), july(16, 15, 30)},
        {"no allowed day", july(19, 8), july(15)},
    };
    RukOrderSession& session = built();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway->calls.clear();
        // value() is read anew in each pass, so the second case builds on the order the first one
        // published; only the fields listed here are sure to be the same in both.
        const RukOrderModel order = value().copyWith(
            {.orderTypeId = 2, .customerTypeId = 2, .stellmarkStoreId = 0, .shipMethodId = 5, .shipDate = c.shipDate});
        const std::optional<RukOrderModel> published = runTask(session.updateSession(order));
        ASSERT_EQ(gateway->calls.size(), 1);
        // The request is compared as text, so the order of its keys counts as well as their
        // values. The input date is the fixture clock's day, 14 July, not the ship date asked for.
        EXPECT_EQ(gateway->calls[0].jsonText, R"({"OrderInputDate":"2025-07-14","customertypeId":2,)"
                                              R"("stellmarkstoreId":0,"shipMethodId":5,"orderTypeId":2})");
        ASSERT_TRUE(published);
        EXPECT_EQ(published->shipDate, c.expected);
        EXPECT_EQ(value(), *published);
        // The cache must hold the order after its ship date was fixed, not the one passed in.
        EXPECT_EQ(entry(), RukOrderCache::entryText(*published));
    }
}

TEST_F(OrderSessionOperationsTest, CartLinesMergeAppendClampAndRemoveOne) {
    RukOrderSession& session = sessionWith(value().copyWith({.products = QList{line(5, 3, 999998.0, "first")}}));

    // Product 5 with option 3 is in the cart already, so the quantities add up: 999998 + 2 =
    // 1000000. The sum is not held to the 999999 at which updateProductQuantity stops, and the
    // line in the cart keeps its own UUID.
    session.addProducttoCart(line(5, 3, 2.0, "ignored"));
    ASSERT_EQ(value().products.size(), 1);
    EXPECT_EQ(value().products[0].enteredQuantity, 1000000.0);
    EXPECT_EQ(value().products[0].orderUUID, "first");

    // The same product with another scan option is a line of its own. As the cart is not empty,
    // the UUID passed in is dropped for a new random one, 36 characters long with its dashes.
    session.addProducttoCart(line(5, 4, 1.0, "ignored"));
    ASSERT_EQ(value().products.size(), 2);
    const QString uuid = value().products[1].orderUUID;
    EXPECT_EQ(uuid.size(), 36);
    EXPECT_EQ(QUuid::fromString(uuid).version(), QUuid::Random);

    // Published at once, before the ship dates answer.
    gateway->hold(kShipDates, RecordingOrderGateway::rows(shipDays({15})));
    // One held reply for each of the two quantity changes below. With both kept back, the values
    // read next can only come from the change itself.
    gateway->hold(kShipDates, RecordingOrderGateway::rows(shipDays({15})));
    // Quantities are held within 0.001 and 999999: 0.0004 is raised to the lower bound, and 2e6
    // further down is cut to the upper one.
    session.updateProductQuantity("first", 0.0004);
    EXPECT_EQ(value().products[0].enteredQuantity, 0.001);
    session.updateProductQuantity(uuid, 2e6);
    EXPECT_EQ(value().products[1].enteredQuantity, 999999.0);
    EXPECT_EQ(entry(), RukOrderCache::entryText(value()));
    gateway->releaseAll();

    session.addProducttoCart(line(5, 4, 1.0));
    session.addProducttoCart(line(6, 1, 1.0));
    RukOrderModel twins = value();
    // The twins are equal in every field, UUID included, so a removal that filtered out all equal
    // lines would empty the cart. Just one of them may go.
    twins.products = {line(7, 1, 1.0, "twin"), line(7, 1, 1.0, "twin")};
    runTask(session.updateSession(twins));
    session.removeProductfromCart(session.state().value().products[1]);
    EXPECT_EQ(value().products, (QList{line(7, 1, 1.0, "twin")}));
}

TEST_F(OrderSessionOperationsTest, AnEmptyCartKeepsTheLinesUuid) {
    RukOrderSession& session = built();
    session.addProducttoCart(line(5, 3, 1.0, "kept"));
    // The first line went into an empty cart and kept its UUID. This one finds a line there, so it
    // gets a new UUID even though it asks for the same one, and the two lines stay
    // distinguishable.
    session.addProducttoCart(line(6, 3, 1.0, "kept"));
    ASSERT_EQ(value().products.size(), 2);
    EXPECT_EQ(value().products[0].orderUUID, "kept");
    EXPECT_NE(value().products[1].orderUUID, "kept");
}

TEST_F(OrderSessionOperationsTest, ResetsOfCustomerTypeOrderTypeAndStoreZero) {
    const RukOrderModel filled = value().copyWith({
        .orderTypeId = 1,
        .customerTypeId = 1,
        .stellmarkStoreId = 2,
        .shipMethodId = 2,
        .customerInfo = RukOrderCustomerInformation{1, "Kelloway Store", "", ""},
        .addressAndContactInfoList = QList{RukOrderCustomerAddresscontactInformation{1, "2 Mill Rd"}},
        .contactPersonsList = QList{RukOrderContactPersonInformation{"Ann", "Lee"}},
        .products = QList{line(5, 3, 1.0, "a")},
    });
    RukOrderSession& session = sessionWith(filled);

    const RukOrderModel published = value();
    // The return value is the order as it was before the change, hence the copy taken above; the
    // new type shows only in value().
    EXPECT_EQ(session.updateOrderType(3), published);
    EXPECT_EQ(value().orderTypeId, 3);
    EXPECT_EQ(value().shipMethodId, 0);
    EXPECT_TRUE(value().addressAndContactInfoList.isEmpty() && value().contactPersonsList.isEmpty());

    // The type change above has cleared the ship method, addresses and contacts, so the filled
    // order is published again before the next reset is tried.
    runTask(session.updateSession(filled));
    // Choosing store 0 clears the store, the ship method and the addresses, but leaves the
    // customer and the contact persons alone. It still yields an order, unlike a failed lookup,
    // which yields none.
    const std::optional<RukOrderModel> none = runTask(session.updateSelectedRUKStoreID(0));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->stellmarkStoreId, 0);
    EXPECT_EQ(none->shipMethodId, 0);
    EXPECT_TRUE(none->addressAndContactInfoList.isEmpty());
    EXPECT_EQ(none->customerInfo, filled.customerInfo);
    EXPECT_EQ(none->contactPersonsList, filled.contactPersonsList);

    struct Case {
        qint64 type;
        QStringList inventories;
    };
    // The filled order has customer type 1 already, so the second case shows that the reset also
    // happens when the type stays the same. Type 2 selects inventory 0 alone, type 1 selects 1 to
    // 4.
    for (const Case& c : QList<Case>{{2, {"0"}}, {1, {"1", "2", "3", "4"}}}) {
        SCOPED_TRACE(c.type);
        runTask(session.updateSession(filled));
        const std::optional<RukOrderModel> typed = runTask(session.updateCustomerType(c.type));
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->customerTypeId, c.type);
        EXPECT_EQ(typed->selectedInventories, c.inventories);
        EXPECT_TRUE(typed->products.isEmpty());
        EXPECT_EQ(typed->stellmarkStoreId, 0);
        EXPECT_EQ(typed->customerInfo, RukOrderCustomerInformation::empty());
        // The three dates are the gateway's standing answer, so the returned order is the one
        // after the ship date refresh and not the one published before it.
        EXPECT_EQ(typed->cartAllowedShipDates.size(), 3);
    }
}

TEST_F(OrderSessionOperationsTest, ChosenStoreBringsItsCustomerData) {
    const QString procedure = RukStoresService::kStoreByIdProcedure;
    RukOrderModel kelloway = RukOrderModel::empty().copyWith(
        {.customerInfo = RukOrderCustomerInformation{1, "Kelloway", "", ""},
         .addressAndContactInfoList = QList{RukOrderCustomerAddresscontactInformation{1, "2 Mill Rd", "", "Kelloway"}},
         .contactPersonsList = QList{RukOrderContactPersonInformation{"Ann", "Lee", "555-0102", "ann@kel.example"}}});
    RukOrderSession& session = sessionWith(value().copyWith({.customerTypeId = 1, .stellmarkStoreId = 1, .shipMethodId = 1}));

    // The lookup comes first and everything else depends on it. When it fails there is no result,
    // the order stays as it was, old store included, and no ship dates are requested.
    gateway->queue(procedure, {RecordingOrderGateway::failure("SP-500", "down")});
    const RukOrderModel before = value();
    EXPECT_FALSE(runTask(session.updateSelectedRUKStoreID(2)).has_value());
    EXPECT_EQ(value(), before);
    EXPECT_TRUE(gateway->callsTo(kShipDates).isEmpty());

    gateway->queue(procedure, {storeRows(kelloway)});
    // This goes through the same store procedure as updateSelectedRUKStoreID, as the last check on
    // the recorded request shows.
    const std::optional<RukOrderModel> chosen = runTask(session.updateSelectedStellmarkID(2));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->stellmarkStoreId, 2);
    EXPECT_EQ(chosen->shipMethodId, 0);
    EXPECT_EQ(chosen->customerInfo, kelloway.customerInfo);
    EXPECT_EQ(chosen->addressAndContactInfoList, kelloway.addressAndContactInfoList);
    EXPECT_EQ(chosen->contactPersonsList, kelloway.contactPersonsList);
    ASSERT_EQ(gateway->callsTo(kShipDates).size(), 1);
    // The refresh must already carry the new store 2; with the store set only afterwards, the
    // dates would be those of store 1.
    EXPECT_EQ(gateway->callsTo(kShipDates)[0].parameters().at("stellmarkstoreId"), 2);
    // back() is needed because the failed lookup above was recorded for the same procedure.
    EXPECT_EQ(gateway->callsTo(procedure).back().jsonText, R"({"ID":2})");
}

TEST_F(OrderSessionOperationsTest, ClientBecomesTheCustomerWithItsDefaults) {
    ClientModel client = ClientModel::empty().copyWith({.clientTypeId = 1, .companyName = "Bramble Deli"});
    client.id = 31;
    ClientAddressModel a = ClientAddressModel::empty(2).copyWith({.address1 = "1 Elm St", .city = "Northvale"});
    a.id = 11;
    // The default address is deliberately second in the list, so that picking the default and
    // picking the first give different results. The contacts are laid out the same way.
    ClientAddressModel b = ClientAddressModel::empty(1, true).copyWith({.address1 = "9 Oak Ave", .zipCode = "40100"});
    b.id = 12;
    ClientContactModel c1 = ClientContactModel::empty().copyWith({.firstName = "Cy", .mobileNumber = "555-0001"});
    ClientContactModel c2 = ClientContactModel::empty(true).copyWith(
        {.firstName = "Dee", .lastName = "Ray", .mobileNumber = "555-0002", .emailAddress = "dee@bramble.example"});
    client.addresses = {a, b};
    client.contacts = {c1, c2};

    struct Case {
        const char* name;
        std::optional<qint64> selectedAddressId;
        ClientAddressModel address;
    };
    RukOrderSession& session = sessionWith(value().copyWith({.customerTypeId = 2, .saveClientOnOrderCreate = true}));
    // Without an id the default address b is taken, and id 11 picks a. The unknown id 99 falls
    // back to the first address in the list, a, and not to the default.
    for (const Case& c : QList<Case>{{"default", std::nullopt, b}, {"chosen", 11, a}, {"unknown id", 99, a}}) {
        SCOPED_TRACE(c.name);
        session.applyClientToSession(client, c.selectedAddressId);
        const RukOrderModel order = value();
        EXPECT_EQ(order.customerInfo, (RukOrderCustomerInformation{1, "Bramble Deli", "", ""}));
        // The address row takes its phone and email from the default contact, Dee, whichever
        // address was chosen; the address itself supplies neither.
        EXPECT_EQ(order.addressAndContactInfoList,
                  (QList{RukOrderCustomerAddresscontactInformation{
                      c.address.addressLabelTypeId, c.address.address1, "", c.address.city, "", "",
                      c.address.zipCode, "555-0002", "dee@bramble.example"}}));
        EXPECT_EQ(order.contactPersonsList,
                  (QList{RukOrderContactPersonInformation{"Dee", "Ray", "555-0002", "dee@bramble.example"}}));
        EXPECT_EQ(order.selectedClientId, 31);
        // The session starts with this flag set. A client picked from the list exists already, so
        // the wish to save a new one is dropped.
        EXPECT_EQ(order.saveClientOnOrderCreate, false);
        EXPECT_EQ(entry(), RukOrderCache::entryText(order));
    }

    const RukOrderModel before = value();
    // A client without addresses and contacts replaces the customer and the client id, but the
    // lists from the client before stay in the order instead of being emptied.
    ClientModel bare = ClientModel::empty().copyWith({.firstName = "Ed", .lastName = "Bo"});
    bare.id = 32;
    session.applyClientToSession(bare);
    EXPECT_EQ(value().addressAndContactInfoList, before.addressAndContactInfoList);
    EXPECT_EQ(value().contactPersonsList, before.contactPersonsList);
    EXPECT_EQ(value().customerInfo, (RukOrderCustomerInformation{0, "", "Ed", "Bo"}));
    EXPECT_EQ(value().selectedClientId, 32);
    // No client applied in this test led to a ship date request; the calls were cleared when the
    // session was set up.
    EXPECT_TRUE(gateway->callsTo(kShipDates).isEmpty());
}

TEST_F(OrderSessionOperationsTest, CacheFollowsTheCachingSteps) {
    RukOrderSession& session = built();
    session.updateCustomerInfo(RukOrderCustomerInformation{0, "", "Dana", "Moss"});
    EXPECT_EQ(entry(), RukOrderCache::entryText(value()));

    // The two search changes are published without being written to the cache, so the entry lags
    // behind for a while. The next step that does cache writes the whole order and brings both
    // along.
    session.updateSearchKeyword("ham");
    session.updateSearchSelectedInventories({"2"});
    EXPECT_EQ(value().searchKey, "ham");
    EXPECT_EQ(cached()->searchKey, "");
    session.updateSaveClientOnOrderCreate(true);
    EXPECT_EQ(cached()->searchKey, "ham");
    EXPECT_EQ(cached()->selectedInventories, QStringList{"2"});
    EXPECT_EQ(entry(), RukOrderCache::entryText(value()));
}

TEST_F(OrderSessionOperationsTest, PartialSaveKeepsTheLinesLeftOrEndsTheEntry) {
    const QString save = RukStoresService::kNewOrderSaveProcedure;
    const RukOrderModel order = value().copyWith({.customerTypeId = 2,
                                                  .shipDate = july(16, 9),
                                                  .customerInfo = RukOrderCustomerInformation{0, "", "Dana", "Moss"},
                                                  .products = QList{line(1, 1, 1.0, "a"), line(2, 1, 1.0, "b"),
                                                                    line(3, 1, 1.0, "c")}});
    RukOrderSession& session = sessionWith(order);
    const RukOrderModel current = value();
    // These are the lines that stay in the cart after the save; line "a" is the one that goes.
    const QList<RUKStoreProductModel> keep{current.products[1], current.products[2]};

    const ApiResult refused = RecordingOrderGateway::failure("SP-409", "Duplicate order");
    gateway->queue(save, {refused});
    // A refusal is handed back as it came, and neither the published order nor the entry changes,
    // so the user can try again with the full cart.
    EXPECT_EQ(runTask(session.saveOrderPartial(current, keep)), refused);
    EXPECT_EQ(value(), current);
    EXPECT_EQ(entry(), RukOrderCache::entryText(current));
    // The request holds the whole order passed in, with the lines to keep still among its
    // products. The list of kept lines decides only what remains afterwards.
    EXPECT_EQ(gateway->callsTo(save)[0].jsonText, RukOrderCache::entryText(current));

    EXPECT_EQ(runTask(session.saveOrderPartial(current, keep)).bresp.status, 1);
    EXPECT_EQ(value(), current.copyWith({.products = keep}));
    EXPECT_EQ(entry(), RukOrderCache::entryText(value()));

    // With nothing left to keep, the cache entry is removed, yet the published order still shows
    // lines "b" and "c". The page therefore keeps its content until the session is built again.
    EXPECT_EQ(runTask(session.saveOrderPartial(value(), {})).bresp.status, 1);
    EXPECT_FALSE(cached().has_value());
    EXPECT_EQ(value(), current.copyWith({.products = keep}));
}

TEST_F(OrderSessionOperationsTest, OverlappingRefreshesLoseNoChange) {
    for (const bool laterFirst : {false, true}) {
        SCOPED_TRACE(laterFirst ? "later reply first" : "replies in order");
        // The cart is emptied on purpose: the second pass would otherwise start with the line
        // added in the first, and the new quantity would merge into it. Publishing also brings
        // back three allowed dates, so a count of two can come only from the later held reply.
        RukOrderSession& session = sessionWith(value().copyWith({.shipMethodId = 1, .products = QList<RUKStoreProductModel>{}}));
        gateway->hold(kShipDates, RecordingOrderGateway::rows(shipDays({15})));
        gateway->hold(kShipDates, RecordingOrderGateway::rows(shipDays({16, 17})));
        session.addProducttoCart(line(5, 3, 2.0));
        session.updateShipMethodId(2);
        ASSERT_EQ(gateway->heldCount(), 2);
        // Held replies are numbered by position and a released one leaves the list. Releasing 1
        // and then 0 delivers the later reply first; 0 twice delivers them in order.
        gateway->release(laterFirst ? 1 : 0);
        gateway->release(0);
        ASSERT_TRUE(waitUntil([&] { return value().cartAllowedShipDates.size() == 2; }));
        // Each refresh began from a different order. If a reply wrote back the order it started
        // with, either the added line or ship method 2 would be lost.
        EXPECT_EQ(value().products.size(), 1);
        EXPECT_EQ(value().shipMethodId, 2);
        EXPECT_EQ(entry(), RukOrderCache::entryText(value()));
    }
}

TEST_F(OrderSessionOperationsTest, AWholeSaveFinishesTheSession) {
    const QString save = RukStoresService::kNewOrderSaveProcedure;
    RukOrderSession& session = sessionWith(value().copyWith(
        {.orderTypeId = 2, .customerTypeId = 2, .shipMethodId = 3, .products = QList{line(1, 1, 2.0, "a")}}));
    // A refresh and a store lookup still on their way when the save succeeds.
    gateway->hold(kShipDates, RecordingOrderGateway::rows(shipDays({17})));
    gateway->hold(RukStoresService::kStoreByIdProcedure, storeRows(RukOrderModel::empty()));
    session.updateShipMethodId(4);
    auto lookup = session.updateSelectedRUKStoreID(2);
    ASSERT_EQ(gateway->heldCount(), 2);
    // Taken after the ship method change, so it has method 4, although the refresh which that
    // change started has not been answered.
    const RukOrderModel submitted = value();
    // An empty list of kept lines makes this a whole save, which ends the session for good and not
    // only its cache entry.
    ASSERT_EQ(runTask(session.saveOrderPartial(submitted, {})).bresp.status, 1);
    EXPECT_FALSE(cached().has_value());

    gateway->releaseAll();
    EXPECT_FALSE(runTask(std::move(lookup)).has_value());
    // Lets anything still queued by the released replies run first. Without it, a late write could
    // restore the entry after the checks below had passed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(cached().has_value());
    EXPECT_EQ(value(), submitted);

    // Nothing changes it any more, nor asks the back end.
    gateway->calls.clear();
    session.addProducttoCart(line(2, 1, 1.0));
    session.updateProductQuantity("a", 9.0);
    session.updateCustomerInfo(RukOrderCustomerInformation{0, "", "Dana", "Moss"});
    EXPECT_FALSE(session.updateShipDate("2025-07-16 00:00:00.000").has_value());
    EXPECT_FALSE(runTask(session.updateCustomerType(1)).has_value());
    EXPECT_EQ(value(), submitted);
    EXPECT_FALSE(cached().has_value());
    // The finished session must stop before its request, not merely ignore the reply.
    EXPECT_EQ(gateway->callsTo(kShipDates).size(), 0);

    // Built anew, it starts from an empty cart and caches again.
    EXPECT_TRUE(rebuilt().state().value().products.isEmpty());
    EXPECT_EQ(entry(), RukOrderCache::entryText(value()));
}

TEST_F(OrderSessionOperationsTest, OnlyTheLatestStoreChoiceCounts) {
    const QString procedure = RukStoresService::kStoreByIdProcedure;
    const RukOrderModel northvale = RukOrderModel::empty().copyWith(
        {.customerInfo = RukOrderCustomerInformation{1, "Northvale", "", ""},
         .addressAndContactInfoList = QList{RukOrderCustomerAddresscontactInformation{1, "1 Quay St", "", "Northvale"}}});
    RukOrderSession& session = sessionWith(value().copyWith({.customerTypeId = 1}));
    const RukOrderModel before = value();

    gateway->hold(procedure, storeRows(northvale));
    auto slow = session.updateSelectedRUKStoreID(1);
    // The task runs as far as its request as soon as it is called, so the lookup for store 1 is
    // under way before the second choice is made.
    ASSERT_EQ(gateway->heldCount(), 1);
    const std::optional<RukOrderModel> none = runTask(session.updateSelectedRUKStoreID(0));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->stellmarkStoreId, 0);

    gateway->release();
    // The reply for store 1 is a good one, but store 0 was chosen after it was requested. It has
    // to be dropped completely: no result, no store id, no customer data and no cache write.
    EXPECT_FALSE(runTask(std::move(slow)).has_value());
    EXPECT_EQ(value().stellmarkStoreId, 0);
    EXPECT_EQ(value().customerInfo, before.customerInfo);
    EXPECT_EQ(cached()->stellmarkStoreId, 0);
}

TEST_F(OrderSessionOperationsTest, APickedClientsIdGoesOnceTheCustomerIsNoLongerThatClient) {
    ClientModel client = ClientModel::empty().copyWith({.clientTypeId = 2, .firstName = "Ed", .lastName = "Bo"});
    client.id = 12;
    struct Case {
        const char* name;
        std::function<void(RukOrderSession&)> change;
        qint64 clientId;
    };
    // The first three changes clear the client id, even when the typed name equals the client's or
    // the customer type is set to the 2 it already has. Editing the address or the contact keeps
    // id 12, since the customer is still that client.
    const QList<Case> cases{
        {"customer typed in", [](RukOrderSession& s) { s.updateCustomerInfo({0, "", "Ed", "Bo"}); }, 0},
        {"client type changed", [](RukOrderSession& s) { s.updateOrderType(1); }, 0},
        {"customer type switched", [](RukOrderSession& s) { runTask(s.updateCustomerType(2)); }, 0},
        {"address edited", [](RukOrderSession& s) { s.updateAddressInfo({0, "2 Elm St", "", "Ashby"}); }, 12},
        {"contact edited", [](RukOrderSession& s) { s.updateContactInfo({"Ed", "Bo", "555", "ed@bo.test"}); }, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RukOrderSession& session = sessionWith(value().copyWith({.orderTypeId = 2, .customerTypeId = 2}));
        session.applyClientToSession(client);
        // Makes sure the id was there to lose; otherwise an expected 0 would prove nothing.
        ASSERT_EQ(value().selectedClientId, 12);
        c.change(session);
        EXPECT_EQ(value().selectedClientId, c.clientId);
        EXPECT_EQ(cached()->selectedClientId, c.clientId);
    }
}

TEST_F(OrderSessionOperationsTest, NothingHappensWithoutASession) {
    gateway->hold(kShipDates, RecordingOrderGateway::rows(shipDays({15})));
    // The watch is created directly because built() waits for a value, which cannot arrive while
    // the ship dates are held. TearDown releases the reply.
    watch = Watch<RukOrderSession>(container, rukOrderSessionProvider);
    ASSERT_TRUE(waitUntil([&] { return gateway->heldCount() == 1; }));
    RukOrderSession& session = *watch;
    EXPECT_FALSE(session.updateShipMethodId(2).has_value());
    session.addProducttoCart(line(5, 3, 1.0));
    session.updateCustomerInfo(RukOrderCustomerInformation{0, "", "Dana", "Moss"});
    EXPECT_FALSE(runTask(session.updateSelectedRUKStoreID(2)).has_value());
    EXPECT_FALSE(session.state().hasValue());
    EXPECT_FALSE(session.session().has_value());
    // The single call is the build's own ship date request. Calls made before the session has a
    // value return empty or do nothing, and the store lookup is not even sent.
    EXPECT_EQ(gateway->calls.size(), 1);
    EXPECT_FALSE(cached().has_value());
}

} // namespace
} // namespace qv::test
