#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>
#include <optional>

namespace qv {

// One picture attached to an equipment, location or room, as the back end sends and takes it.
// imageThumbURL may be absent (null on the wire); it is then written as "".
struct EMImageModel {
    QString uuid;
    qint64 id = 0;
    QString fileName;
    QString fileType;
    QString fileData; // the file in Base64
    QString description;
    DateTime dateCreated;
    QString uploadedBy;
    qint64 sequence = 3;
    std::optional<QString> imageThumbURL;

    // A blank picture: empty texts, id 0, sequence 3, created "now" by the current clock.
    static EMImageModel empty();
    static EMImageModel fromJson(const ordered_json& obj);
    // "DateCreated" as the date alone (YYYY-MM-DD, in the value's own zone).
    ordered_json toJson() const;

    struct Changes {
        std::optional<QString> uuid;
        std::optional<qint64> id;
        std::optional<QString> fileName;
        std::optional<QString> fileType;
        std::optional<QString> fileData;
        std::optional<QString> description;
        std::optional<DateTime> dateCreated;
        std::optional<QString> uploadedBy;
        std::optional<qint64> sequence;
        std::optional<QString> imageThumbURL;
    };
    EMImageModel copyWith(const Changes& changes) const;

    friend bool operator==(const EMImageModel&, const EMImageModel&) = default;
};

} // namespace qv
