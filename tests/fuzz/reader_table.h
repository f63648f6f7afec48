#pragma once

// Every record reader with one valid sample reply, for the reader fuzz test. A new record type
// adds its line to readerTable() (reader_table.cpp).

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace qv::fuzz {

using Read = std::function<void(const ordered_json&)>;

struct ReaderEntry {
    std::string name;   // a test name: letters, digits, underscores
    std::string sample; // one valid reply, as JSON text
    Read read;
    Read readList = {}; // the record's list reader, when it has one: fed the sample as a one-row list
    // What the reader throws instead of JsonReadError, when it has its own error (the hub's frames).
    bool (*ownError)(const std::exception&) = nullptr;
};

const std::vector<ReaderEntry>& readerTable();

// The text form of a JSON text, to nest it in a sample as the back end does.
std::string asText(const std::string& jsonText);

namespace detail {
inline void consume(const ordered_json& written) {
    (void)json::writeCompact(written);
}
inline void consume(const QString&) {}

// A record that was read is written back as well: what the client reads it later caches or sends.
template <typename Record> void writeBack(const Record& record) {
    if constexpr (requires { record.toJson(); }) {
        consume(record.toJson());
    }
}
template <typename Record> void writeBack(const QList<Record>& records) {
    for (const Record& record : records) {
        writeBack(record);
    }
}
} // namespace detail

// The reader as the table holds it: read, then write the result back.
template <typename From> Read reads(From from) {
    return [from](const ordered_json& value) { detail::writeBack(from(value)); };
}

} // namespace qv::fuzz
