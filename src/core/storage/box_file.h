#pragma once

#include "core/storage/unique_fd.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace qv {

// The file of one box: a header, then an append-only log of frames, each
//   u32 payload length (little endian) | u32 CRC-32 of the payload | payload.
// A write appends one frame, so a change reaches the kernel before put() returns and a crash can at
// worst leave one incomplete frame at the end; loading drops such a tail (bad length or checksum) and
// truncates it away. Compaction rewrites the live frames into a new file and renames it over the
// old one (QSaveFile), so the file on disk is always either the old or the new one.
class BoxFile {
public:
    static constexpr qint64 kHeaderSize = 8;
    static constexpr qint64 kFrameOverhead = 8;

    explicit BoxFile(QString path)
        : path_(std::move(path)) {}

    // Reads every intact frame, oldest first, into `apply` (payload, frame size in bytes), then
    // opens the file for appending. Creates an empty box file when there is none.
    void load(const std::function<void(const QByteArray& payload, qint64 frameSize)>& apply);
    // Appends one frame; returns its size. Throws BoxIoError; a failed append leaves the file as it was
    // or, when even that fails, marks it damaged.
    qint64 append(const QByteArray& payload);
    // Replaces the file with one holding exactly these frames.
    void rewrite(const std::vector<QByteArray>& payloads);
    // Pushes appended frames to the storage device.
    void sync();
    void close() { fd_.reset(); }
    // Removes the file; a missing file is no error.
    static void remove(const QString& path);

    qint64 size() const { return size_; }
    // A failed append could not be undone: the file must be rewritten before the next append.
    bool damaged() const { return damaged_; }

private:
    void openForAppend();

    QString path_;
    UniqueFd fd_;
    qint64 size_ = 0;
    bool damaged_ = false;
};

} // namespace qv
