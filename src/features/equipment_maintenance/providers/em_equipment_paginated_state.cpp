/*
 * Converts the equipment list state to and from JSON, derives changed copies, and compares, hashes
 * and prints it. Reading goes from text to map to state, writing the other way, and both rely on
 * the same key names. A new field has to be added to the copy, both map directions, the text form,
 * equality and, where useful, the hash.
 */
#include "features/equipment_maintenance/providers/em_equipment_paginated_state.h"

#include "core/models/model_json.h"

#include <QHashFunctions>
#include <QStringList>

namespace qv {

// Sets the filters alone; the flags, page and rows keep the defaults of PaginatedState, which thus
// decide what a first load looks like.
EmEquipmentPaginatedState EmEquipmentPaginatedState::loading(const Filters& filters) {
    EmEquipmentPaginatedState state;
    state.selectedLocation = filters.selectedLocation;
    state.selectedRoom = filters.selectedRoom;
    state.searchKey = filters.searchKey;
    return state;
}

// A given value replaces the current one even when it is 0, false or empty: selectedRoom 0 goes
// back to all rooms, while leaving it out keeps room 5. totalCount is not carried over.
EmEquipmentPaginatedState EmEquipmentPaginatedState::copyWith(const Changes& c) const {
    EmEquipmentPaginatedState copy;
    copy.items = c.items.value_or(items);
    copy.isLoading = c.isLoading.value_or(isLoading);
    copy.isLoadingMore = c.isLoadingMore.value_or(isLoadingMore);
    copy.hasMore = c.hasMore.value_or(hasMore);
    copy.page = c.page.value_or(page);
    // An empty optional means "keep", so a copy cannot clear an error; that takes a state built
    // anew or a direct assignment to the field.
    copy.error = c.error ? c.error : error;
    copy.selectedLocation = c.selectedLocation.value_or(selectedLocation);
    copy.selectedRoom = c.selectedRoom.value_or(selectedRoom);
    copy.searchKey = c.searchKey.value_or(searchKey);
    return copy;
}

EmEquipmentPaginatedState::Filters EmEquipmentPaginatedState::filtersFromMap(const ordered_json& map) {
    // The values fill the struct by position. Both ids are qint64, so swapping them would still
    // compile.
    return {json::toIntTruncated(map, "selectedLocation", 0), json::toIntTruncated(map, "selectedRoom", 0),
            json::toTextOrEmpty(map, "searchKey")};
}

// fromMap reads these same keys. One renamed only here would not fail there but fall back to its
// default, such as page 1.
ordered_json EmEquipmentPaginatedState::toMap() const {
    ordered_json m;
    m["items"] = model_json::writeList(items);
    m["isLoading"] = isLoading;
    m["isLoadingMore"] = isLoadingMore;
    m["hasMore"] = hasMore;
    m["page"] = page;
    m["error"] = json::orNull(error);
    m["selectedLocation"] = selectedLocation;
    m["selectedRoom"] = selectedRoom;
    m["searchKey"] = searchKey;
    return m;
}

QString EmEquipmentPaginatedState::toJson() const {
    return json::writeCompactText(toMap());
}

EmEquipmentPaginatedState EmEquipmentPaginatedState::fromMap(const ordered_json& map) {
    json::requireObject(map, "EmEquipmentPaginatedState");
    // Starts from the loading state just for its filters; each flag is then overwritten, so an
    // absent "isLoading" reads as false and not as a load under way.
    EmEquipmentPaginatedState state = loading(filtersFromMap(map));
    const ordered_json* rows = json::find(map, "items");
    state.items = rows ? EmEquipmentModel::fromJsonList(*rows) : QList<EmEquipmentModel>();
    state.isLoading = json::toBool(map, "isLoading", false);
    state.isLoadingMore = json::toBool(map, "isLoadingMore", false);
    state.hasMore = json::toBool(map, "hasMore", false);
    state.page = json::toIntTruncated(map, "page", 1);
    state.error = json::toOptText(map, "error");
    return state;
}

EmEquipmentPaginatedState EmEquipmentPaginatedState::fromJson(const QString& text) {
    return fromMap(json::parse(text));
}

// Rows appear with id and name only: id 7 named Pump gives "EmEquipmentModel(ID: 7, Name: Pump)".
// A missing error prints as null, just like an error whose text is "null".
QString EmEquipmentPaginatedState::toString() const {
    QStringList rows;
    for (const EmEquipmentModel& item : items) {
        rows << QStringLiteral("EmEquipmentModel(ID: ") + QString::number(item.id) + QStringLiteral(", Name: ") +
                    item.name + QLatin1Char(')');
    }
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    const QStringList fields{
        QStringLiteral("items: [") + rows.join(QStringLiteral(", ")) + QLatin1Char(']'),
        QStringLiteral("isLoading: ") + flag(isLoading),
        QStringLiteral("isLoadingMore: ") + flag(isLoadingMore),
        QStringLiteral("hasMore: ") + flag(hasMore),
        QStringLiteral("page: ") + QString::number(page),
        QStringLiteral("error: ") + error.value_or(QStringLiteral("null")),
        QStringLiteral("selectedLocation: ") + QString::number(selectedLocation),
        QStringLiteral("selectedRoom: ") + QString::number(selectedRoom),
        QStringLiteral("searchKey: ") + searchKey,
    };
    return QStringLiteral("EmEquipmentPaginatedState(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool operator==(const EmEquipmentPaginatedState& a, const EmEquipmentPaginatedState& b) {
    return a.items == b.items && a.isLoading == b.isLoading && a.isLoadingMore == b.isLoadingMore &&
           a.hasMore == b.hasMore && a.page == b.page && a.error == b.error &&
           a.selectedLocation == b.selectedLocation && a.selectedRoom == b.selectedRoom && a.searchKey == b.searchKey;
}

// Rows enter with their count and their ids in order, so states whose rows differ elsewhere share
// a hash and are left to == to tell apart.
size_t qHash(const EmEquipmentPaginatedState& s, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, s.items.size());
    for (const EmEquipmentModel& item : s.items) {
        seed = combine(seed, item.id);
    }
    // No error and an empty error text hash alike though == separates them, which a hash may do.
    // totalCount must stay out, since == ignores it and equal states need equal hashes.
    seed = qHashMulti(seed, s.isLoading, s.isLoadingMore, s.hasMore, s.page, s.error.value_or(QString()),
                      s.selectedLocation, s.selectedRoom, s.searchKey);
    return seed;
}

} // namespace qv
