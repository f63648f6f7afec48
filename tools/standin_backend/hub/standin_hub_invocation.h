#pragma once

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace qv::standin {

// One invocation a client made on a stand-in hub, as received.
struct StandinHubInvocation {
    QString hubPath;
    QString connectionId;
    QString target;
    ordered_json arguments = ordered_json::array();
    std::optional<QString> invocationId; // none: the client expects no completion
    qint64 receivedAtMs = 0;             // monotonic, for checking delays
};

} // namespace qv::standin
