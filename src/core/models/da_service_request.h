#pragma once

#include "core/json/json.h"

#include <QString>
#include <QStringList>

namespace qv {

struct GenericApiJsonRequest;

// The body posted to the stored-procedure gateway. The one parameter value is the JSON text of the inner
// GenericApiJsonRequest, so the procedure's parameters end up nested as text twice.
struct DaServiceRequest {
    QString storedProcedure; // schema included, e.g. "dbo.sp_em_Location_List_Select"
    qint64 mode = 0;
    QStringList param{QStringLiteral("@JSONString")};
    QStringList paramValue;

    // The request running `procedure` with `inner` as its one parameter value.
    static DaServiceRequest forProcedure(const QString& procedure, const GenericApiJsonRequest& inner);
    ordered_json toJson() const;

    friend bool operator==(const DaServiceRequest&, const DaServiceRequest&) = default;
};

} // namespace qv
