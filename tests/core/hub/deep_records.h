#pragma once

#include "core/hub/hub_message.h"

#include <QByteArray>

namespace qv::test {

// A presence-list invocation whose argument nests `depth` arrays deep, ended by the record separator.
inline QByteArray presenceListNested(qsizetype depth) {
    return "{\"type\":1,\"target\":\"onPresenceList\",\"arguments\":" + QByteArray(depth, '[') +
           QByteArray(depth, ']') + "}" + HubMessage::kRecordSeparator;
}

} // namespace qv::test
