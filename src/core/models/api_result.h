#pragma once

#include "core/json/json.h"
#include "core/models/base_result.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace qv {

// The reply envelope of every back-end call.
struct ApiResult {
    BaseResult bresp;               // "RUKResposneBase"
    // The payload: for the gateway, the JSON text of the result rows, in UTF-8 as it came (the rows are
    // read from it as it stands; a QString of it is made only where a text is shown).
    QByteArray apiResponse;
    QString apiResponseHeader;      // the reply's HTTP headers as the JSON text of an object
    double apiScalarResponse = 0.0; // a single number a call may return
    bool isApiResponseEncrypted = false;
    qint64 httpStatusCode = 0; // as the back end puts it in the envelope; 0 on failures the poster makes

    // A success without payload, for operations that have nothing to send.
    static ApiResult empty();
    // Fails unless "RUKResposneBase" holds an object.
    static ApiResult fromJson(const ordered_json& obj);
    ordered_json toJson() const;

    struct Changes {
        std::optional<BaseResult> bresp;
        std::optional<QByteArray> apiResponse;
        std::optional<QString> apiResponseHeader;
        std::optional<double> apiScalarResponse;
        std::optional<bool> isApiResponseEncrypted;
        std::optional<qint64> httpStatusCode;
    };
    ApiResult copyWith(const Changes& changes) const;

    friend bool operator==(const ApiResult&, const ApiResult&) = default;
};

} // namespace qv
