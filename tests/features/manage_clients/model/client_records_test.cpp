/*
 * Pins how client, address and contact records are read from JSON, shown as text and written back.
 * Reading is lenient about missing or null keys and about lists that arrive as text, but strict
 * about wrongly typed names and ids. The expected models are built from empty() with copyWith, so
 * each case states only what differs from the defaults. The last tests fix the key order of the
 * output and check that a written client reads back equal.
 */
#include "core/models/read_case.h"
#include "features/manage_clients/model/address_label_type.h"
#include "features/manage_clients/model/client_model.h"
#include "features/manage_clients/model/client_type.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

namespace {

// A row as the back end reads it when a key is missing: inactive, unlike ClientModel::empty().
ClientModel absentRow() {
    // The other defaults stay, such as type 2 and empty lists, so a case below names just the
    // fields its JSON sets.
    return ClientModel::empty().copyWith({.isActive = false});
}

// Matches the address spelled out in the JSON of the reading cases, id 4 at "1 Main St"; its label
// and flags stay at their defaults.
ClientAddressModel oneAddress() {
    return ClientAddressModel::empty().copyWith({.id = 4, .address1 = QStringLiteral("1 Main St")});
}

} // namespace

// Fractions are cut toward zero, so 12.9 reads as 12 and -12.9 as -12. The active flag is set by
// true or the number 1, while the strings "1" and "true" read as inactive without an error. A null
// counts as a missing key.
TEST(ClientModel, ReadingRules) {
    // Expected from two spellings of the same list: a JSON array, and a string that holds the
    // array as text.
    const QList<ClientAddressModel> one{oneAddress()};
    // A list given as text that is empty, unparsable or not an array reads as an empty list, and
    // so does a plain object. Once there is an array, its items are read strictly: a 7 in place of
    // an address, or a number as the city, fails the whole client. A numeric company name, a
    // quoted id and a top-level array fail too.
    qv::test::expectReads<ClientModel>(
        {
            {j("{}"), absentRow()},
            {j(R"({"id":null,"clientTypeId":null,"companyName":null,"isActive":null,"addresses":null,"bresp":null})"),
             absentRow()},
            {j(R"({"id":12.9})"), absentRow().copyWith({.id = 12})},
            {j(R"({"id":-12.9,"clientTypeId":1.0})"), absentRow().copyWith({.id = -12, .clientTypeId = 1})},
            {j(R"({"isActive":1})"), absentRow().copyWith({.isActive = true})},
            {j(R"({"isActive":true})"), absentRow().copyWith({.isActive = true})},
            {j(R"({"isActive":"1"})"), absentRow()},
            {j(R"({"isActive":0})"), absentRow()},
            {j(R"({"isActive":"true"})"), absentRow()},
            {j(R"({"addresses":[{"id":4,"address1":"1 Main St"}]})"),
             absentRow().copyWith({.addresses = one})},
            {j(R"({"addresses":"[{\"id\":4,\"address1\":\"1 Main St\"}]"})"),
             absentRow().copyWith({.addresses = one})},
            {j(R"({"addresses":""})"), absentRow()},
            {j(R"({"addresses":"null"})"), absentRow()},
            {j(R"({"addresses":"not json"})"), absentRow()},
            {j(R"({"addresses":"{\"id\":4}"})"), absentRow()},
            {j(R"({"addresses":"7"})"), absentRow()},
            {j(R"({"addresses":{"id":4}})"), absentRow()},
            {j(R"({"contacts":"[{\"firstName\":\"Bo\",\"isDefault\":1}]"})"),
             absentRow().copyWith(
                 {.contacts = QList<ClientContactModel>{ClientContactModel::empty(true).copyWith(
                      {.firstName = QStringLiteral("Bo")})}})},
            {j(R"({"bresp":{"Status":1,"Code":"","Message":"ok"}})"),
             absentRow().copyWith({.bresp = BaseResult{1, "", "ok"}})},
            fails<ClientModel>(j(R"({"companyName":5})"), "companyName"),
            fails<ClientModel>(j(R"({"id":"12"})"), "id"),
            fails<ClientModel>(j(R"({"addresses":[7]})"), "ClientAddressModel"),
            fails<ClientModel>(j(R"({"addresses":"[{\"city\":3}]"})"), "city"),
            fails<ClientModel>(j(R"({"contacts":[{"emailAddress":false}]})"), "emailAddress"),
            fails<ClientModel>(j("[]"), "ClientModel"),
        },
        ClientModel::fromJson);
}

// A missing label id reads as 1, the shipping label, and 3.7 is cut to 3. An unknown label id such
// as 9 is kept in the model and only shown as "Others".
TEST(ClientAddressModel, ReadingDefaultsAndLabel) {
    const auto address = ClientAddressModel::fromJson(j(R"({"id":3.7,"isDefault":1})"));
    EXPECT_EQ(address, ClientAddressModel::empty(1, true).copyWith({.id = 3}));
    EXPECT_EQ(address.addressLabel(), "Shipping Address");
    EXPECT_EQ(address.copyWith({.addressLabelTypeId = 2}).addressLabel(), "Billing Address");
    EXPECT_EQ(address.copyWith({.addressLabelTypeId = 9}).addressLabel(), "Others");
    EXPECT_EQ(ClientAddressModel::empty(3).addressLabelTypeId, 3);
}

// Unknown ids never fail: client types fall back to personal and address labels to others. Id 0,
// which an unset field may carry, takes the same path.
TEST(ClientEnumerations, FromIdFallsBack) {
    EXPECT_EQ(ClientType::fromId(1), ClientType::company);
    EXPECT_EQ(ClientType::fromId(2), ClientType::personal);
    EXPECT_EQ(ClientType::fromId(0), ClientType::personal);
    EXPECT_EQ(ClientType::fromId(3), ClientType::personal);
    EXPECT_EQ(ClientType(ClientType::company).label(), "Company");
    EXPECT_EQ(ClientType(ClientType::personal).label(), "Personal");
    EXPECT_EQ(AddressLabelType::fromId(2), AddressLabelType::billing);
    EXPECT_EQ(AddressLabelType::fromId(0), AddressLabelType::others);
    EXPECT_EQ(AddressLabelType::fromId(9), AddressLabelType::others);
    QStringList labels;
    // The order of values() is checked along with the labels, so reordering the entries fails
    // here.
    for (const auto type : AddressLabelType::values()) {
        labels.append(type.label());
    }
    EXPECT_EQ(labels, (QStringList{"Shipping Address", "Billing Address", "Others"}));
}

// A company shows its company name exactly as stored, outer spaces included, and shows nothing
// when that is empty, even if person names exist. Every other type, 0 included, joins first and
// last name and ignores the company. An empty part leaves no stray space, so "Ana" with no last
// name stays "Ana".
TEST(ClientModel, DisplayName) {
    const struct {
        qint64 type;
        const char* company;
        const char* first;
        const char* last;
        const char* shown;
    } cases[] = {
        {1, " Acme Meats ", "Ana", "Lee", " Acme Meats "},
        {2, "Acme", "Ana", "Lee", "Ana Lee"},
        {2, "", "Ana", "", "Ana"},
        {2, "", "", "Lee", "Lee"},
        {2, "", "", "", ""},
        {0, "Acme", "Ana", "Lee", "Ana Lee"},
        {1, "", "Ana", "Lee", ""},
    };
    for (const auto& c : cases) {
        const auto client = ClientModel::empty().copyWith(
            {.clientTypeId = c.type, .companyName = c.company, .firstName = c.first, .lastName = c.last});
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(client.displayName(), c.shown);
    }
    // The empty client has type id 2, so it counts as a person.
    EXPECT_EQ(ClientModel::empty().clientType(), ClientType::personal);
}

// Parts are joined with a comma and a space, and empty ones are skipped together with their
// separator.
TEST(ClientAddressModel, FullAddress) {
    const auto full = ClientAddressModel::empty().copyWith({.address1 = QStringLiteral("1 Main St"),
                                                            .address2 = QStringLiteral("Unit 2"),
                                                            .city = QStringLiteral("Reno"),
                                                            .state = QStringLiteral("NV"),
                                                            .country = QStringLiteral("USA"),
                                                            .zipCode = QStringLiteral("89501")});
    EXPECT_EQ(full.fullAddress(), "1 Main St, Unit 2, Reno, NV, USA, 89501");
    EXPECT_EQ(full.copyWith({.address2 = QString(), .zipCode = QString()}).fullAddress(),
              "1 Main St, Reno, NV, USA");
    // Only a truly empty part is skipped. A single blank is kept, which gives two spaces between
    // the commas.
    EXPECT_EQ(full.copyWith({.address2 = QStringLiteral(" ")}).fullAddress(),
              "1 Main St,  , Reno, NV, USA, 89501");
    EXPECT_EQ(ClientAddressModel::empty().fullAddress(), "");
}

// The text is compared whole, so both the key order and the written defaults are fixed: type 2,
// active, empty lists and a response status of 2. The two raw strings join into one text.
TEST(ClientModel, WritesEmptyInKeyOrder) {
    EXPECT_EQ(json::writeCompact(ClientModel::empty().toJson()),
              R"({"id":0,"clientTypeId":2,"companyName":"","firstName":"","lastName":"","isActive":true,)"
              R"("addresses":[],"contacts":[],"bresp":{"Status":2,"Code":"","Message":""}})");
    // Lists are compared in order, so an added, dropped or moved key fails.
    EXPECT_EQ(keysOf(oneAddress().toJson()),
              (std::vector<std::string>{"id", "clientId", "addressLabelTypeId", "address1", "address2",
                                        "city", "state", "country", "zipCode", "isDefault"}));
    EXPECT_EQ(keysOf(ClientContactModel::empty().toJson()),
              (std::vector<std::string>{"id", "clientId", "firstName", "lastName", "mobileNumber",
                                        "emailAddress", "isDefault"}));
}

TEST(ClientModel, RoundTripIsEqual) {
    // Sets values at each level, with two addresses, a contact and a response, so that a nested
    // field lost in writing or reading makes the models differ.
    const auto client = ClientModel::empty().copyWith(
        {.id = 12,
         .clientTypeId = 1,
         .companyName = QStringLiteral("Acme Meats"),
         .isActive = true,
         .addresses = QList<ClientAddressModel>{oneAddress().copyWith({.clientId = 12, .isDefault = true}),
                                                ClientAddressModel::empty(2).copyWith(
                                                    {.city = QStringLiteral("Reno")})},
         .contacts = QList<ClientContactModel>{ClientContactModel::empty(true).copyWith(
             {.id = 9, .clientId = 12, .emailAddress = QStringLiteral("a@b.c")})},
         .bresp = BaseResult{1, "OK", ""}});
    // Goes through text, so writing and parsing are covered as well as the mapping; the next check
    // maps the JSON value directly. There the empty client stays active because its flag is
    // written out, whereas "{}" would read as inactive.
    EXPECT_EQ(ClientModel::fromJson(json::parse(json::writeCompact(client.toJson()))), client);
    EXPECT_EQ(ClientModel::fromJson(ClientModel::empty().toJson()), ClientModel::empty());

    const auto list =
        ClientModel::fromJsonList(ordered_json::array({client.toJson(), ClientModel::empty().toJson()}));
    // Stops the test here if the count is wrong, since the next line indexes into the list.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], client);
}
