#pragma once

#include "core/hub/hub_message.h"
#include "core/json/json.h"

#include <QByteArray>
#include <QString>

namespace qv::test {

// A presence-list invocation whose argument nests `depth` arrays deep, ended by the record separator.
inline QByteArray presenceListNested(qsizetype depth) {
    return "{\"type\":1,\"target\":\"onPresenceList\",\"arguments\":" + QByteArray(depth, '[') +
           QByteArray(depth, ']') + "}" + HubMessage::kRecordSeparator;
}

// The line the hub reader gives for a record the JSON reader refuses (the separator cut off), in the
// reader's own words.
inline QString skippedRecordLine(const QByteArray& record) {
    const QByteArray text = record.chopped(1);
    try {
        json::parse(text);
    } catch (const JsonReadError& e) {
        return QStringLiteral("hub record of %1 bytes skipped: %2")
            .arg(text.size())
            .arg(QString::fromUtf8(e.what()));
    }
    return QString();
}

} // namespace qv::test
