#pragma once

#include "core/models/api_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The equipment registry's back-end calls, one stored procedure each. Each takes the JSON text its
// caller built and sends it unchanged; every outcome, transport failures included, is an ApiResult.
class IEMEquipmentService {
public:
    virtual ~IEMEquipmentService() = default;

    // On status 1 the reply is an array of equipment rows.
    virtual QCoro::Task<ApiResult> equipmentListMainSelect(QString json) = 0;
    // {"ID": id}; on status 1 the reply's first row is the equipment.
    virtual QCoro::Task<ApiResult> equipmentByIDSelect(QString json) = 0;
    // The record's JSON object.
    virtual QCoro::Task<ApiResult> equipmentAdd(QString json) = 0;
    virtual QCoro::Task<ApiResult> equipmentUpdate(QString json) = 0;
    // {"ID": id}.
    virtual QCoro::Task<ApiResult> equipmentDelete(QString json) = 0;
};

} // namespace qv
