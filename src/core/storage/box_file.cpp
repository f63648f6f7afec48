/*
 * Keeps one box on disk as a checksummed log and holds the descriptor used to extend it. load()
 * walks the frames from the front, passes the intact ones to the callback and leaves the file open
 * for append(). rewrite() swaps in a whole new file and reopens it. size_ is the end of the last
 * complete frame, the point to which a failed append() is undone, so it moves only after a full
 * success. append() needs an earlier load() or rewrite().
 */
#include "core/storage/box_file.h"

#include "core/logging/app_logger.h"
#include "core/storage/box_error.h"
#include "core/storage/file_modes.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

// The size is passed because the header contains zero bytes; without it the array would end after
// the five letters.
const QByteArray kHeader("QVBOX\0\0\1", BoxFile::kHeaderSize);

// CRC-32 (IEEE), four bytes per step: box files reach tens of megabytes and are checked at every open.
quint32 crc32(const char* data, qsizetype size) {
    using Tables = std::array<std::array<quint32, 256>, 4>;
    // Built once, on first use. tables[0] advances the CRC by one byte; tables[k] does so for a
    // byte followed by k zero bytes, so four lookups can be combined by XOR.
    static const Tables tables = [] {
        Tables t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[0][i] = c;
        }
        for (quint32 i = 0; i < 256; ++i) {
            for (int k = 1; k < 4; ++k) {
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
            }
        }
        return t;
    }();
    const auto* p = reinterpret_cast<const quint8*>(data);
    quint32 crc = 0xFFFFFFFFu;
    for (; size >= 4; size -= 4, p += 4) {
        // The first of the four bytes has three more behind it and so goes through tables[3], the
        // last through tables[0].
        crc ^= quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
        crc = tables[3][crc & 0xFFu] ^ tables[2][(crc >> 8) & 0xFFu] ^ tables[1][(crc >> 16) & 0xFFu] ^
              tables[0][crc >> 24];
    }
    // Takes the zero to three bytes left over: 11 bytes make two steps of four above and three
    // here.
    for (; size > 0; --size, ++p) {
        crc = tables[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Lowest byte first, whatever the machine's own order: 300 (0x12C) becomes 2C 01 00 00.
void putU32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i) {
        out.append(static_cast<char>((v >> (8 * i)) & 0xFFu));
    }
}

quint32 getU32(const char* p) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) {
        // The cast matters where char is signed: a byte FF would otherwise widen to FFFFFFFF and
        // overwrite the higher bytes already in v.
        v = (v << 8) | static_cast<quint8>(p[i]);
    }
    return v;
}

QByteArray frame(const QByteArray& payload) {
    QByteArray out;
    out.reserve(BoxFile::kFrameOverhead + payload.size());
    putU32(out, static_cast<quint32>(payload.size()));
    putU32(out, crc32(payload.constData(), payload.size()));
    out.append(payload);
    return out;
}

std::string ioError(const char* what, const QString& path) {
    return std::string(what) + " " + path.toStdString() + ": " + std::strerror(errno);
}

// An empty file or a prefix of the header is a box file whose creation was cut short.
bool isCutShortHeader(const QByteArray& bytes) {
    // startsWith() accepts an empty array, which covers the empty file. A short file with other
    // content fails here, so load() refuses it instead of overwriting it.
    return bytes.size() < BoxFile::kHeaderSize && kHeader.startsWith(bytes);
}

} // namespace

void BoxFile::load(const std::function<void(const QByteArray& payload, qint64 frameSize)>& apply) {
    QFile file(path_);
    if (!file.exists()) {
        rewrite({});
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw BoxIoError("Cannot read the box file " + path_.toStdString() + ": " +
                         file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (isCutShortHeader(bytes)) {
        rewrite({});
        return;
    }
    if (!bytes.startsWith(kHeader)) {
        throw BoxError("The file " + path_.toStdString() + " is not a box file.");
    }
    // pos moves only past frames that were applied. In a 30-byte file whose first payload has 10
    // bytes, pos goes from 8 to 26; the 4 bytes left cannot hold a frame head, so the file is cut
    // to 26.
    qint64 pos = kHeaderSize;
    while (bytes.size() - pos >= kFrameOverhead) {
        const char* head = bytes.constData() + pos;
        const qint64 length = getU32(head);
        // Checked before the checksum, which would otherwise read past the end of the buffer.
        if (length > bytes.size() - pos - kFrameOverhead) {
            break;
        }
        const char* payload = head + kFrameOverhead;
        if (crc32(payload, length) != getU32(head + 4)) {
            break;
        }
        try {
            // The payload is a view into the local buffer, not a copy, so the callback must not
            // keep it beyond the call. An exception from it ends loading before the truncation
            // below, and the file stays unchanged.
            apply(QByteArray::fromRawData(payload, length), kFrameOverhead + length);
        } catch (const BoxError& e) {
            // The codec's and the adapters' messages name no file, and start-up shows this one.
            throw BoxReadError("The box file " + path_.toStdString() +
                               " holds a change it cannot read: " + e.what());
        }
        pos += kFrameOverhead + length;
    }
    openForAppend();
    if (pos < bytes.size()) {
        // A frame cut short by a crash: drop it so the next append follows the last intact frame.
        if (::ftruncate(fd_.get(), pos) != 0) {
            throw BoxIoError(ioError("Cannot repair the box file", path_));
        }
        AppLogger::warning(
            QStringLiteral("Box"),
            QStringLiteral("The box file ended in %1 bytes that do not read; they were dropped "
                           "and the changes before them kept.")
                .arg(bytes.size() - pos),
            path_);
    }
    size_ = pos;
}

void BoxFile::openForAppend() {
    const QByteArray path = QFile::encodeName(path_);
    // O_APPEND puts each write at the current end of the file, so no seek is needed after a
    // truncation.
    fd_.reset(::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (!fd_.valid()) {
        throw BoxIoError(ioError("Cannot open the box file", path_));
    }
}

qint64 BoxFile::append(const QByteArray& payload) {
    if (!fd_.valid()) {
        throw BoxError("The box file " + path_.toStdString() + " is closed.");
    }
    const QByteArray bytes = frame(payload);
    qint64 written = 0;
    // write() may take only part of the frame; the loop continues with the rest.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_.get(), bytes.constData() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The message is built first because ftruncate() can change errno.
            const std::string message = ioError("Cannot write the box file", path_);
            damaged_ = ::ftruncate(fd_.get(), size_) != 0;
            throw BoxIoError(message);
        }
        written += n;
    }
    size_ += bytes.size();
    return bytes.size();
}

void BoxFile::rewrite(const std::vector<QByteArray>& payloads) {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly)) {
        throw BoxIoError("Cannot write the box file " + path_.toStdString() + ": " +
                         file.errorString().toStdString());
    }
    // A size of -1 records a failed or short write; the remaining payloads are then skipped and
    // commit() is not reached.
    qint64 size = file.write(kHeader) == kHeaderSize ? kHeaderSize : -1;
    for (const QByteArray& payload : payloads) {
        if (size < 0) {
            break;
        }
        const QByteArray bytes = frame(payload);
        size = file.write(bytes) == bytes.size() ? size + bytes.size() : -1;
    }
    if (size < 0 || !file.commit()) {
        throw BoxIoError("Cannot write the box file " + path_.toStdString() + ": " +
                         file.errorString().toStdString());
    }
    // The old descriptor still refers to the replaced file, so appends through it would be lost. A
    // throw before this point leaves the descriptor, size_ and damaged_ as they were.
    openForAppend();
    size_ = size;
    damaged_ = false;
}

void BoxFile::sync() {
    // A closed file is silently skipped, unlike in append().
    if (fd_.valid() && ::fdatasync(fd_.get()) != 0) {
        throw BoxIoError(ioError("Cannot sync the box file", path_));
    }
}

void BoxFile::remove(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.remove()) {
        throw BoxIoError("Cannot delete the box file " + path.toStdString() + ": " +
                         file.errorString().toStdString());
    }
}

} // namespace qv
