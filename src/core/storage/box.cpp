/*
 * Keeps the entries of a box in a map and records each change as a CBOR frame appended to the box
 * file. Loading replays the frames in file order, so a later frame for a key replaces or removes
 * what an earlier one set. A change writes its frame before it touches the map, so a write that
 * throws leaves the entries as they were. Frames that no longer hold a current entry stay in the
 * file as dead bytes until a compaction rewrites it from the map.
 */
#include "core/storage/box.h"

#include "core/storage/box_codec.h"
#include "core/storage/box_store.h"

#include <QCborArray>
#include <algorithm>
#include <limits>

namespace qv {

namespace {

// Dead frames (overwritten or deleted entries) are compacted away once they outweigh the live ones,
// so each frame is rewritten a bounded number of times on average; small boxes wait for this much.
constexpr qint64 kMinDeadBytesBeforeCompaction = 1024 * 1024;

} // namespace

// Only stores its parts; entries_ stays empty until load has replayed the file.
Box::Box(BoxStore& store, const BoxAdapterRegistry& registry, QString name, QString filePath, BoxLock lock)
    : store_(store)
    , registry_(registry)
    , name_(std::move(name))
    , file_(std::move(filePath))
    , lock_(std::move(lock)) {}

void Box::load() {
    file_.load([this](const QByteArray& payload, qint64 frameSize) { applyFrame(payload, frameSize); });
    compactIfWorthIt();
}

void Box::closeFile() {
    // The file is closed while the lock is still held, so the next holder of the lock does not
    // meet a file this box is still using.
    file_.close();
    lock_.release();
    entries_.clear();
    liveBytes_ = 0;
    open_ = false;
}

// closeFile empties entries_, so without this check a read from a closed box would look like an
// absent key and quietly give the fallback.
void Box::requireOpen() const {
    if (!open_) {
        throw BoxError("The box \"" + name_.toStdString() + "\" has already been closed.");
    }
}

// The pointer leads into entries_ and holds only until that key is next set or erased, or the box
// is cleared or closed.
const BoxValue* Box::find(const BoxKey& key) const {
    requireOpen();
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.value;
}

void Box::rethrowWithKey(const BoxKey& key, const std::exception& error) const {
    throw BoxTypeError("Box \"" + name_.toStdString() + "\", key \"" + key.toDisplayText().toStdString() +
                       "\": " + error.what());
}

BoxValue Box::get(const BoxKey& key, BoxValue fallback) const {
    const BoxValue* value = find(key);
    return value == nullptr ? std::move(fallback) : *value;
}

QString Box::getText(const BoxKey& key, const QString& fallback) const {
    const BoxValue* value = find(key);
    return value == nullptr ? fallback : typed(key, [value] { return value->toText(); });
}

qint64 Box::getInt(const BoxKey& key, qint64 fallback) const {
    const BoxValue* value = find(key);
    return value == nullptr ? fallback : typed(key, [value] { return value->toInt(); });
}

bool Box::getBool(const BoxKey& key, bool fallback) const {
    const BoxValue* value = find(key);
    return value == nullptr ? fallback : typed(key, [value] { return value->toBool(); });
}

double Box::getDouble(const BoxKey& key, double fallback) const {
    const BoxValue* value = find(key);
    return value == nullptr ? fallback : typed(key, [value] { return value->toDouble(); });
}

void Box::put(const BoxKey& key, const BoxValue& value) {
    requireOpen();
    const qint64 frameSize = appendFrame(putPayload(key, value));
    setEntry(key, value, frameSize);
    compactIfWorthIt();
}

qint64 Box::add(const BoxValue& value) {
    requireOpen();
    qint64 key = 0;
    // Int keys sort before every text key, and "" is the smallest text.
    const auto firstText = entries_.lower_bound(BoxKey(QString()));
    if (firstText != entries_.begin()) {
        const qint64 largest = std::prev(firstText)->first.toInt();
        // Checked before adding 1, which would overflow a signed integer here.
        if (largest == std::numeric_limits<qint64>::max()) {
            throw BoxError("The box \"" + name_.toStdString() + "\" has no int key left to add under.");
        }
        // After a largest key of 7 the new key is 8; if the largest is -5, the result -4 is raised
        // to 0.
        key = std::max<qint64>(largest + 1, 0);
    }
    put(key, value);
    return key;
}

void Box::remove(const BoxKey& key) {
    requireOpen();
    if (!entries_.contains(key)) {
        return;
    }
    // A delete frame is never added to liveBytes_, so it counts as dead from the start, as does
    // the put it cancels.
    appendFrame(QCborArray{BoxCodec::encodeKey(key)}.toCborValue().toCbor());
    eraseEntry(key);
    compactIfWorthIt();
}

void Box::clear() {
    requireOpen();
    file_.rewrite({});
    entries_.clear();
    liveBytes_ = 0;
}

std::vector<BoxKey> Box::keys() const {
    requireOpen();
    std::vector<BoxKey> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        out.push_back(key);
    }
    return out;
}

std::vector<BoxValue> Box::values() const {
    requireOpen();
    std::vector<BoxValue> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        out.push_back(entry.value);
    }
    return out;
}

void Box::flush() {
    requireOpen();
    file_.sync();
}

void Box::close() {
    if (open_) {
        store_.closeBox(name_);
    }
}

void Box::deleteFromDisk() {
    store_.deleteBoxFromDisk(name_);
}

QByteArray Box::putPayload(const BoxKey& key, const BoxValue& value) const {
    return QCborArray{BoxCodec::encodeKey(key), BoxCodec(&registry_).encode(value)}.toCborValue().toCbor();
}

// A frame is [key, value] for a put and [key] for a delete.
void Box::applyFrame(const QByteArray& payload, qint64 frameSize) {
    QCborParserError error;
    const QCborValue frame = QCborValue::fromCbor(payload, &error);
    const QCborArray parts = frame.toArray();
    // toArray gives an empty array for a value of another type, so the shape is tested as well as
    // the parser error.
    if (error.error != QCborError::NoError || !frame.isArray() || parts.isEmpty() || parts.size() > 2) {
        throw BoxReadError("The frame is no [key] or [key, value] array.");
    }
    const BoxKey key = BoxCodec::decodeKey(parts.at(0));
    if (parts.size() == 1) {
        eraseEntry(key);
    } else {
        setEntry(key, BoxCodec(&registry_).decode(parts.at(1)), frameSize);
    }
}

// Erasing first takes the old frame out of liveBytes_: replacing a 40-byte frame with a 60-byte
// one raises the total by 20 and leaves 40 bytes dead in the file.
void Box::setEntry(const BoxKey& key, BoxValue value, qint64 frameSize) {
    eraseEntry(key);
    entries_.emplace(key, Entry{std::move(value), frameSize});
    liveBytes_ += frameSize;
}

void Box::eraseEntry(const BoxKey& key) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        liveBytes_ -= it->second.frameSize;
        entries_.erase(it);
    }
}

qint64 Box::appendFrame(const QByteArray& payload) {
    if (file_.damaged()) {
        compact(); // a failed append left a torn frame behind that later frames must not follow
    }
    // A compaction just above covers only the entries already in the map, so the new payload still
    // has to be appended.
    return file_.append(payload);
}

void Box::compactIfWorthIt() {
    // The header is neither live nor dead, so it is left out. With 3 MiB live, exactly 3 MiB of
    // dead frames are tolerated and one byte more starts a compaction; with 10 KiB live the limit
    // is the 1 MiB minimum.
    const qint64 dead = file_.size() - BoxFile::kHeaderSize - liveBytes_;
    if (dead <= std::max(kMinDeadBytesBeforeCompaction, liveBytes_)) {
        return;
    }
    try {
        compact();
    } catch (const BoxError&) {
        // The log is still whole; compaction is tried again after a later change.
    }
}

// Every payload is encoded before the file is touched, so an encoding error leaves both the file
// and the sizes as they were.
void Box::compact() {
    std::vector<QByteArray> payloads;
    payloads.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        payloads.push_back(putPayload(key, entry.value));
    }
    file_.rewrite(payloads);
    liveBytes_ = 0;
    // Payloads are matched to entries by position, which works because both loops walk the map in
    // key order and nothing is inserted or erased between them.
    auto payload = payloads.begin();
    for (auto& [key, entry] : entries_) {
        entry.frameSize = BoxFile::kFrameOverhead + (payload++)->size();
        liveBytes_ += entry.frameSize;
    }
}

} // namespace qv
