/*
 * Turns typed input or ready-made parameters into one cooler search and publishes the outcome as
 * lookup state. A lookup first passes through lookupRequest, which either refuses the input or
 * builds the parameters, while a free search goes straight to send. There the state is marked
 * loading, the service is awaited, and the reply ends in a state with loading off: rows on
 * success, otherwise a message beside the results already held.
 */
#include "features/order_fulfillment/widgets/carcass_scanner_notifier.h"

#include "features/order_fulfillment/widgets/carcass_constants.h"
#include "features/orders/data/order_fulfillment_service.h"

#include <QPointer>
#include <exception>

namespace qv {

namespace {

struct Request {
    std::optional<ordered_json> params; // none: the input was refused
    QString refusal;
    QString noun; // "Serial" or "Carcass #"
    QString text; // the trimmed input
};

QString quoted(const QString& input) {
    return QLatin1Char('"') + input + QLatin1Char('"');
}

// Built outside the coroutine: g++ 12 cannot keep a braced JSON literal in a coroutine frame.
Request lookupRequest(const QString& input, const std::optional<QString>& category, bool isBeefBison) {
    Request request;
    request.text = input.trimmed();
    request.noun = isBeefBison ? QStringLiteral("Serial") : QStringLiteral("Carcass #");
    ordered_json params = ordered_json::object();
    if (isBeefBison) {
        bool ok = false;
        const qint64 serial = request.text.toLongLong(&ok);
        // Text that is empty, not a whole number or too large for 64 bits leaves ok false, so " 42
        // " becomes 42 while "12a" and "0" are refused.
        if (!ok || serial < 1) {
            request.refusal = QStringLiteral("Invalid serial: ") + quoted(input);
            return request;
        }
        params["Serial"] = serial;
    } else {
        // A carcass number stays text, so "0452" keeps its leading zero; only blank input is
        // refused.
        if (request.text.isEmpty()) {
            request.refusal = QStringLiteral("Invalid carcass #: ") + quoted(input);
            return request;
        }
        params["CarcassNumber"] = request.text.toStdString();
    }
    if (category && !category->isEmpty()) {
        params["AnimalCategory"] = category->toStdString();
    }
    request.params = std::move(params);
    return request;
}

// Rethrows the exception to find its type. The pointer must not be null, which holds because send
// calls this from inside its catch block.
QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Error: unknown error");
    }
}

} // namespace

CarcassLookupState CarcassLookupState::copyWith(std::optional<bool> loading, std::optional<QString> error,
                                                bool clearError) const {
    CarcassLookupState next = *this;
    next.isLoading = loading.value_or(isLoading);
    // Passing no error keeps the current one, so removing it takes clearError, which also wins
    // over a given error.
    next.errorMessage = clearError ? std::nullopt : (error ? error : errorMessage);
    return next;
}

CarcassScannerNotifier::CarcassScannerNotifier(ServiceFactory services)
    : services_(std::move(services)) {}

std::shared_ptr<IOrderFulfillmentService> CarcassScannerNotifier::service() const {
    return services_ ? services_() : std::make_shared<OrderFulfillmentService>();
}

void CarcassScannerNotifier::fail(const QString& message) {
    setState(state().copyWith(false, message));
}

QCoro::Task<> CarcassScannerNotifier::lookup(QString input, std::optional<QString> animalCategory,
                                             bool isBeefBison) {
    const Request request = lookupRequest(input, animalCategory, isBeefBison);
    if (!request.params) {
        fail(request.refusal);
        co_return;
    }
    co_await send(*request.params,
                  request.noun + QLatin1Char(' ') + request.text + QStringLiteral(" not found in BR Cooler."), true);
}

QCoro::Task<> CarcassScannerNotifier::search(ordered_json params) {
    co_await send(std::move(params), QStringLiteral("No records found."), false);
}

QCoro::Task<> CarcassScannerNotifier::send(ordered_json params, QString notFound, bool merge) {
    // Becomes null if the notifier is destroyed during the await, as may happen when the page
    // closes. After the await, no member may be touched before this is checked.
    QPointer<CarcassScannerNotifier> self(this);
    setState(state().copyWith(true, std::nullopt, true));
    // Held here for the whole request, because a service made for this call may have no other
    // owner.
    const std::shared_ptr<IOrderFulfillmentService> fulfillment = service();
    QString failure;
    try {
        const ApiResult reply = co_await fulfillment->brCoolerSearch(json::writeCompactText(params));
        if (!self) {
            co_return;
        }
        if (reply.bresp.status != 1) {
            failure = reply.bresp.message;
        } else {
            // A reply that cannot be parsed throws, and the catch below turns that into an error
            // message.
            QList<BRCoolerModel> rows = BRCoolerModel::fromJsonList(json::parse(reply.apiResponse));
            if (rows.isEmpty()) {
                failure = notFound;
            } else {
                // Merged into the results current now, which other replies may have changed meanwhile.
                CarcassLookupState next;
                // The fresh state starts with loading off and no error, so publishing it also ends
                // the request.
                next.results = merge ? mergeLookupResults(state().results, rows) : std::move(rows);
                setState(std::move(next));
                co_return;
            }
        }
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (self) {
        fail(failure);
    }
}

} // namespace qv
