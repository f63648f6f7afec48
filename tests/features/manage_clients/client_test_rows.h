#pragma once

#include "core/json/json.h"
#include "features/manage_clients/model/client_model.h"

#include <QString>

namespace qv::test {

// The JSON text of `count` person rows named "<prefix> <n>", ids from `firstId`.
inline QString clientRows(const QString& prefix, int count, qint64 firstId = 1) {
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        ClientModel client;
        client.id = firstId + i;
        client.firstName = prefix;
        client.lastName = QString::number(firstId + i);
        rows.push_back(client.toJson());
    }
    return json::writeCompactText(rows);
}

} // namespace qv::test
