#pragma once

#include "core/paging/paginated_state.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"

#include <QString>
#include <optional>

namespace qv {

// What an equipment list load asks for.
struct EmEquipmentFilters {
    qint64 selectedLocation = 0; // 0: all locations
    qint64 selectedRoom = 0;     // 0: all rooms
    QString searchKey;
};

// The equipment list with the filters of the load that produced it (0: all locations, all rooms).
// Unlike the plain list state, a copy keeps an earlier error unless it is given a new one, and the
// list never counts its rows: totalCount is always 0 and takes no part in ==, toMap or the text form.
struct EmEquipmentPaginatedState : PaginatedState<EmEquipmentModel> {
    qint64 selectedLocation = 0;
    qint64 selectedRoom = 0;
    QString searchKey;

    using Filters = EmEquipmentFilters;

    // A first load under way for the filters.
    static EmEquipmentPaginatedState loading(const Filters& filters = {});

    struct Changes {
        std::optional<QList<EmEquipmentModel>> items;
        std::optional<bool> isLoading;
        std::optional<bool> isLoadingMore;
        std::optional<bool> hasMore;
        std::optional<qint64> page;
        std::optional<QString> error; // not given: the copy keeps the current one
        std::optional<qint64> totalCount; // accepted and ignored
        std::optional<qint64> selectedLocation;
        std::optional<qint64> selectedRoom;
        std::optional<QString> searchKey;
    };
    EmEquipmentPaginatedState copyWith(const Changes& changes) const;

    // The three filters of a request or state map: absent or null gives 0, 0 and "", a number is
    // truncated; a value of another kind throws JsonReadError.
    static Filters filtersFromMap(const ordered_json& map);

    ordered_json toMap() const;
    QString toJson() const;
    // Absent keys take their defaults ("page" 1, flags false); rows read strictly.
    static EmEquipmentPaginatedState fromMap(const ordered_json& map);
    static EmEquipmentPaginatedState fromJson(const QString& text);
    // For logs: the type's name and every field but totalCount.
    QString toString() const;

    friend bool operator==(const EmEquipmentPaginatedState& a, const EmEquipmentPaginatedState& b);
};

size_t qHash(const EmEquipmentPaginatedState& state, size_t seed = 0);

} // namespace qv
