/*
 * Runs the clients facade over a real service and checks both ends: the JSON text that reaches the
 * gateway and the result the caller gets back. The fixture installs a scripted gateway as the
 * shared ApiGateway instance, and that is how the service's calls end up in its record. Answers
 * are queued per procedure before the call that needs them, and a save with nothing queued
 * succeeds. Refused input must stop before the gateway, so those tests also check that no call was
 * recorded.
 */
#include "features/manage_clients/data/manage_clients_facade.h"
#include "features/manage_clients/data/manage_clients_service.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv::test {
namespace {

const QString kListProcedure = ManageClientsService::kListProcedure;
const QString kSave = ManageClientsService::kSaveProcedure;
const QString kDeleteProcedure = ManageClientsService::kDeleteProcedure;
const QString kExceptionMessage =
    QStringLiteral("An error occurred while processing the request. Please try again later.");

// Starts from the empty model, so the id stays 0 and the client is active; only the four fields
// that the save check and its cases care about vary.
ClientModel client(qint64 type, const QString& company, const QString& first, const QString& last) {
    return ClientModel::empty().copyWith(
        {.clientTypeId = type, .companyName = company, .firstName = first, .lastName = last});
}

class ManageClientsFacadeTest : public testing::Test {
protected:
    // The service is built without a gateway argument, so the shared instance has to be in place
    // before a test runs its first task.
    void SetUp() override { ApiGateway::setInstance(gateway); }
    void TearDown() override {
        gateway->release();
        ApiGateway::setInstance(nullptr);
    }

    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
    ManageClientsFacade facade{std::make_shared<ManageClientsService>()};
};

// The whole text is compared, so a reordered key fails as surely as a wrong value. The page size
// of 20 is not passed in, and an empty search or type 0 is still sent instead of being left out.
TEST_F(ManageClientsFacadeTest, ListRequestKeepsItsKeysInOrder) {
    runTask(facade.getClientList(1, 3, "acme"));
    runTask(facade.getClientList(0, 1, ""));
    ASSERT_EQ(gateway->calls.size(), 2);
    EXPECT_EQ(gateway->calls[0].procedure, kListProcedure);
    EXPECT_EQ(gateway->calls[0].jsonText, R"({"searchKey":"acme","clientTypeId":1,"paging_page":3,"paging_limit":20})");
    EXPECT_EQ(gateway->calls[1].jsonText, R"({"searchKey":"","clientTypeId":0,"paging_page":1,"paging_limit":20})");
}

// Type 1 needs a company name and type 2 needs both person names, with blanks counting as missing;
// other types are posted without a name check.
TEST_F(ManageClientsFacadeTest, SaveChecksOnlyTheNamesOfCompaniesAndPersons) {
    struct Case {
        const char* name;
        ClientModel client;
        QString refusal; // empty: posted
    };
    const QList<Case> cases{
        {"person with blank last name", client(2, "", "Ana", "  "), "First and last name are required."},
        {"person with blank first name", client(2, "Acme", "", "Cruz"), "First and last name are required."},
        {"company of blanks", client(1, "   ", "Ana", "Cruz"), "Company name is required."},
        {"company without person names", client(1, "Acme", "", ""), {}},
        {"person without company name", client(2, "", "Ana", "Cruz"), {}},
        {"kind 3 without names", client(3, "", "", ""), {}},
        {"kind 0 without names", client(0, "", "", ""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One gateway serves all rows. Without this, the second posted row would find two saves
        // where exactly one is expected.
        gateway->calls.clear();
        const ApiResult result = runTask(facade.saveClient(c.client));
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(result.bresp.status, 1);
            ASSERT_EQ(gateway->procedures(), QStringList{kSave});
            // The client is posted as its own JSON, empty names included.
            EXPECT_EQ(gateway->calls[0].jsonText, json::writeCompactText(c.client.toJson()));
        } else {
            EXPECT_EQ(result.bresp, (BaseResult{0, "VAL-001", c.refusal}));
            EXPECT_EQ(result.apiResponse, "{}");
            EXPECT_TRUE(gateway->calls.isEmpty());
        }
    }
}

TEST_F(ManageClientsFacadeTest, DeleteRefusesIdsBelowOne) {
    for (const qint64 id : {0, -4}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(runTask(facade.deleteClient(id)).bresp, (BaseResult{0, "VAL-001", "Invalid client ID."}));
    }
    EXPECT_TRUE(gateway->calls.isEmpty());
    // Id 7 passes the check, so the queued failure comes back as SP-001 with the procedure's own
    // message, unlike the VAL-001 of a local refusal.
    gateway->queue(kDeleteProcedure, {ScriptedGateway::failure("In use")});
    EXPECT_EQ(runTask(facade.deleteClient(7)).bresp, (BaseResult{0, "SP-001", "In use"}));
    ASSERT_EQ(gateway->calls.size(), 1);
    EXPECT_EQ(gateway->calls[0].jsonText, R"({"id":7})");
}

TEST_F(ManageClientsFacadeTest, AGatewayThatThrowsBecomesTheDefaultError) {
    struct Case {
        QString procedure;
        // Holds a call instead of a started task, so the exception can be queued first. The
        // arguments below all pass the local checks, otherwise the gateway would never be reached.
        std::function<QCoro::Task<ApiResult>()> call;
    };
    const QList<Case> cases{
        {kListProcedure, [&] { return facade.getClientList(0, 1, ""); }},
        {kSave, [&] { return facade.saveClient(client(2, "", "Ana", "Cruz")); }},
        {kDeleteProcedure, [&] { return facade.deleteClient(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure.toStdString());
        gateway->queue(c.procedure, {.throws = "socket gone"});
        const ApiResult result = runTask(c.call());
        // The thrown text "socket gone" must not reach the caller; the fixed message takes its
        // place.
        EXPECT_EQ(result.bresp, (BaseResult{0, "EX9999", kExceptionMessage}));
        EXPECT_EQ(result.apiResponse, "{}");
    }
}

TEST_F(ManageClientsFacadeTest, OrderWithoutCustomerIsAnEmptySuccess) {
    const ApiResult result = runTask(facade.saveClientFromOrder(RukOrderModel{}));
    EXPECT_EQ(result, ApiResult::empty());
    EXPECT_TRUE(gateway->calls.isEmpty());
}

TEST_F(ManageClientsFacadeTest, OrderCustomerBecomesANewClient) {
    RukOrderModel order;
    // The customer is unset in a new order, as the test above relies on, so it must be assigned
    // before its fields are written.
    order.customerInfo = RukOrderCustomerInformation{};
    order.customerInfo->isCompany = 1;
    order.customerInfo->companyName = "Kite Meats";
    RukOrderCustomerAddresscontactInformation address;
    address.addressTypeID = 2;
    address.address1 = "1 Dock Rd";
    address.address2 = "Bay 4";
    address.city = "Portland";
    address.state = "OR";
    address.country = "USA";
    address.zipCode = "97201";
    address.mobileNumber = "555-0100";
    address.emailAddress = "orders@kite.example";
    // The same address goes in twice, yet one is expected in the saved client.
    order.addressAndContactInfoList = {address, address};
    RukOrderContactPersonInformation person;
    person.firstName = "Pat";
    person.lastName = "Kim";
    person.mobileNumber = "555-0101";
    person.emailAddress = "pat@kite.example";
    order.contactPersonsList = {person};

    ASSERT_EQ(runTask(facade.saveClientFromOrder(order)).bresp.status, 1);
    ASSERT_EQ(gateway->procedures(), QStringList{kSave});
    const ClientModel sent = ClientModel::fromJson(json::parse(gateway->calls[0].jsonText));
    EXPECT_EQ(sent.id, 0);
    EXPECT_EQ(sent.clientTypeId, 1);
    EXPECT_EQ(sent.companyName, "Kite Meats");
    EXPECT_TRUE(sent.isActive);
    // The third value is the address label: the order's address type 2 arrives as label 1. The
    // phone and email of the order's address have no field here and are dropped.
    const ClientAddressModel expectedAddress{0, 0, 1, "1 Dock Rd", "Bay 4", "Portland", "OR", "USA", "97201", false};
    EXPECT_EQ(sent.addresses, QList{expectedAddress});
    EXPECT_EQ(sent.contacts, QList{(ClientContactModel{0, 0, "Pat", "Kim", "555-0101", "pat@kite.example", false})});

    // A company customer without a name meets the save's own check.
    order.customerInfo->companyName = " ";
    order.contactPersonsList.clear();
    EXPECT_EQ(runTask(facade.saveClientFromOrder(order)).bresp.message, "Company name is required.");
    // Still the one call from the first save, so the refused order posted nothing.
    EXPECT_EQ(gateway->calls.size(), 1);
}

} // namespace
} // namespace qv::test
