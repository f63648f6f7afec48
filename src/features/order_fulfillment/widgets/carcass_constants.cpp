/*
 * Merges lookup results into a capped list without repeating a record that was fetched again, and
 * picks the carcass number out of the text lines of a scanned tag by their position and labels.
 */
#include "features/order_fulfillment/widgets/carcass_constants.h"

#include <QSet>
#include <algorithm>

namespace qv {

namespace {

// Expects upper-case text and matches anywhere in it, so a word that merely contains "WT" counts
// as a label.
bool isLabel(const QString& upper) {
    return upper.contains(QLatin1String("DATE")) || upper.contains(QLatin1String("WT")) ||
           upper.contains(QLatin1String("TATTOO"));
}

} // namespace

QList<BRCoolerModel> mergeLookupResults(const QList<BRCoolerModel>& existing, const QList<BRCoolerModel>& fresh) {
    QSet<qint64> freshIds;
    for (const BRCoolerModel& row : fresh) {
        freshIds.insert(row.id);
    }
    QList<BRCoolerModel> merged = fresh;
    for (const BRCoolerModel& row : existing) {
        if (!freshIds.contains(row.id)) {
            merged << row;
        }
    }
    // The cut falls on the end, where the existing rows are: 3 fresh and 20 existing rows sharing
    // one id make 22, and the last 2 go.
    if (merged.size() > maxRecentLookups) {
        merged.resize(maxRecentLookups);
    }
    return merged;
}

std::optional<QString> parseCarcassNumberFromTagLines(const QList<CarcassTagLine>& lines) {
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    QList<CarcassTagLine> sorted = lines;
    // Stable, so lines with an equal top keep the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CarcassTagLine& a, const CarcassTagLine& b) { return a.top < b.top; });
    qsizetype dateLine = -1;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        if (sorted[i].text.toUpper().contains(QLatin1String("DATE"))) {
            dateLine = i;
            break;
        }
    }
    const CarcassTagLine* candidate = nullptr;
    // A "DATE" line at index 0 has nothing above it and is handled like a missing one.
    if (dateLine > 0) {
        candidate = &sorted[dateLine - 1];
    } else {
        const auto unlabelled = std::find_if(sorted.cbegin(), sorted.cend(),
                                             [](const CarcassTagLine& l) { return !isLabel(l.text.toUpper()); });
        candidate = unlabelled != sorted.cend() ? &*unlabelled : &sorted.front();
    }
    // Digits are joined across gaps and kept as text, so "NO 04 12" gives "0412" with its leading
    // zero.
    QString digits;
    for (const QChar c : candidate->text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        }
    }
    if (!digits.isEmpty()) {
        return digits;
    }
    const QString trimmed = candidate->text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

} // namespace qv
