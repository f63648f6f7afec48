/*
 * Declares a flat record of one product option, in which units appear as an id with a name and a
 * symbol beside it. The members are public and nothing here keeps an id and its texts in
 * agreement, so code that changes a unit must set all three.
 */
#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>
#include <optional>

namespace qv {

// One packaging or scan option of a product. Members carry the wire keys' names.
struct ProductScanOptionModel {
    // Declaration order is part of the contract: fromJson and copyWith fill the members by
    // position.
    qint64 ID = 0;
    qint64 ProductID = 0;
    qint64 OptionUnitID = 0; // a RUKUnitTypes id
    QString OptionUnitName;
    QString OptionUnitSymbol;
    QString Name;
    QString Description;
    double Quantity = 0.0;
    // An integer on the wire, not a JSON boolean, as is isPrePacked; a true or false would not
    // match the required type.
    qint64 isAvailableForCustomer = 0;
    qint64 PerQTYUnitID = 0;
    QString PerQTYUnitName;
    QString PerQTYUnitSymbol;
    qint64 isPrePacked = 0;
    double PrePackedQty = 0.0;
    qint64 PrePackedUnitID = 0;
    QString PrePackedUnitName;
    QString PrePackedUnitSymbol;
    qint64 PrePackedMeasurementType = 0;
    DateTime CreatedDate;
    QString CreatedBy;

    static ProductScanOptionModel empty() { return {}; }
    // Every key is required with its type; the two quantities must be written as reals (5.0, not 5).
    static ProductScanOptionModel fromJson(const ordered_json& obj);
    ordered_json toJson() const;

    // Mirrors the record's members one for one, each optional so that "not changed" differs from 0
    // or "".
    struct Changes {
        std::optional<qint64> ID;
        std::optional<qint64> ProductID;
        std::optional<qint64> OptionUnitID;
        std::optional<QString> OptionUnitName;
        std::optional<QString> OptionUnitSymbol;
        std::optional<QString> Name;
        std::optional<QString> Description;
        std::optional<double> Quantity;
        std::optional<qint64> isAvailableForCustomer;
        std::optional<qint64> PerQTYUnitID;
        std::optional<QString> PerQTYUnitName;
        std::optional<QString> PerQTYUnitSymbol;
        std::optional<qint64> isPrePacked;
        std::optional<double> PrePackedQty;
        std::optional<qint64> PrePackedUnitID;
        std::optional<QString> PrePackedUnitName;
        std::optional<QString> PrePackedUnitSymbol;
        std::optional<qint64> PrePackedMeasurementType;
        std::optional<DateTime> CreatedDate;
        std::optional<QString> CreatedBy;
    };
    ProductScanOptionModel copyWith(const Changes& changes) const;

    // Compares each member, including the doubles exactly and CreatedDate, so two options with the
    // same ID can still be unequal.
    friend bool operator==(const ProductScanOptionModel&, const ProductScanOptionModel&) = default;
};

} // namespace qv
