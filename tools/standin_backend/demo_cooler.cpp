/*
 * Answers a single search procedure by running each row of the loaded file through a chain of
 * filters and returning the rows that pass them all. The rows never change after construction, so
 * equal searches give equal answers. A filter that is absent is skipped, so an empty object
 * returns the whole table, without paging.
 */
#include "standin_backend/demo_cooler.h"

#include <cmath>

namespace qv::standin {

namespace {

const QString kSearch = QStringLiteral("dbo.sp_mb_BRCooler_Search");

double numberOf(const ordered_json& obj, std::string_view key) {
    const ordered_json* value = qv::json::find(obj, key);
    return value && value->is_number() ? value->get<double>() : 0.0;
}

// A weight matches the row's part or carcass weight to the pound.
bool weighs(const ordered_json& row, double weight) {
    // A SideNumber below 1, or a missing one, which reads as 0, takes Weight; from 1 on the row is
    // weighed by SideWeight.
    const double part = numberOf(row, "SideNumber") < 1 ? numberOf(row, "Weight") : numberOf(row, "SideWeight");
    // The limit is strict: a search for 250 finds 249.5 but not 251.
    return std::abs(part - weight) < 1.0 || std::abs(numberOf(row, "originalWeight") - weight) < 1.0;
}

bool matches(const ordered_json& row, const ordered_json& parameters) {
    // Only a numeric Serial filters; text under that key is ignored.
    if (const ordered_json* serial = qv::json::find(parameters, "Serial"); serial && serial->is_number()) {
        if (numberOf(row, "Serial") != serial->get<double>()) {
            return false;
        }
    }
    const QString carcass = textOf(parameters, "CarcassNumber").trimmed();
    if (!carcass.isEmpty() && textOf(row, "CarcassNumber").compare(carcass, Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QString day = textOf(parameters, "SlaughterDate");
    // The first ten characters are the day, so "2024-03-01T08:00" matches "2024-03-01". The
    // comparison is by text, not by date.
    if (!day.isEmpty() && textOf(row, "DateLogged").left(10) != day) {
        return false;
    }
    if (const ordered_json* weight = qv::json::find(parameters, "Weight"); weight && weight->is_number()) {
        if (!weighs(row, weight->get<double>())) {
            return false;
        }
    }
    const QString category = textOf(parameters, "AnimalCategory");
    return category.isEmpty() || textOf(row, "AnimalCategory") == category;
}

} // namespace

// at() throws when "rows" is missing, so construction fails instead of a later search.
DemoCooler::DemoCooler(const QDir& folder)
    : rows_(readDemoFile(folder, QStringLiteral("cooler.json")).at("rows")) {}

bool DemoCooler::serves(const QString& procedure) const {
    return procedure == kSearch;
}

StandinReply DemoCooler::call(const QString&, const ordered_json& parameters) {
    if (!parameters.is_object()) {
        return StandinReply::failure("API-400", "The search takes an object of parameters.");
    }
    ordered_json found = ordered_json::array();
    for (const ordered_json& row : rows_) {
        if (matches(row, parameters)) {
            found.push_back(row);
        }
    }
    return StandinReply::success(qv::json::writeCompactText(found));
}

} // namespace qv::standin
