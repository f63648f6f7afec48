#pragma once

#include "core/json/json.h"

#include <QString>

namespace qv::presence {

// A hub value as text: a text as it is, absent or null as "", anything else as its compact JSON.
QString textForm(const ordered_json* value);

} // namespace qv::presence
