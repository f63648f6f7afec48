#pragma once

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace qv {

// The outcome of one back-end operation. Status 1 is success, 0 failure, 2 "nothing has happened yet".
// How records are written in this code base (later records follow the same pattern):
// - a plain struct with public members whose defaults give the blank record (usually equal to empty());
// - `==` compares every member (defaulted);
// - static fromJson(const ordered_json&) reads strictly through core/json and throws JsonReadError naming
//   the key (a new record adds its line to the reader fuzz table, tests/fuzz/reader_table.cpp); toJson()
//   returns an ordered_json with the keys in wire order;
// - copyWith(Changes) returns a copy with the given members replaced. Changes is a struct of optionals,
//   filled with designated initializers so a call names what it changes:
//       const auto failed = result.copyWith({.status = 0, .message = QStringLiteral("Timed out")});
struct BaseResult {
    qint64 status = 2;
    QString code;
    QString message;

    static BaseResult empty() { return {}; }
    static BaseResult fromJson(const ordered_json& obj);
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> status;
        std::optional<QString> code;
        std::optional<QString> message;
    };
    BaseResult copyWith(const Changes& changes) const;

    friend bool operator==(const BaseResult&, const BaseResult&) = default;
};

} // namespace qv
