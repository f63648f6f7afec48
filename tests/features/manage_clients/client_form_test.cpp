/*
 * Exercises the client form's state holder directly, with no widgets. Each test calls the form's
 * add, update, remove, load or save methods and then reads the resulting client model back. The
 * rules checked are the limits of three addresses and two contacts, at most one default in a list,
 * and positions outside a list changing nothing. The save test puts a scripted gateway in the
 * process-wide gateway slot and empties the slot again before it ends.
 */
#include "features/manage_clients/data/manage_clients_service.h"
#include "features/manage_clients/providers/client_form.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Label ids in list order, so one comparison checks both which labels are used and where they
// stand.
QList<qint64> labels(const ClientModel& client) {
    QList<qint64> out;
    for (const ClientAddressModel& a : client.addresses) {
        out << a.addressLabelTypeId;
    }
    return out;
}
template <typename Entry> QList<bool> defaults(const QList<Entry>& list) {
    QList<bool> out;
    for (const Entry& e : list) {
        out << e.isDefault;
    }
    return out;
}

class ClientFormTest : public testing::Test {
protected:
    // Takes the first free label and asks to be the default each time. With no label free it does
    // nothing, so calling it past the limit is harmless.
    void addNextAddress() {
        const QList<AddressLabelType> free = form.availableAddressLabels();
        if (!free.isEmpty()) {
            form.addAddress(ClientAddressModel::empty(free.first().id(), true));
        }
    }
    const ClientModel& client() const { return form.state(); }

    ClientForm form{std::make_shared<ManageClientsService>()};
};

TEST_F(ClientFormTest, AddressesTakeFreeLabelsUpToThreeAndTheFirstIsDefault) {
    // Four rounds against three labels: the fourth finds none free.
    for (int i = 0; i < 4; ++i) {
        addNextAddress();
    }
    EXPECT_EQ(labels(client()), (QList<qint64>{1, 2, 3}));
    // All three asked to be the default; the first keeps it.
    EXPECT_EQ(defaults(client().addresses), (QList<bool>{true, false, false}));
    // Goes round the helper's own check, so here the form itself has to refuse a fourth address.
    form.addAddress(ClientAddressModel::empty(1));
    EXPECT_EQ(client().addresses.size(), 3);

    // Second relabelled shipping (allowed by an update), third removed: billing is free again.
    form.updateAddress(1, client().addresses[1].copyWith({.addressLabelTypeId = 1}));
    form.removeAddress(2);
    EXPECT_EQ(labels(client()), (QList<qint64>{1, 1}));
    // The labels in use are 1 and 1, which leaves 2 and 3 free.
    ASSERT_EQ(form.availableAddressLabels().size(), 2);
    addNextAddress();
    EXPECT_EQ(labels(client()), (QList<qint64>{1, 1, 2}));

    form.removeAddress(0); // the default goes: the next becomes it
    EXPECT_EQ(defaults(client().addresses), (QList<bool>{true, false}));
    form.removeAddress(1); // a non-default goes: the default stays
    EXPECT_EQ(defaults(client().addresses), QList<bool>{true});
}

TEST_F(ClientFormTest, ContactsAreAtMostTwoWithOneDefault) {
    for (int i = 0; i < 3; ++i) {
        form.addContact(ClientContactModel::empty(true));
    }
    EXPECT_EQ(defaults(client().contacts), (QList<bool>{true, false}));
    form.updateContact(1, client().contacts[1].copyWith({.isDefault = true}));
    EXPECT_EQ(defaults(client().contacts), (QList<bool>{false, true}));
    // Switching the default off does not pass it to the other contact: the list may stand without
    // one.
    form.updateContact(1, client().contacts[1].copyWith({.isDefault = false}));
    EXPECT_EQ(defaults(client().contacts), (QList<bool>{false, false}));
}

TEST_F(ClientFormTest, PositionsOutsideTheListsChangeNothing) {
    addNextAddress();
    form.addContact(ClientContactModel::empty());
    // A copy, since client() returns a reference to the live state and would compare equal to
    // itself.
    const ClientModel before = client();
    // Each list holds one entry, so 0 is the one valid position: -1 lies before it, 1 just past
    // the end and 5 well beyond.
    for (const qsizetype position : {qsizetype(-1), qsizetype(1), qsizetype(5)}) {
        SCOPED_TRACE(position);
        form.updateAddress(position, ClientAddressModel::empty(2, true));
        form.removeAddress(position);
        form.updateContact(position, ClientContactModel::empty(true));
        form.removeContact(position);
        EXPECT_EQ(client(), before);
    }
}

TEST_F(ClientFormTest, LoadGivesListsWithoutDefaultTheirFirst) {
    ClientModel loaded = ClientModel::empty().copyWith(
        {.id = 9,
         .addresses = QList{ClientAddressModel::empty(2), ClientAddressModel::empty(3)},
         .contacts = QList{ClientContactModel::empty(), ClientContactModel::empty(true)}});
    // No address is marked, so the first becomes the default; the second contact is marked already
    // and stays so.
    form.load(loaded);
    EXPECT_EQ(defaults(client().addresses), (QList<bool>{true, false}));
    EXPECT_EQ(defaults(client().contacts), (QList<bool>{false, true}));
    EXPECT_EQ(client().id, 9);
    form.load(ClientModel::empty());
    EXPECT_TRUE(client().addresses.isEmpty());
}

TEST_F(ClientFormTest, NamesChangeOneAtATimeAndTheKindClearsThemAll) {
    form.updateClientType(1);
    form.updateName({.companyName = "Kite Meats"});
    form.updateName({.firstName = "Pat"});
    EXPECT_EQ(client().companyName, "Kite Meats");
    EXPECT_EQ(client().firstName, "Pat");
    form.updateClientType(2);
    EXPECT_EQ(client().clientTypeId, 2);
    EXPECT_TRUE(client().companyName.isEmpty() && client().firstName.isEmpty() && client().lastName.isEmpty());
}

TEST_F(ClientFormTest, SaveSendsTheCurrentState) {
    auto gateway = std::make_shared<ScriptedGateway>();
    ApiGateway::setInstance(gateway);
    form.updateName({.firstName = "Ana", .lastName = "Cruz "});
    // Nothing was queued, so this success is the gateway's answer when it has no script.
    EXPECT_EQ(runTask(form.save()).bresp.status, 1);
    ASSERT_EQ(gateway->calls.size(), 1);
    // Compared with the state's own JSON, so the request must carry what the form holds.
    EXPECT_EQ(gateway->calls[0].jsonText, json::writeCompactText(client().toJson()));
    ApiGateway::setInstance(nullptr);
}

} // namespace
} // namespace qv::test
