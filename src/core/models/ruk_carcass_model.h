#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// The carcass a build line was cut from, as the carcass lookup found it.
struct RUKCarcassModel {
    QString carcassType; // "Beef", "Bison", "Pork", ...
    QString slaughterDate;
    QString serialNumber;
    double weightInLbs = 0.0;
    QString customNumber;
    QString carcassNumber;
    double capturedWeight = 0.0;
    qint64 brCoolerId = 0; // 0 when the lookup found no cooler record
    QString sourcePartCode;
    QString selectedPartCode;

    struct PartCode {
        QString code;
        QString name;
    };
    // The part codes with their display names: CCS, SDE, FRN, HND.
    static const QList<PartCode>& partCodes();
    // The name of a listed part code; nullopt for an empty or unlisted one.
    static std::optional<QString> partName(const QString& code);
    // Whole carcasses and sides must be narrowed to a part before they are used.
    static bool _needsPartSelector(const QString& partCode);

    static RUKCarcassModel empty() { return {}; }
    static RUKCarcassModel fromMap(const ordered_json& map);
    ordered_json toJson() const;

    bool isBeefOrBison() const;
    bool hasValidData() const;
    // "Beef · Front · 612.2 lbs", or without the part when none is chosen; "" when not valid.
    QString displayText() const;

    struct Changes {
        std::optional<QString> carcassType;
        std::optional<QString> slaughterDate;
        std::optional<QString> serialNumber;
        std::optional<double> weightInLbs;
        std::optional<QString> customNumber;
        std::optional<QString> carcassNumber;
        std::optional<double> capturedWeight;
        std::optional<qint64> brCoolerId;
        std::optional<QString> sourcePartCode;
        std::optional<QString> selectedPartCode;
    };
    RUKCarcassModel copyWith(const Changes& changes) const;

    friend bool operator==(const RUKCarcassModel&, const RUKCarcassModel&) = default;
};

} // namespace qv
