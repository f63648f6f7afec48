/*
 * Scans incoming bytes for the record separator and parses what stands before it, keeping its
 * place between calls. An unfinished record waits in buffer_; once it outgrows the limit,
 * skippingOversized_ drops bytes up to the next separator. reset() clears both, so half a record
 * from one stream cannot run into the next.
 */
#include "core/hub/hub_frame_reader.h"

#include "core/hub/hub_message.h"

namespace qv {

HubFrameReader::Output HubFrameReader::append(QByteArrayView bytes) {
    Output out;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf(HubMessage::kRecordSeparator);
        if (end < 0) {
            // The problem was reported when skipping began, so the rest of that record goes
            // silently.
            if (skippingOversized_) {
                return out;
            }
            if (buffer_.size() + bytes.size() > maxRecordBytes_) {
                out.problems.append(
                    QStringLiteral("hub record larger than %1 bytes skipped").arg(maxRecordBytes_));
                buffer_.clear();
                skippingOversized_ = true;
                return out;
            }
            buffer_.append(bytes);
            return out;
        }
        const QByteArrayView tail = bytes.first(end);
        bytes = bytes.sliced(end + 1);
        if (skippingOversized_) {
            skippingOversized_ = false;
            continue;
        }
        // With a limit of 10, 6 buffered bytes and a tail of 5 make 11 and are dropped. The
        // separator is already consumed here, so skippingOversized_ stays false and the next
        // record is read normally.
        if (buffer_.size() + tail.size() > maxRecordBytes_) {
            out.problems.append(
                QStringLiteral("hub record larger than %1 bytes skipped").arg(maxRecordBytes_));
            buffer_.clear();
            continue;
        }
        // A record that lies whole in the input is parsed in place, without a copy into buffer_.
        if (buffer_.isEmpty()) {
            takeRecord(tail, out);
        } else {
            buffer_.append(tail);
            const QByteArray record = std::exchange(buffer_, QByteArray());
            takeRecord(record, out);
        }
    }
    return out;
}

void HubFrameReader::reset() {
    buffer_.clear();
    skippingOversized_ = false;
}

// Through the one reader and its nesting limit: a record nested deeper would take the stack down
// wherever it is later built, copied or compared.
void HubFrameReader::takeRecord(QByteArrayView record, Output& out) {
    try {
        out.records.append(json::parse(std::string_view(record.data(), std::size_t(record.size()))));
    } catch (const JsonReadError& e) {
        // The reader's message names the place or the nesting, never the content.
        out.problems.append(QStringLiteral("hub record of %1 bytes skipped: %2")
                                .arg(record.size())
                                .arg(QString::fromUtf8(e.what())));
    }
}

} // namespace qv
