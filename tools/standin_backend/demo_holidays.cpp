/*
 * Serves the holiday list, insert and delete from a JSON array loaded at construction. call picks
 * the operation; insert and remove change the array in memory, and the list sends it as it stands,
 * whatever the parameters. A holiday comes in with one date text but is stored as separate year,
 * month and day numbers, the form the list returns.
 */
#include "standin_backend/demo_holidays.h"

#include <QDate>
#include <stdexcept>

namespace qv::standin {

namespace {

const QString kHolidayList = QStringLiteral("dbo.sp_holiday_list");
const QString kInsert = QStringLiteral("dbo.sp_holiday_insert");
const QString kHolidayDelete = QStringLiteral("dbo.sp_holiday_delete");

} // namespace

DemoHolidays::DemoHolidays(const QDir& folder)
    : rows_(readDemoFile(folder, QStringLiteral("holidays.json")).value("holidays", ordered_json())) {
    if (!rows_.is_array()) {
        throw std::runtime_error("demo data: holidays.json has no \"holidays\" list");
    }
}

bool DemoHolidays::serves(const QString& procedure) const {
    return procedure == kHolidayList || procedure == kInsert || procedure == kHolidayDelete;
}

StandinReply DemoHolidays::call(const QString& procedure, const ordered_json& parameters) {
    if (procedure == kInsert) {
        return insert(parameters);
    }
    if (procedure == kHolidayDelete) {
        return remove(parameters);
    }
    return StandinReply::success(qv::json::writeCompactText(rows_));
}

StandinReply DemoHolidays::insert(const ordered_json& parameters) {
    const QString title = textOf(parameters, "title").trimmed();
    // The format must fit and the day must exist: "2024-02-30" gives an invalid date and is
    // refused below.
    const QDate date = QDate::fromString(textOf(parameters, "holiday_date"), QStringLiteral("yyyy-MM-dd"));
    if (title.isEmpty() || !date.isValid()) {
        return StandinReply::failure("VAL-001", "A holiday needs a title and a holiday_date as yyyy-MM-dd.");
    }
    // The new id is one above the highest held, so 1 and 6 give 7 and an empty list gives 1.
    qint64 id = 0;
    for (const ordered_json& row : rows_) {
        id = std::max(id, row.value("id", qint64(0)));
    }
    // Built field by field, so other keys sent by the caller are not stored. "2024-12-25" becomes
    // year 2024, month 12 and day 25.
    ordered_json row = ordered_json::object();
    row["id"] = id + 1;
    row["title"] = title;
    row["year"] = date.year();
    row["month"] = date.month();
    row["day"] = date.day();
    row["description"] = textOf(parameters, "description");
    rows_.push_back(std::move(row));
    return StandinReply::success("[]");
}

StandinReply DemoHolidays::remove(const ordered_json& parameters) {
    const ordered_json* id = qv::json::find(parameters, "id");
    // The text "3" and the number 3.0 are both refused; only a JSON integer passes.
    if (!id || !id->is_number_integer()) {
        return StandinReply::failure("VAL-001", "A delete needs an integer id.");
    }
    ordered_json kept = ordered_json::array();
    for (const ordered_json& row : rows_) {
        if (row.value("id", qint64(0)) != id->get<qint64>()) {
            kept.push_back(row);
        }
    }
    // An id that no row has leaves the list as it was and still counts as a success.
    rows_ = std::move(kept);
    return StandinReply::success("[]");
}

} // namespace qv::standin
