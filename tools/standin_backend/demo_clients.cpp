/*
 * Answers the client list, save and delete procedures from one JSON array that the constructor
 * loads and checks. A request passes through call() to list, save or remove, and the two that
 * write change rows_ in memory, so the next list already shows the result. Nothing is written back
 * to disk, so a new instance starts from the file again. Refused input gives a failure reply and
 * leaves rows_ as it was.
 */
#include "standin_backend/demo_clients.h"

#include <stdexcept>

namespace qv::standin {

namespace {

const QString kList = QStringLiteral("dbo.sp_mb_ruk_clients_list_select");
const QString kSave = QStringLiteral("dbo.sp_mb_ruk_clients_save");
const QString kDelete = QStringLiteral("dbo.sp_mb_ruk_clients_delete");

// Gives the fallback for a missing key and for a value that is not a JSON number, so the text "5"
// counts as absent.
qint64 numberOf(const ordered_json& row, std::string_view key, qint64 fallback) {
    const ordered_json* value = qv::json::find(row, key);
    return value && value->is_number() ? value->get<qint64>() : fallback;
}

bool matches(const ordered_json& row, const QString& search, qint64 kind) {
    // Kind 0 means no filter. A row without a numeric clientTypeId reads as 0, so it drops out
    // once a kind is asked for.
    if (kind != 0 && numberOf(row, "clientTypeId", 0) != kind) {
        return false;
    }
    if (search.isEmpty()) {
        return true;
    }
    for (const char* key : {"companyName", "firstName", "lastName"}) {
        if (textOf(row, key).contains(search, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

} // namespace

DemoClients::DemoClients(const QDir& folder)
    : rows_(readDemoFile(folder, QStringLiteral("clients.json")).value("clients", ordered_json())) {
    if (!rows_.is_array()) {
        throw std::runtime_error("demo data: clients.json has no \"clients\" list");
    }
}

bool DemoClients::serves(const QString& procedure) const {
    return procedure == kList || procedure == kSave || procedure == kDelete;
}

StandinReply DemoClients::call(const QString& procedure, const ordered_json& parameters) {
    if (procedure == kSave) {
        return save(parameters);
    }
    if (procedure == kDelete) {
        return remove(parameters);
    }
    // Reached for any name but save and delete, so another procedure in serves() needs its own
    // branch above.
    return list(parameters);
}

StandinReply DemoClients::list(const ordered_json& parameters) const {
    const QString search = textOf(parameters, "searchKey");
    const qint64 kind = numberOf(parameters, "clientTypeId", 0);
    const qint64 limit = std::max<qint64>(1, numberOf(parameters, "paging_limit", 20));
    // Page 3 with a limit of 20 starts at (3 - 1) * 20 = 40. The position below counts matching
    // rows, not stored ones, so a filter does not leave gaps in a page.
    const qint64 first = (std::max<qint64>(1, numberOf(parameters, "paging_page", 1)) - 1) * limit;
    ordered_json page = ordered_json::array();
    qint64 position = 0;
    for (const ordered_json& row : rows_) {
        if (!matches(row, search, kind)) {
            continue;
        }
        if (position >= first && position < first + limit) {
            page.push_back(row);
        }
        ++position;
    }
    return StandinReply::success(qv::json::writeCompactText(page));
}

StandinReply DemoClients::save(const ordered_json& parameters) {
    if (!parameters.is_object()) {
        return StandinReply::failure("VAL-001", "A save needs a client object.");
    }
    ordered_json row = parameters;
    row.erase("bresp");
    const qint64 id = numberOf(row, "id", 0);
    if (id > 0) {
        for (ordered_json& existing : rows_) {
            if (numberOf(existing, "id", 0) == id) {
                // The row is replaced whole, not merged: a field the caller leaves out is gone
                // afterwards.
                existing = std::move(row);
                return StandinReply::success("[]");
            }
        }
        return StandinReply::failure("SP-404", "Client not found.");
    }
    // Ids 3 and 7 give 8, and an empty list gives 1. A positive id never gets here: it is replaced
    // above or refused.
    qint64 next = 0;
    for (const ordered_json& existing : rows_) {
        next = std::max(next, numberOf(existing, "id", 0));
    }
    row["id"] = next + 1;
    rows_.push_back(std::move(row));
    return StandinReply::success("[]");
}

StandinReply DemoClients::remove(const ordered_json& parameters) {
    const ordered_json* id = qv::json::find(parameters, "id");
    if (!id || !id->is_number_integer()) {
        return StandinReply::failure("VAL-001", "A delete needs an integer id.");
    }
    ordered_json kept = ordered_json::array();
    for (const ordered_json& row : rows_) {
        if (numberOf(row, "id", 0) != id->get<qint64>()) {
            kept.push_back(row);
        }
    }
    rows_ = std::move(kept);
    return StandinReply::success("[]");
}

} // namespace qv::standin
