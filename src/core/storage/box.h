#pragma once

#include "core/storage/box_error.h"
#include "core/storage/box_file.h"
#include "core/storage/box_key.h"
#include "core/storage/box_lock.h"
#include "core/storage/box_value.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace qv {

class BoxAdapterRegistry;
class BoxStore;

// One open box: entries kept in memory in key order (int keys ascending, then text keys) and
// persisted in the box file. Every change is on its way to disk when the call returns (appended in
// call order); flush() also syncs it to the storage device. Reads never touch the disk.
// Used from one thread (the UI thread). Obtained from BoxStore, which owns it.
class Box {
public:
    Box(BoxStore& store, const BoxAdapterRegistry& registry, QString name, QString filePath, BoxLock lock);
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    const QString& name() const { return name_; }
    bool isOpen() const { return open_; }

    // The stored value, or `fallback` when the key is absent (a stored null is returned as null).
    BoxValue get(const BoxKey& key, BoxValue fallback = {}) const;
    // Typed reads: the fallback when absent; BoxTypeError when the stored value is of another kind.
    QString getText(const BoxKey& key, const QString& fallback = {}) const;
    qint64 getInt(const BoxKey& key, qint64 fallback = 0) const;
    bool getBool(const BoxKey& key, bool fallback = false) const;
    double getDouble(const BoxKey& key, double fallback = 0.0) const;
    template <typename T> std::optional<T> getRecord(const BoxKey& key) const {
        const BoxValue* value = find(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        return typed(key, [value] { return value->toRecord<T>(); });
    }

    // Changes. Throw BoxIoError when the file cannot be written; the box then keeps its former content.
    void put(const BoxKey& key, const BoxValue& value);
    // Stores under the int key after the largest int key (0 in a box without int keys); returns the key.
    qint64 add(const BoxValue& value);
    void remove(const BoxKey& key);
    void clear();

    bool containsKey(const BoxKey& key) const { return entries_.contains(key); }
    qsizetype length() const { return static_cast<qsizetype>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    std::vector<BoxKey> keys() const;
    std::vector<BoxValue> values() const;

    // Syncs the file to the storage device.
    void flush();
    // Closes the box through its store; this object then only answers isOpen() (false).
    void close();
    // Closes the box and deletes its file.
    void deleteFromDisk();

private:
    friend class BoxStore;
    struct Entry {
        BoxValue value;
        qint64 frameSize = 0;
    };

    void load();
    void closeFile();
    void requireOpen() const;
    const BoxValue* find(const BoxKey& key) const;
    template <typename F> auto typed(const BoxKey& key, F read) const -> decltype(read());
    [[noreturn]] void rethrowWithKey(const BoxKey& key, const std::exception& error) const;
    QByteArray putPayload(const BoxKey& key, const BoxValue& value) const;
    void applyFrame(const QByteArray& payload, qint64 frameSize);
    void setEntry(const BoxKey& key, BoxValue value, qint64 frameSize);
    void eraseEntry(const BoxKey& key);
    qint64 appendFrame(const QByteArray& payload);
    void compactIfWorthIt();
    void compact();

    BoxStore& store_;
    const BoxAdapterRegistry& registry_;
    QString name_;
    BoxFile file_;
    BoxLock lock_;
    std::map<BoxKey, Entry> entries_;
    qint64 liveBytes_ = 0; // bytes of the frames that hold the current entries
    bool open_ = true;
};

template <typename F> auto Box::typed(const BoxKey& key, F read) const -> decltype(read()) {
    try {
        return read();
    } catch (const BoxTypeError& error) {
        rethrowWithKey(key, error);
    }
}

} // namespace qv
