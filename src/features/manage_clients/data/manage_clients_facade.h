#pragma once

#include "core/models/api_result.h"
#include "features/manage_clients/data/imanage_clients_service.h"
#include "features/manage_clients/model/client_model.h"
#include "features/orders/model/ruk_order_model.h"

#include <QCoroTask>
#include <memory>

namespace qv {

// Builds the client requests, checks what must be checked before anything is sent, and turns every
// exception into a failed result: callers always get an ApiResult.
class ManageClientsFacade {
public:
    static constexpr int kPageSize = 20;
    static inline const QString kValidationCode = QStringLiteral("VAL-001");

    explicit ManageClientsFacade(std::shared_ptr<IManageClientsService> service);

    // clientTypeId: 0 every kind, 1 companies, 2 persons; page counted from 1.
    QCoro::Task<ApiResult> getClientList(int clientTypeId, int page, QString searchKey);
    // One procedure for new (id 0) and existing clients; only the names are checked.
    QCoro::Task<ApiResult> saveClient(ClientModel client);
    QCoro::Task<ApiResult> deleteClient(qint64 id);
    // Saves the order's customer as a new client; an empty success when the order has none.
    QCoro::Task<ApiResult> saveClientFromOrder(RukOrderModel order);

    // Status 0, "EX9999": what any exception on the way becomes.
    static const BaseResult& defaultError();
    // The client an order's customer becomes; nullopt without a customer.
    static std::optional<ClientModel> clientFromOrder(const RukOrderModel& order);

private:
    std::shared_ptr<IManageClientsService> service_;
};

} // namespace qv
