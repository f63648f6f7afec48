/*
 * Converts the reply envelope between JSON and its record, using the same keys both ways.
 */
#include "core/models/api_result.h"

namespace qv {

namespace {

constexpr const char* kBaseKey = "RUKResposneBase"; // the back end's spelling

const ordered_json& baseObject(const ordered_json& obj) {
    // An absent key is reported as missing here; a value of the wrong kind is left to
    // requireObject.
    const ordered_json* base = json::find(obj, kBaseKey);
    if (base == nullptr) {
        throw JsonReadError(kBaseKey, "missing");
    }
    return json::requireObject(*base, kBaseKey);
}

} // namespace

ApiResult ApiResult::empty() {
    // The payload is an empty JSON object rather than empty text, so it still parses.
    return {BaseResult{1, QString(), QString()}, QByteArrayLiteral("{}"), QString(), 0.0, false, 0};
}

ApiResult ApiResult::fromJson(const ordered_json& obj) {
    json::requireObject(obj, "ApiResult");
    // The values are matched to the members by position, so their order must follow the
    // declaration in the struct.
    return {BaseResult::fromJson(baseObject(obj)),
            json::toUtf8TextOrEmpty(obj, "apiResponse"),
            json::toTextOrEmpty(obj, "apiresponseHeader"),
            json::toNumber(obj, "apiScalarresponse", 0.0),
            json::toBool(obj, "IsAPIResponseEncrypted", false),
            json::toInt(obj, "httpStatusCode", 0)};
}

ordered_json ApiResult::toJson() const {
    return {{kBaseKey, bresp.toJson()},
            {"apiResponse", apiResponse.toStdString()},
            {"apiresponseHeader", apiResponseHeader},
            {"apiScalarresponse", apiScalarResponse},
            {"IsAPIResponseEncrypted", isApiResponseEncrypted},
            {"httpStatusCode", httpStatusCode}};
}

ApiResult ApiResult::copyWith(const Changes& c) const {
    // Only an unset optional keeps the old value; one set to empty, 0 or false replaces it.
    return {c.bresp.value_or(bresp),
            c.apiResponse.value_or(apiResponse),
            c.apiResponseHeader.value_or(apiResponseHeader),
            c.apiScalarResponse.value_or(apiScalarResponse),
            c.isApiResponseEncrypted.value_or(isApiResponseEncrypted),
            c.httpStatusCode.value_or(httpStatusCode)};
}

} // namespace qv
