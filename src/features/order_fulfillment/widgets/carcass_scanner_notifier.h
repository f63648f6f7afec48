#pragma once

#include "core/json/json.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/order_fulfillment/model/b_r_cooler_model.h"
#include "features/orders/data/iorder_fulfillment_service.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

// What the carcass pages show of their lookups: the recent results, whether a request runs, and the
// last failure.
struct CarcassLookupState {
    QList<BRCoolerModel> results;
    bool isLoading = false;
    std::optional<QString> errorMessage;

    // Keeps the results; the error becomes the given one, or none with clearError.
    CarcassLookupState copyWith(std::optional<bool> isLoading, std::optional<QString> errorMessage = std::nullopt,
                                bool clearError = false) const;

    friend bool operator==(const CarcassLookupState&, const CarcassLookupState&) = default;
};

// Looks carcasses up in the cooler records, one at a time by serial or carcass number (merged into the
// recent results) or by a free search (replacing them). Calls are not serialised: each reply lands in
// the state current when it arrives, and the last one decides loading and error. Nothing throws.
class CarcassScannerNotifier : public Notifier<CarcassLookupState> {
public:
    using ServiceFactory = std::function<std::shared_ptr<IOrderFulfillmentService>()>;

    // Without a factory, a new OrderFulfillmentService for every call.
    explicit CarcassScannerNotifier(ServiceFactory services = {});

    // Beef and bison by a serial of at least 1 ({"Serial": 42}), other animals by a carcass number
    // ({"CarcassNumber": "4521"}); a non-empty category goes along. Invalid input sends nothing.
    QCoro::Task<> lookup(QString input, std::optional<QString> animalCategory = std::nullopt,
                         bool isBeefBison = true);
    // Sends the parameters as they are, keys in their order; found rows replace the results.
    QCoro::Task<> search(ordered_json params);

private:
    // Sends the parameters: found rows merge into the results or replace them; none fail with notFound.
    QCoro::Task<> send(ordered_json params, QString notFound, bool merge);
    void fail(const QString& message);
    std::shared_ptr<IOrderFulfillmentService> service() const;

    ServiceFactory services_;
};

// Lives while a carcass page watches it, so its lookups last as long as the page that made them.
inline const Provider<CarcassScannerNotifier> carcassScannerProvider{
    "carcassScannerProvider", [](ProviderContainer&) { return std::make_shared<CarcassScannerNotifier>(); },
    Lifetime::AutoDispose};

} // namespace qv
