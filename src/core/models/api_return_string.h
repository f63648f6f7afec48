#pragma once

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace qv {

// A reply row that carries one JSON text in a single column.
struct ApiReturnString {
    QString jsonReturnString = QStringLiteral("{}");

    static ApiReturnString empty() { return {}; }
    // An object, or a JSON value holding the text of one (a text is decoded first). Anything else fails.
    static ApiReturnString fromJson(const ordered_json& value);
    static ApiReturnString fromMap(const ordered_json& map);
    ordered_json toMap() const;
    QString toJson() const; // the JSON text of toMap()
    QString toString() const;

    struct Changes {
        std::optional<QString> jsonReturnString;
    };
    ApiReturnString copyWith(const Changes& changes) const;

    friend bool operator==(const ApiReturnString&, const ApiReturnString&) = default;
};

} // namespace qv
