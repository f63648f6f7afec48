/*
 * Converts drop-down entries between JSON and the struct, and copies them with selected fields
 * replaced.
 */
#include "core/models/dropdown_item_model.h"

#include "core/json/json_loose.h"

namespace qv {

DropdownItemModel DropdownItemModel::fromJson(const ordered_json& obj) {
    json::requireObject(obj, "DropdownItemModel");
    // The values fill the members by position. Text, value and id are all QString, so a swapped
    // pair would still compile.
    return {json::toAnyText(obj, "Text"), json::toAnyText(obj, "Value"),
            json::toAnyText(obj, "ID"), json::toBool(obj, "isSelected", false)};
}

ordered_json DropdownItemModel::toJson() const {
    return {{"Text", text}, {"Value", value}, {"ID", id}, {"isSelected", isSelected}};
}

DropdownItemModel DropdownItemModel::copyWith(const Changes& c) const {
    // An unset change keeps the current value, while an empty text or false that is set replaces
    // it.
    return {c.text.value_or(text), c.value.value_or(value), c.id.value_or(id),
            c.isSelected.value_or(isSelected)};
}

} // namespace qv
