#pragma once

#include "features/order_fulfillment/model/b_r_cooler_model.h"
#include "vistrel/client/carcass_tag_line.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// The most results a lookup keeps, and the number of cards the recent-lookups sheet works with.
inline constexpr int maxRecentLookups = 20;

// Fresh rows first, in their order (rows sharing an id all kept), then the existing rows whose id is
// not among them; cut to maxRecentLookups. A carcass looked up again moves to the top with fresh data.
QList<BRCoolerModel> mergeLookupResults(const QList<BRCoolerModel>& existing, const QList<BRCoolerModel>& fresh);

// The carcass number on a tag read by OCR: taken from the line directly above the first "DATE" line,
// or else from the first line with no "DATE", "WT" or "TATTOO" label; its digits, or its trimmed text
// when it has none. None for no lines or an empty candidate.
std::optional<QString> parseCarcassNumberFromTagLines(const QList<CarcassTagLine>& lines);

} // namespace qv
