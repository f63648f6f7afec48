/*
 * Serves locations, rooms, schedules and work orders through one set of generic operations. route
 * turns a procedure name into a table and an operation, tableOf gives the member table, and the
 * operation works from that table's description: its id key, its name key and the fields it
 * searches. Rows are stored as they were saved and pass through reply on the way out, which fills
 * in defaults, counts and the names behind ids. The steps special to one table are chosen by
 * comparing the table's address with the members, so an operation must be given the member itself
 * and not a copy.
 */
#include "standin_backend/demo_maintenance.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace qv::standin {

namespace {

// Accepts an id as a number or as text, so 12 and "12" are the same row. Other types, and text
// that is not a whole number, give 0, which the callers treat as "none given".
qint64 maintenanceIdOf(const ordered_json& value) {
    if (value.is_number()) {
        return value.get<qint64>();
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>()).toLongLong();
    }
    return 0;
}

qint64 maintenanceIntAt(const ordered_json& object, const char* key) {
    const ordered_json* value = qv::json::find(object, key);
    return value ? maintenanceIdOf(*value) : 0;
}

// A missing key and a JSON null both give an empty text. Other values that are not strings come as
// their JSON text, so the number 5 reads as "5".
QString maintenanceTextAt(const ordered_json& object, const char* key) {
    const ordered_json* value = qv::json::find(object, key);
    if (!value || value->is_null()) {
        return {};
    }
    return value->is_string() ? QString::fromStdString(value->get<std::string>())
                              : QString::fromStdString(value->dump());
}

// Schedules by "Priority" and "RecurrenceType" (exact, "" for all), then in the order of "SortBy" and
// "SortDir"; ties keep the file's order. Priorities sort by urgency, the rest by their text.
void filterAndSortSchedules(ordered_json& rows, const ordered_json& parameters) {
    const QString priority = maintenanceTextAt(parameters, "Priority");
    const QString recurrence = maintenanceTextAt(parameters, "RecurrenceType");
    ordered_json kept = ordered_json::array();
    for (ordered_json& row : rows) {
        if ((priority.isEmpty() || maintenanceTextAt(row, "priority") == priority) &&
            (recurrence.isEmpty() || maintenanceTextAt(row, "recurrence_type") == recurrence)) {
            // The row is moved only after both tests have read it. What is left behind in the old
            // list is dropped when kept takes its place.
            kept.push_back(std::move(row));
        }
    }
    rows = std::move(kept);
    static const QHash<QString, const char*> columns{{QStringLiteral("title"), "title"},
                                                     {QStringLiteral("priority"), "priority"},
                                                     {QStringLiteral("start_date"), "start_date"},
                                                     {QStringLiteral("created_date"), "created_date"}};
    // Only the four listed columns can be sorted by. With any other SortBy, or none, the filtered
    // rows stay in the file's order.
    const char* column = columns.value(maintenanceTextAt(parameters, "SortBy"), nullptr);
    if (!column) {
        return;
    }
    // Anything but "desc", in any case, sorts upwards, including a missing direction.
    const bool descending = maintenanceTextAt(parameters, "SortDir").compare(QLatin1String("desc"),
                                                                             Qt::CaseInsensitive) == 0;
    const auto rank = [column](const ordered_json& row) -> QString {
        const QString text = maintenanceTextAt(row, column);
        if (std::string_view(column) != "priority") {
            return text;
        }
        static const QStringList urgency{QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High"),
                                         QStringLiteral("Critical")};
        // Low becomes "1" and Critical "4"; an unknown priority has index -1 and becomes "0",
        // below Low. The ranks are compared as text, which works while they have one digit: with
        // ten or more levels "10" would come before "2".
        return QString::number(urgency.indexOf(text) + 1);
    };
    // The direction flips the test and not the finished list. Equal rows compare false both ways,
    // so the stable sort keeps their order when descending too.
    std::stable_sort(rows.begin(), rows.end(), [&](const ordered_json& a, const ordered_json& b) {
        const int order = QString::compare(rank(a), rank(b), Qt::CaseInsensitive);
        return descending ? order > 0 : order < 0;
    });
}

StandinReply maintenanceRows(const ordered_json& rows) {
    return StandinReply::success(qv::json::writeCompactText(rows));
}

// Throws for a missing key and for a value that is not a list, so a broken file fails at
// construction, with the key in the message.
ordered_json maintenanceTable(const ordered_json& file, const char* key) {
    const ordered_json* rows = qv::json::find(file, key);
    if (!rows || !rows->is_array()) {
        throw std::runtime_error(std::string("maintenance.json: \"") + key + "\" must be a list");
    }
    return *rows;
}

} // namespace

DemoMaintenance::DemoMaintenance(const QDir& folder, bool plantSites) {
    ordered_json file = readDemoFile(folder, QStringLiteral("maintenance.json"));
    // The larger set is appended to the base rows before the tables are copied out below; later
    // additions to the file object would not reach them. The rows keep the ids they come with, and
    // schedules come from the base file alone.
    if (plantSites) {
        const ordered_json sites = readDemoFile(folder, QStringLiteral("maintenance_sites.json"));
        for (const char* key : {"locations", "rooms", "workOrders"}) {
            for (const ordered_json& row : maintenanceTable(sites, key)) {
                file[key].push_back(row);
            }
        }
    }
    // In order: the id key, the key of the name that must be unique, the message for a duplicate,
    // the searched fields and the rows.
    locations_ = {"ID",
                  "Name",
                  QStringLiteral("Location Name already Exists"),
                  {"Name", "Code"},
                  maintenanceTable(file, "locations")};
    rooms_ = {
        "ID", "Name", QStringLiteral("Room Name already Exists"), {"Name"}, maintenanceTable(file, "rooms")};
    // A null name key switches the duplicate check off, so titles may repeat and the message stays
    // empty. Here the id key is "id", while locations and rooms use "ID".
    schedules_ = {"id", nullptr, QString(), {"title", "equipment_name"}, maintenanceTable(file, "schedules")};
    workOrders_ = {"id",
                   nullptr,
                   QString(),
                   {"work_order_number", "issue_description"},
                   maintenanceTable(file, "workOrders")};
}

std::optional<std::pair<DemoMaintenance::Kind, DemoMaintenance::Op>>
DemoMaintenance::route(const QString& procedure) {
    // The single place that ties a name to its work: serves and call both ask it, so they cannot
    // disagree. Names must match exactly, including case and prefix. A new procedure for an
    // existing table and operation needs just one entry here.
    static const QHash<QString, std::pair<Kind, Op>> routes = {
        {QStringLiteral("dbo.sp_mb_em_location_dropdown_select"), {Kind::Location, Op::Dropdown}},
        {QStringLiteral("dbo.sp_em_Location_Insert"), {Kind::Location, Op::Insert}},
        {QStringLiteral("dbo.sp_em_Location_Update"), {Kind::Location, Op::Update}},
        {QStringLiteral("dbo.sp_em_Location_byID_Select"), {Kind::Location, Op::ById}},
        {QStringLiteral("dbo.sp_em_Location_List_Select"), {Kind::Location, Op::List}},
        {QStringLiteral("dbo.sp_em_Location_Delete"), {Kind::Location, Op::Delete}},
        {QStringLiteral("dbo.sp_mb_em_room_dropdown_select"), {Kind::Room, Op::Dropdown}},
        {QStringLiteral("dbo.sp_em_Room_Insert"), {Kind::Room, Op::Insert}},
        {QStringLiteral("dbo.sp_em_Room_Update"), {Kind::Room, Op::Update}},
        {QStringLiteral("dbo.sp_em_Room_byID_Select"), {Kind::Room, Op::ById}},
        {QStringLiteral("dbo.sp_em_Room_List_Select"), {Kind::Room, Op::List}},
        {QStringLiteral("dbo.sp_em_Room_Delete"), {Kind::Room, Op::Delete}},
        {QStringLiteral("dbo.sp_mb_em_pm_schedule_list_select"), {Kind::Schedule, Op::List}},
        {QStringLiteral("sp_mb_em_pm_schedule_insert"), {Kind::Schedule, Op::Insert}},
        {QStringLiteral("dbo.sp_mb_em_pm_schedule_update"), {Kind::Schedule, Op::Update}},
        {QStringLiteral("dbo.sp_mb_em_pm_schedule_delete"), {Kind::Schedule, Op::Delete}},
        {QStringLiteral("dbo.sp_mb_em_work_order_list_select"), {Kind::WorkOrder, Op::List}},
        {QStringLiteral("dbo.sp_mb_em_work_order_insert"), {Kind::WorkOrder, Op::Insert}},
        {QStringLiteral("dbo.sp_mb_em_work_order_update"), {Kind::WorkOrder, Op::Update}},
        {QStringLiteral("dbo.sp_mb_em_work_order_delete"), {Kind::WorkOrder, Op::Delete}},
    };
    const auto it = routes.constFind(procedure);
    if (it == routes.cend()) {
        return std::nullopt;
    }
    return *it;
}

// Returns a reference to the member, so insert, update and remove change the held rows directly,
// and the address comparisons in list, dropdown, insert and reply work.
DemoMaintenance::Table& DemoMaintenance::tableOf(Kind kind) {
    switch (kind) {
    case Kind::Location:
        return locations_;
    case Kind::Room:
        return rooms_;
    case Kind::Schedule:
        return schedules_;
    case Kind::WorkOrder:
        // Work orders leave the switch and share the return below, so the function returns a table
        // on each path.
        break;
    }
    return workOrders_;
}

bool DemoMaintenance::serves(const QString& procedure) const {
    return route(procedure).has_value();
}

StandinReply DemoMaintenance::call(const QString& procedure, const ordered_json& parameters) {
    const auto target = route(procedure);
    if (!target) {
        return StandinReply::failure("SP-404", "Unknown procedure.");
    }
    if (!parameters.is_object()) {
        return StandinReply::failure("VAL-001", "The parameters must be a JSON object.");
    }
    Table& table = tableOf(target->first);
    switch (target->second) {
    case Op::List:
        return list(table, parameters);
    case Op::ById:
        return byId(table, parameters);
    case Op::Dropdown:
        return dropdown(table, parameters);
    case Op::Insert:
        return insert(table, parameters);
    case Op::Update:
        return update(table, parameters);
    case Op::Delete:
        return remove(table, parameters);
    }
    return StandinReply::failure("SP-404", "Unknown procedure.");
}

StandinReply DemoMaintenance::list(const Table& table, const ordered_json& parameters) const {
    const QString searchKey = maintenanceTextAt(parameters, "SearchKey").trimmed();
    const qint64 equipmentId = maintenanceIntAt(parameters, "equipment_id");
    const qint64 page = std::max<qint64>(1, maintenanceIntAt(parameters, "paging_page"));
    const qint64 limit = maintenanceIntAt(parameters, "paging_limit");
    ordered_json matching = ordered_json::array();
    for (const ordered_json& row : table.rows) {
        if (equipmentId != 0 && maintenanceIntAt(row, "equipment_id") != equipmentId) {
            continue;
        }
        // The search runs on the row as it will be sent, with the fields reply adds, and not on
        // the stored one.
        const ordered_json shown = reply(table, row);
        // An empty search text accepts the row at once; otherwise one matching field is enough.
        bool found = searchKey.isEmpty();
        for (const char* key : table.searchKeys) {
            found = found || maintenanceTextAt(shown, key).contains(searchKey, Qt::CaseInsensitive);
        }
        if (found) {
            matching.push_back(shown);
        }
    }
    // Sorting comes before the page is cut. The other way round, each page would be sorted by
    // itself and the order across pages would be lost.
    if (&table == &schedules_) {
        filterAndSortSchedules(matching, parameters);
    }
    // Without a positive limit the whole result is sent and the page number is ignored.
    if (limit <= 0) {
        return maintenanceRows(matching);
    }
    ordered_json pageRows = ordered_json::array();
    // Page 2 with a limit of 10 sends the indexes 10 to 19, or fewer at the end. A page past the
    // end gives an empty list and not a failure.
    const qint64 first = (page - 1) * limit;
    for (qint64 i = first; i < qint64(matching.size()) && i < first + limit; ++i) {
        pageRows.push_back(matching[size_t(i)]);
    }
    return maintenanceRows(pageRows);
}

StandinReply DemoMaintenance::byId(const Table& table, const ordered_json& parameters) const {
    // The id is read under the table's own key, so a location is asked for with "ID". An unknown
    // id gives an empty list.
    const qint64 id = maintenanceIntAt(parameters, table.idKey);
    ordered_json found = ordered_json::array();
    for (const ordered_json& row : table.rows) {
        if (maintenanceIntAt(row, table.idKey) == id) {
            found.push_back(reply(table, row));
        }
    }
    return maintenanceRows(found);
}

StandinReply DemoMaintenance::dropdown(const Table& table, const ordered_json& parameters) const {
    // Rooms come by location ("0": all); locations all at once.
    const qint64 location = &table == &rooms_ ? maintenanceIntAt(parameters, "ID") : 0;
    ordered_json entries = ordered_json::array();
    for (const ordered_json& row : table.rows) {
        if (location != 0 && maintenanceIntAt(row, "LocationID") != location) {
            continue;
        }
        // The id goes out as text, in both "Value" and "ID", even where the row holds a number.
        const QString id = QString::number(maintenanceIntAt(row, "ID"));
        // A braced list of pairs that each start with a text becomes a JSON object, so each entry
        // is an object with four keys.
        entries.push_back(ordered_json{
            {"Text", maintenanceTextAt(row, "Name")}, {"Value", id}, {"ID", id}, {"isSelected", false}});
    }
    return maintenanceRows(entries);
}

bool DemoMaintenance::nameTaken(const Table& table, const ordered_json& row) {
    if (!table.nameKey) {
        return false;
    }
    const qint64 id = maintenanceIntAt(row, table.idKey);
    const QString name = maintenanceTextAt(row, table.nameKey).trimmed();
    for (const ordered_json& held : table.rows) {
        // The row's own id is left out, so saving a record under its unchanged name is allowed.
        // Names are compared trimmed and without case: " Boiler Room" and "boiler room" clash.
        if (maintenanceIntAt(held, table.idKey) != id &&
            maintenanceTextAt(held, table.nameKey).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

StandinReply DemoMaintenance::insert(Table& table, ordered_json row) {
    const qint64 id = maintenanceIntAt(row, table.idKey);
    if (nameTaken(table, row)) {
        return StandinReply::failure("SP-409", table.duplicateMessage);
    }
    const bool isNew = id == 0;
    // An insert that carries an id is handed on as an update, so it replaces that record, or fails
    // when there is none. Only id 0, which includes a missing one, creates a row.
    if (!isNew) {
        return update(table, std::move(row));
    }
    // Starts at 1 for an empty table; held ids 4 and 9 give 10.
    qint64 next = 1;
    for (const ordered_json& held : table.rows) {
        next = std::max(next, maintenanceIntAt(held, table.idKey) + 1);
    }
    row[table.idKey] = next;
    // A number chosen by the caller is kept. Otherwise it is built from the new id, padded with
    // zeros to five digits: id 42 gives "WO-00042", and longer ids are not cut.
    if (&table == &workOrders_ && maintenanceTextAt(row, "work_order_number").trimmed().isEmpty()) {
        row["work_order_number"] = QStringLiteral("WO-%1").arg(next, 5, 10, QLatin1Char('0'));
    }
    row.erase("bresp");
    table.rows.push_back(row);
    // Answers with the new row as the list would show it, so the caller learns the id it was
    // given.
    return maintenanceRows(ordered_json::array({reply(table, row)}));
}

StandinReply DemoMaintenance::update(Table& table, ordered_json row) {
    const qint64 id = maintenanceIntAt(row, table.idKey);
    if (nameTaken(table, row)) {
        return StandinReply::failure("SP-409", table.duplicateMessage);
    }
    row.erase("bresp");
    for (ordered_json& held : table.rows) {
        if (maintenanceIntAt(held, table.idKey) == id) {
            // The stored row is replaced whole, so fields the caller leaves out are lost. The
            // reply is built from the stored row afterwards.
            held = row;
            return maintenanceRows(ordered_json::array({reply(table, held)}));
        }
    }
    return StandinReply::failure("SP-404", "No such record.");
}

StandinReply DemoMaintenance::remove(Table& table, const ordered_json& parameters) {
    const qint64 id = maintenanceIntAt(parameters, table.idKey);
    for (auto it = table.rows.begin(); it != table.rows.end(); ++it) {
        if (maintenanceIntAt(*it, table.idKey) == id) {
            // Erasing invalidates the iterator, so the method returns at once. Rows that refer to
            // the deleted one are kept: a room of a deleted location stays and is sent with an
            // empty LocationName.
            table.rows.erase(it);
            return maintenanceRows(ordered_json::array());
        }
    }
    return StandinReply::failure("SP-404", "No such record.");
}

ordered_json DemoMaintenance::reply(const Table& table, const ordered_json& row) const {
    // Looks up the name behind an id in the given table; an id that no row has gives an empty
    // text.
    auto nameIn = [](const Table& of, qint64 id) {
        for (const ordered_json& held : of.rows) {
            if (maintenanceIntAt(held, of.idKey) == id) {
                return maintenanceTextAt(held, "Name");
            }
        }
        return QString();
    };
    ordered_json out = row;
    if (&table == &locations_ || &table == &rooms_) {
        const bool isLocation = &table == &locations_;
        qint64 rooms = 0;
        // Counted afresh for each reply, so adding or deleting a room shows in the next list of
        // locations. The sum is used for locations only and replaces a CountRooms stored with the
        // row.
        for (const ordered_json& room : rooms_.rows) {
            rooms += maintenanceIntAt(room, "LocationID") == maintenanceIntAt(row, "ID") ? 1 : 0;
        }
        for (const char* key : {"Description", "CreatedBy"}) {
            // A null or a value of another type is treated like a missing key, so both fields
            // always go out as text.
            if (!out.contains(key) || !out[key].is_string()) {
                out[key] = key == std::string_view("CreatedBy") ? "system" : "";
            }
        }
        if (!out.contains("CreatedDate") || !out["CreatedDate"].is_string()) {
            out["CreatedDate"] = "2024-03-01T08:00:00.000";
        }
        if (isLocation) {
            out["CountRooms"] = rooms;
            // Equipment is not held in these tables, so a count stored with the row is passed on
            // and 0 stands in when there is none.
            if (!out.contains("CountEquipments")) {
                out["CountEquipments"] = 0;
            }
        } else {
            out["LocationName"] = nameIn(locations_, maintenanceIntAt(row, "LocationID"));
            if (!out.contains("CountEquipment")) {
                out["CountEquipment"] = 0;
            }
        }
        if (!out.contains("ImageList") || !out["ImageList"].is_array()) {
            out["ImageList"] = ordered_json::array();
        }
        // Only a missing key is filled in; the key is then sent as null instead of being left out.
        if (!out.contains("ImageThumbURL")) {
            out["ImageThumbURL"] = nullptr;
        }
        return out;
    }
    // Schedules and work orders get their place names from the ids at each reply, so a renamed
    // location or room shows up at once, whatever name was saved with the row.
    out["location_name"] = nameIn(locations_, maintenanceIntAt(row, "location_id"));
    out["room_name"] = nameIn(rooms_, maintenanceIntAt(row, "room_id"));
    return out;
}

} // namespace qv::standin
