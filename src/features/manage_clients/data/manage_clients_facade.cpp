/*
 * Turns client actions into JSON requests for the service and its outcomes into ApiResult values.
 * Input is checked first, and a refused call never reaches the service. Building the JSON and
 * awaiting the reply share one try block, so a standard exception from either becomes
 * defaultError. An order's customer is first converted to a ClientModel and then takes the same
 * saveClient path, name checks included.
 */
#include "features/manage_clients/data/manage_clients_facade.h"

#include "core/json/json.h"
#include "features/manage_clients/model/address_label_type.h"

#include <exception>

namespace qv {

namespace {

ApiResult failed(const BaseResult& bresp) { return ApiResult::empty().copyWith({.bresp = bresp}); }

// Carries status 0 like defaultError; the code is what tells refused input from a failed call.
ApiResult invalid(const QString& message) {
    return failed(BaseResult{0, ManageClientsFacade::kValidationCode, message});
}

// Text made of spaces only counts as blank. The trimming is for the test alone, so a name is sent
// with its spaces.
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// Built outside the coroutines: g++ 12 cannot keep a braced JSON literal in a coroutine frame.
QString listRequest(int clientTypeId, int page, const QString& searchKey) {
    ordered_json request;
    // Keys keep the order of insertion. Type 1, page 2 and key "ab" give
    // {"searchKey":"ab","clientTypeId":1,"paging_page":2,"paging_limit":20}.
    request["searchKey"] = searchKey.toStdString();
    request["clientTypeId"] = clientTypeId;
    request["paging_page"] = page;
    request["paging_limit"] = ManageClientsFacade::kPageSize;
    return json::writeCompactText(request);
}

QString deleteRequest(qint64 id) { return json::writeCompactText({{"id", id}}); }

} // namespace

ManageClientsFacade::ManageClientsFacade(std::shared_ptr<IManageClientsService> service)
    : service_(std::move(service)) {}

// The object is built on the first call and lives until the program ends, so the reference stays
// valid in a resumed coroutine.
const BaseResult& ManageClientsFacade::defaultError() {
    static const BaseResult error{
        0, QStringLiteral("EX9999"),
        QStringLiteral("An error occurred while processing the request. Please try again later.")};
    return error;
}

QCoro::Task<ApiResult> ManageClientsFacade::getClientList(int clientTypeId, int page, QString searchKey) {
    // The copy lives in the coroutine frame and keeps the service alive while the call is
    // suspended, even if the facade is destroyed meanwhile. No member is touched after the await.
    const std::shared_ptr<IManageClientsService> service = service_;
    try {
        // The await must stay inside the try: returning the task unawaited would let its exception
        // pass the handler.
        co_return co_await service->clientListSelect(listRequest(clientTypeId, page, searchKey));
    } catch (const std::exception&) {
        co_return failed(defaultError());
    }
}

QCoro::Task<ApiResult> ManageClientsFacade::saveClient(ClientModel client) {
    if (client.clientTypeId == ClientType::company && blank(client.companyName)) {
        co_return invalid(QStringLiteral("Company name is required."));
    }
    // Either name missing is enough to refuse. A type id that is neither company nor personal
    // passes both checks and is sent.
    if (client.clientTypeId == ClientType::personal && (blank(client.firstName) || blank(client.lastName))) {
        co_return invalid(QStringLiteral("First and last name are required."));
    }
    const std::shared_ptr<IManageClientsService> service = service_;
    try {
        co_return co_await service->clientSave(json::writeCompactText(client.toJson()));
    } catch (const std::exception&) {
        co_return failed(defaultError());
    }
}

QCoro::Task<ApiResult> ManageClientsFacade::deleteClient(qint64 id) {
    // Id 0 marks a client not yet saved, so there is nothing to delete and no request is made.
    if (id <= 0) {
        co_return invalid(QStringLiteral("Invalid client ID."));
    }
    const std::shared_ptr<IManageClientsService> service = service_;
    try {
        co_return co_await service->clientDelete(deleteRequest(id));
    } catch (const std::exception&) {
        co_return failed(defaultError());
    }
}

std::optional<ClientModel> ManageClientsFacade::clientFromOrder(const RukOrderModel& order) {
    if (!order.customerInfo) {
        return std::nullopt;
    }
    const RukOrderCustomerInformation& customer = *order.customerInfo;
    ClientModel client;
    client.id = 0;
    // Only the value 1 makes a company; any other value gives a person.
    client.clientTypeId = customer.isCompany == 1 ? ClientType::company : ClientType::personal;
    client.companyName = customer.companyName;
    client.firstName = customer.firstName;
    client.lastName = customer.lastName;
    client.isActive = true;
    client.bresp = BaseResult{2, QString(), QString()};
    // Only the first address and the first contact person are carried over; further entries are
    // dropped, and an empty list leaves the client's list empty.
    if (!order.addressAndContactInfoList.isEmpty()) {
        // The order's own address type, mobile and e-mail stay with the order.
        const auto& from = order.addressAndContactInfoList.first();
        ClientAddressModel address = ClientAddressModel::empty(AddressLabelType::shipping, false);
        address.address1 = from.address1;
        address.address2 = from.address2;
        address.city = from.city;
        address.state = from.state;
        address.country = from.country;
        address.zipCode = from.zipCode;
        client.addresses = {address};
    }
    if (!order.contactPersonsList.isEmpty()) {
        const auto& from = order.contactPersonsList.first();
        // Unlike the address above, the contact does take its mobile number and e-mail along.
        ClientContactModel contact = ClientContactModel::empty(false);
        contact.firstName = from.firstName;
        contact.lastName = from.lastName;
        contact.mobileNumber = from.mobileNumber;
        contact.emailAddress = from.emailAddress;
        client.contacts = {contact};
    }
    return client;
}

QCoro::Task<ApiResult> ManageClientsFacade::saveClientFromOrder(RukOrderModel order) {
    // The order is taken by value, so it stays valid in the frame whatever the caller does with
    // its own.
    std::optional<ClientModel> client = clientFromOrder(order);
    if (!client) {
        co_return ApiResult::empty();
    }
    co_return co_await saveClient(std::move(*client));
}

} // namespace qv
