#pragma once

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace qv {

// Tracking of a product from another maker, or of fresh or frozen goods: either a date or a serial/lot
// number.
struct NonRUKTrackingModel {
    // Kinds of productionDateType; any kind not listed is a best-before date.
    static constexpr qint64 kNoDateKind = 0;
    static constexpr qint64 kProductionDateKind = 1;
    static constexpr qint64 kOtherDateKind = 9;

    qint64 selectionType = 0; // 0: holds a date; anything else: a serial or lot number
    qint64 productionDateType = kNoDateKind;
    QString dateDescription; // the words for a date of the "other" kind
    QString selectedDate;
    QString serialLotNumber;

    static NonRUKTrackingModel empty() { return {}; }
    static NonRUKTrackingModel fromMap(const ordered_json& map);
    ordered_json toJson() const;

    bool hasValidData() const;
    // "Prod: <date>", "BB: <date>", "Other: <words>" or the lot number; "" when no date kind is chosen.
    QString displayText() const;

    struct Changes {
        std::optional<qint64> selectionType;
        std::optional<qint64> productionDateType;
        std::optional<QString> dateDescription;
        std::optional<QString> selectedDate;
        std::optional<QString> serialLotNumber;
    };
    NonRUKTrackingModel copyWith(const Changes& changes) const;

    friend bool operator==(const NonRUKTrackingModel&, const NonRUKTrackingModel&) = default;
};

} // namespace qv
