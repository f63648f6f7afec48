#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace qv {

// Cuts the records of the hub protocol out of the incoming text: each record ends with the record
// separator and may arrive split over several frames, or several in one frame. A record that is not
// JSON, nests deeper than json::parse reads, or grows past the limit before its separator comes, is
// reported and skipped; the reader never keeps more than the limit buffered.
class HubFrameReader {
public:
    static constexpr qsizetype kDefaultMaxRecordBytes = 1024 * 1024;

    struct Output {
        QList<ordered_json> records;
        QStringList problems; // one line per skipped record, without its content
    };

    explicit HubFrameReader(qsizetype maxRecordBytes = kDefaultMaxRecordBytes)
        : maxRecordBytes_(maxRecordBytes) {}

    Output append(QByteArrayView bytes);
    void reset();
    qsizetype bufferedBytes() const { return buffer_.size(); }

private:
    void takeRecord(QByteArrayView record, Output& out);

    qsizetype maxRecordBytes_;
    QByteArray buffer_;
    bool skippingOversized_ = false;
};

} // namespace qv
