#pragma once

#include "core/json/json_loose.h"

#include <QList>
#include <QString>

namespace qv {

// One row of the cooler search: a carcass (or one side of it) hanging in the plant's cooler. Only read,
// never sent back, so it has no writer. The reader takes all 48 keys the back end sends and keeps the
// 13 the client uses; the others are still checked, so a badly typed row fails as a whole.
struct BRCoolerModel {
    qint64 id = 0; // the identity of a row everywhere in carcass lookup
    qint64 serial = 0;
    double weight = 0.0; // lbs
    QString partCode;
    QString dateLogged;
    QString partName;
    QString animalType;
    double originalWeight = 0.0; // lbs
    QString brStatus;
    qint64 sideNumber = 0; // below 1: the whole carcass
    double sideWeight = 0.0; // lbs
    QString customNumber;
    QString carcassNumber;

    static BRCoolerModel empty() { return {}; }
    // Integers strict, reals any number, texts any value as text, flags true only for the number 1;
    // missing or null values give zero, "" or false. Throws JsonReadError naming the key.
    static BRCoolerModel fromJson(const ordered_json& obj);
    static QList<BRCoolerModel> fromJsonList(const ordered_json& list);

    // The first ten characters of dateLogged ("2025-01-31" of "2025-01-31T00:00:00").
    QString slaughterDate() const { return dateLogged.left(10); }
    // The weight of what the row stands for: the carcass, or the side when it is one.
    double effectiveWeight() const { return sideNumber < 1 ? weight : sideWeight; }

    friend bool operator==(const BRCoolerModel&, const BRCoolerModel&) = default;
};

} // namespace qv
