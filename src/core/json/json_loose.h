#pragma once

#include "core/json/json.h"

#include <QString>
#include <string_view>

namespace qv::json {

// Two more reading rules, for rows whose producer is loose about kinds (see json.h for the strict ones).

// Any value as text: a text as it is, a number (or any other value) as its compact JSON (12, 12.5,
// true); absent or null gives "". Never fails.
QString toAnyText(const ordered_json& obj, std::string_view key);

// A flag only a number sets: true for 1 (or 1.0); true, "1", absent and anything else give false.
bool toNumberFlag(const ordered_json& obj, std::string_view key);

} // namespace qv::json
