/*
 * Holds the carcass behind a build line, checks that it is complete and builds its display text.
 * Which fields are needed depends on the animal: beef and bison are identified by serial number
 * and need a captured weight, others by carcass number. displayText relies on hasValidData and
 * then looks up the part name from the fixed code table.
 */
#include "core/models/ruk_carcass_model.h"

namespace qv {

namespace {

const QString kSeparator = QStringLiteral(" \u00B7 ");

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QList<RUKCarcassModel::PartCode>& RUKCarcassModel::partCodes() {
    static const QList<PartCode> codes{
        {QStringLiteral("CCS"), QStringLiteral("Whole Carcass")},
        {QStringLiteral("SDE"), QStringLiteral("Side")},
        {QStringLiteral("FRN"), QStringLiteral("Front")},
        {QStringLiteral("HND"), QStringLiteral("Hind")},
    };
    return codes;
}

// The comparison is exact, so "frn" finds nothing.
std::optional<QString> RUKCarcassModel::partName(const QString& code) {
    for (const auto& part : partCodes()) {
        if (!code.isEmpty() && part.code == code) {
            return part.name;
        }
    }
    return std::nullopt;
}

bool RUKCarcassModel::_needsPartSelector(const QString& partCode) {
    return partCode == QLatin1String("CCS") || partCode == QLatin1String("SDE");
}

RUKCarcassModel RUKCarcassModel::fromMap(const ordered_json& map) {
    using namespace json;
    requireObject(map, "RUKCarcassModel");
    // Missing fields become empty texts or zeros instead of failing, so a sparse lookup result
    // still loads and it is hasValidData that turns it down.
    return {toTextOrEmpty(map, "carcassType"),    toTextOrEmpty(map, "slaughterDate"),
            toTextOrEmpty(map, "serialNumber"),   toNumber(map, "weightInLbs", 0.0),
            toTextOrEmpty(map, "customNumber"),   toTextOrEmpty(map, "carcassNumber"),
            toNumber(map, "capturedWeight", 0.0), toInt(map, "brCoolerId", 0),
            toTextOrEmpty(map, "sourcePartCode"), toTextOrEmpty(map, "selectedPartCode")};
}

ordered_json RUKCarcassModel::toJson() const {
    return {{"carcassType", carcassType},       {"slaughterDate", slaughterDate},
            {"serialNumber", serialNumber},     {"weightInLbs", weightInLbs},
            {"customNumber", customNumber},     {"carcassNumber", carcassNumber},
            {"capturedWeight", capturedWeight}, {"brCoolerId", brCoolerId},
            {"sourcePartCode", sourcePartCode}, {"selectedPartCode", selectedPartCode}};
}

// Case-sensitive: "beef" would be checked by the rules for other animals.
bool RUKCarcassModel::isBeefOrBison() const {
    return carcassType == QLatin1String("Beef") || carcassType == QLatin1String("Bison");
}

bool RUKCarcassModel::hasValidData() const {
    // Needed for each animal; a weight of 0, the default, counts as not weighed.
    if (carcassType.isEmpty() || slaughterDate.isEmpty() || weightInLbs <= 0) {
        return false;
    }
    // Pork, for example, needs only a carcass number from here on; its serial number, captured
    // weight and part codes are not looked at.
    if (!isBeefOrBison()) {
        return !carcassNumber.isEmpty();
    }
    // The source code decides whether a part must be chosen. With "SDE" and no selection the
    // record is not valid, and choosing "FRN" completes it; a source of "HND" needs no selection.
    const bool partMissing = _needsPartSelector(sourcePartCode) && selectedPartCode.isEmpty();
    return !serialNumber.isEmpty() && capturedWeight > 0 && !partMissing;
}

QString RUKCarcassModel::displayText() const {
    if (!hasValidData()) {
        return {};
    }
    QString text = carcassType + kSeparator;
    // An empty or unlisted code adds neither a name nor a second separator.
    if (const auto part = partName(selectedPartCode)) {
        text += *part + kSeparator;
    }
    // One decimal is written even for whole weights, so 612 shows as "612.0 lbs".
    return text + QString::number(weightInLbs, 'f', 1) + QStringLiteral(" lbs");
}

RUKCarcassModel RUKCarcassModel::copyWith(const Changes& c) const {
    return {c.carcassType.value_or(carcassType),       c.slaughterDate.value_or(slaughterDate),
            c.serialNumber.value_or(serialNumber),     c.weightInLbs.value_or(weightInLbs),
            c.customNumber.value_or(customNumber),     c.carcassNumber.value_or(carcassNumber),
            c.capturedWeight.value_or(capturedWeight), c.brCoolerId.value_or(brCoolerId),
            c.sourcePartCode.value_or(sourcePartCode), c.selectedPartCode.value_or(selectedPartCode)};
}

} // namespace qv
