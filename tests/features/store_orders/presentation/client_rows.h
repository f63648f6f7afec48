/*
 * Makes sample clients and turns them into the JSON text that a client list reply carries.
 */
#pragma once

#include "core/json/json.h"
#include "features/manage_clients/model/client_model.h"

#include <QList>
#include <QString>

namespace qv::test {

// A client of the type with `addresses` addresses (ids id*10+1, ...) and one contact.
inline ClientModel pickerClient(qint64 id, qint64 type, const QString& name, int addresses) {
    ClientModel client = ClientModel::empty().copyWith({.id = id, .clientTypeId = type});
    if (type == 1) {
        client.companyName = name;
    } else {
        // Splits at the first space: "Dana Cruz" becomes "Dana" and "Cruz", and "Ana May Lee"
        // would become "Ana" and "May Lee". A name without a space leaves the last name empty.
        client.firstName = name.section(QLatin1Char(' '), 0, 0);
        client.lastName = name.section(QLatin1Char(' '), 1);
    }
    for (int i = 1; i <= addresses; ++i) {
        // The second address has type 2 and the others type 1, and only the first is created with
        // the flag set. Client 2 gets the ids 21 and 22.
        client.addresses << ClientAddressModel::empty(i == 2 ? 2 : 1, i == 1)
                                .copyWith({.id = id * 10 + i,
                                           .address1 = QStringLiteral("%1 Main St").arg(i),
                                           .city = QStringLiteral("Northvale")});
    }
    client.contacts << ClientContactModel::empty(true).copyWith({.firstName = QStringLiteral("Ana"),
                                                                 .lastName = QStringLiteral("Lee"),
                                                                 .mobileNumber = QStringLiteral("555")});
    return client;
}

// Keeps the clients in the order given; an empty list gives "[]".
inline QString rowsOf(const QList<ClientModel>& clients) {
    ordered_json rows = ordered_json::array();
    for (const ClientModel& client : clients) {
        rows.push_back(client.toJson());
    }
    return json::writeCompactText(rows);
}

} // namespace qv::test
