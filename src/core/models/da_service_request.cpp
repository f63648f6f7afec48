/*
 * Builds the two-layer body of a stored-procedure call. forProcedure turns the inner request into
 * compact JSON text, and toJson later places that text in the paramValue array of the outer
 * object.
 */
#include "core/models/da_service_request.h"

#include "core/models/generic_api_json_request.h"

namespace qv {

namespace {

// Starts from an explicit array so that an empty list is written as [] and not as null.
ordered_json textArray(const QStringList& texts) {
    ordered_json out = ordered_json::array();
    for (const auto& t : texts) {
        out.push_back(t);
    }
    return out;
}

} // namespace

DaServiceRequest DaServiceRequest::forProcedure(const QString& procedure,
                                                const GenericApiJsonRequest& inner) {
    DaServiceRequest request;
    request.storedProcedure = procedure;
    // param keeps its default single name, so the one value set here leaves both lists with one
    // entry.
    request.paramValue = {json::writeCompactText(inner.toJson())};
    return request;
}

ordered_json DaServiceRequest::toJson() const {
    return {{"StoredProcedure", storedProcedure},
            {"Mode", mode},
            {"param", textArray(param)},
            {"paramValue", textArray(paramValue)}};
}

} // namespace qv
