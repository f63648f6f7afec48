/*
 * Serves the equipment list, lookup, insert, update and delete from three tables read once at
 * construction: locations, rooms and the equipment itself. A request enters through callAt, which
 * derives the address prefix for pictures from the host, and goes on to call, which picks the
 * operation. The writing operations change only the equipment rows, and only in memory. Both
 * reading operations send each row through reply, which adds the names and full addresses to a
 * copy, so the stored rows keep their ids and plain file names.
 */
#include "standin_backend/demo_equipment.h"

#include <QDateTime>
#include <QRegularExpression>
#include <stdexcept>

namespace qv::standin {

namespace {

const QString kEquipmentList = QStringLiteral("dbo.sp_em_Equipment_List_Select");
const QString kEquipmentById = QStringLiteral("dbo.sp_em_Equipment_Select");
const QString kEquipmentInsert = QStringLiteral("dbo.sp_em_Equipment_Insert");
const QString kEquipmentUpdate = QStringLiteral("dbo.sp_em_Equipment_Update");
const QString kEquipmentDelete = QStringLiteral("dbo.sp_em_Equipment_Delete");

// A missing or non-numeric value reads as 0, which the list takes as "no filter" for the location
// and room and as "no limit" for the page size.
qint64 equipmentNumberOf(const ordered_json& object, std::string_view key) {
    const ordered_json* value = qv::json::find(object, key);
    return value && value->is_number() ? value->get<qint64>() : 0;
}

// A missing key and a value that is not a list end the same way, with an exception that names the
// key, so a broken file stops construction.
ordered_json equipmentTable(const ordered_json& file, const char* key) {
    ordered_json table = file.value(key, ordered_json());
    if (!table.is_array()) {
        throw std::runtime_error(std::string("demo data: equipment.json has no \"") + key + "\" list");
    }
    return table;
}

// The picture's address on the stand-in for a plain file name; anything else is kept as it is.
QString imageAddress(const QString& origin, const QString& name) {
    // A slash or a colon is outside the set, so a path or a full address fails the match and comes
    // back unchanged.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    if (name.isEmpty() || !plainName.match(name).hasMatch()) {
        return name;
    }
    return origin + QStringLiteral("/Images/") + name;
}

} // namespace

DemoEquipment::DemoEquipment(const QDir& folder) {
    const ordered_json file = readDemoFile(folder, QStringLiteral("equipment.json"));
    locations_ = equipmentTable(file, "locations");
    rooms_ = equipmentTable(file, "rooms");
    rows_ = equipmentTable(file, "equipment");
}

bool DemoEquipment::serves(const QString& procedure) const {
    return procedure == kEquipmentList || procedure == kEquipmentById || procedure == kEquipmentInsert ||
           procedure == kEquipmentUpdate || procedure == kEquipmentDelete;
}

StandinReply DemoEquipment::callAt(const QString& procedure, const ordered_json& parameters, qint64,
                                   const QByteArray& host) {
    // Only a plain host and port: the header is the caller's text.
    static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9.:\\[\\]-]+$"));
    const QString text = QString::fromLatin1(host);
    // Must be set before call, because reply reads it while building the rows. It stays until the
    // next callAt, so a direct call reuses the last host. A host with other characters leaves it
    // empty, and the pictures then get an address relative to the server.
    origin_ = plainHost.match(text).hasMatch() ? QStringLiteral("https://") + text : QString();
    return call(procedure, parameters);
}

StandinReply DemoEquipment::call(const QString& procedure, const ordered_json& parameters) {
    if (!parameters.is_object()) {
        return StandinReply::failure("VAL-001", "The parameters must be a JSON object.");
    }
    if (procedure == kEquipmentById) {
        return byId(parameters);
    }
    if (procedure == kEquipmentInsert) {
        return insert(parameters);
    }
    if (procedure == kEquipmentUpdate) {
        return update(parameters);
    }
    if (procedure == kEquipmentDelete) {
        return remove(parameters);
    }
    // The list is what remains once the other four names are ruled out, so a new procedure needs
    // its branch above this line.
    return list(parameters);
}

// Returns the name of the first row with the id, or an empty text for an unknown id, so a row
// pointing at a missing room is still sent, with a blank name.
QString DemoEquipment::nameOf(const ordered_json& table, qint64 id) const {
    for (const ordered_json& row : table) {
        if (equipmentNumberOf(row, "ID") == id) {
            return textOf(row, "Name");
        }
    }
    return {};
}

ordered_json DemoEquipment::reply(const ordered_json& row) const {
    // Works on a copy, so the derived fields never reach rows_. They overwrite a LocationName or
    // RoomName that a caller saved with the row, and so follow the ids and not old text.
    ordered_json out = row;
    out["LocationName"] = nameOf(locations_, equipmentNumberOf(row, "LocationID"));
    out["RoomName"] = nameOf(rooms_, equipmentNumberOf(row, "RoomID"));
    out["ImageThumbURL"] = imageAddress(origin_, textOf(row, "ImageThumbURL"));
    if (out.contains("ImageList") && out["ImageList"].is_array()) {
        for (ordered_json& image : out["ImageList"]) {
            image["ImageThumbURL"] = imageAddress(origin_, textOf(image, "ImageThumbURL"));
        }
    }
    return out;
}

StandinReply DemoEquipment::list(const ordered_json& parameters) const {
    const QString search = textOf(parameters, "searchKey").trimmed();
    const qint64 location = equipmentNumberOf(parameters, "selectedLocation");
    const qint64 room = equipmentNumberOf(parameters, "selectedRoom");
    const qint64 page = std::max<qint64>(1, equipmentNumberOf(parameters, "paging_page"));
    const qint64 limit = equipmentNumberOf(parameters, "paging_limit");
    // Both ids must match when both are given; the search text needs to occur in just one of the
    // three fields.
    const auto matches = [&](const ordered_json& row) {
        if ((location != 0 && equipmentNumberOf(row, "LocationID") != location) ||
            (room != 0 && equipmentNumberOf(row, "RoomID") != room)) {
            return false;
        }
        return search.isEmpty() || textOf(row, "Name").contains(search, Qt::CaseInsensitive) ||
               textOf(row, "Brand").contains(search, Qt::CaseInsensitive) ||
               textOf(row, "Serial").contains(search, Qt::CaseInsensitive);
    };
    ordered_json out = ordered_json::array();
    // Counts matching rows still to pass over: page 3 with a limit of 10 skips 20. Without a limit
    // the page number has no effect and all matches are sent.
    qint64 skip = limit > 0 ? (page - 1) * limit : 0;
    for (const ordered_json& row : rows_) {
        if (!matches(row)) {
            continue;
        }
        if (skip > 0) {
            --skip;
            continue;
        }
        // Stops as soon as the page is full; the reply carries no total of the matches.
        if (limit > 0 && qint64(out.size()) >= limit) {
            break;
        }
        out.push_back(reply(row));
    }
    return StandinReply::success(qv::json::writeCompactText(out));
}

// An unknown ID gives an empty list and not a failure, unlike update and remove.
StandinReply DemoEquipment::byId(const ordered_json& parameters) const {
    const qint64 id = equipmentNumberOf(parameters, "ID");
    ordered_json out = ordered_json::array();
    for (const ordered_json& row : rows_) {
        if (equipmentNumberOf(row, "ID") == id) {
            out.push_back(reply(row));
        }
    }
    return StandinReply::success(qv::json::writeCompactText(out));
}

// A saved row must name an equipment, and a room of the location it names.
std::optional<QString> DemoEquipment::placeProblem(const ordered_json& row) const {
    if (textOf(row, "Name").trimmed().isEmpty()) {
        return QStringLiteral("Equipment name is required.");
    }
    const qint64 room = equipmentNumberOf(row, "RoomID");
    for (const ordered_json& known : rooms_) {
        // Both conditions must hold for the same room: room 4 of location 2 is refused when the
        // row names location 1. The location table itself is not consulted.
        if (equipmentNumberOf(known, "ID") == room &&
            equipmentNumberOf(known, "LocationID") == equipmentNumberOf(row, "LocationID")) {
            return std::nullopt;
        }
    }
    return QStringLiteral("Choose a location and a room of that location.");
}

StandinReply DemoEquipment::insert(const ordered_json& parameters) {
    ordered_json row = parameters;
    if (const auto problem = placeProblem(row)) {
        return StandinReply::failure("VAL-001", *problem);
    }
    // One above the highest ID held, whatever gaps there are: 2 and 9 give 10. An ID sent by the
    // caller is overwritten.
    qint64 id = 0;
    for (const ordered_json& known : rows_) {
        id = std::max(id, equipmentNumberOf(known, "ID"));
    }
    row["ID"] = id + 1;
    // The specification rows arrive before the equipment has its number, so the link to it is
    // filled in here. Update does not do this and stores them as sent.
    for (const char* key : {"ElectricalSpecification", "MechanicalSpecification"}) {
        if (row.contains(key) && row[key].is_array()) {
            for (ordered_json& spec : row[key]) {
                spec["equipment_id"] = id + 1;
            }
        }
    }
    row["CreatedDate"] = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    row.erase("bresp");
    rows_.push_back(std::move(row));
    return StandinReply::success("[]");
}

StandinReply DemoEquipment::update(const ordered_json& parameters) {
    ordered_json row = parameters;
    if (const auto problem = placeProblem(row)) {
        return StandinReply::failure("VAL-001", *problem);
    }
    row.erase("bresp");
    for (ordered_json& known : rows_) {
        if (equipmentNumberOf(known, "ID") == equipmentNumberOf(row, "ID")) {
            // Replaces the row whole, so CreatedDate and the specifications survive only if the
            // caller sends them back. The row is moved from here, which is fine because the method
            // returns at once.
            known = std::move(row);
            return StandinReply::success("[]");
        }
    }
    return StandinReply::failure("VAL-002", "No equipment with that ID.");
}

StandinReply DemoEquipment::remove(const ordered_json& parameters) {
    const qint64 id = equipmentNumberOf(parameters, "ID");
    ordered_json kept = ordered_json::array();
    for (const ordered_json& row : rows_) {
        if (equipmentNumberOf(row, "ID") != id) {
            kept.push_back(row);
        }
    }
    // Equal sizes mean no row had the ID, so rows_ is left alone and the caller gets a failure.
    if (kept.size() == rows_.size()) {
        return StandinReply::failure("VAL-002", "No equipment with that ID.");
    }
    rows_ = std::move(kept);
    return StandinReply::success("[]");
}

} // namespace qv::standin
