#pragma once

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace qv {

// One entry of a drop-down list from the back end.
struct DropdownItemModel {
    QString text;
    QString value;
    QString id;
    bool isSelected = false;

    static DropdownItemModel empty() { return {}; }
    // The three texts take the text form of any value; "isSelected" must be a boolean when present.
    static DropdownItemModel fromJson(const ordered_json& obj);
    ordered_json toJson() const;

    struct Changes {
        std::optional<QString> text;
        std::optional<QString> value;
        std::optional<QString> id;
        std::optional<bool> isSelected;
    };
    DropdownItemModel copyWith(const Changes& changes) const;

    friend bool operator==(const DropdownItemModel&, const DropdownItemModel&) = default;
};

} // namespace qv
