#pragma once

#include "core/async/run_in_background.h"
#include "core/json/json.h"
#include "core/models/api_exception.h"
#include "core/models/api_result.h"
#include "core/models/base_result.h"
#include "core/paging/list_read_failure.h"
#include "core/paging/rows_of_text.h"
#include "core/platform/freed_memory.h"

#include <QCoroTask>
#include <QList>
#include <exception>
#include <functional>
#include <optional>

namespace qv {

// The rows of a list reply whose rows are all readable; a reply that is not a list of them throws.
template <typename T> QList<T> readableRows(const ApiResult& reply) {
    const ordered_json rows = json::parse(reply.apiResponse);
    if (!rows.is_array()) {
        throw JsonReadError("apiResponse", "expected a list of rows");
    }
    QList<T> out;
    out.reserve(qsizetype(rows.size()));
    for (const ordered_json& row : rows) {
        out.append(T::fromJson(json::requireObject(row, "row")));
    }
    return out;
}

// The rows of a list reply for the drop-down holders, which offer nothing when the back end refuses:
// a refused reply gives no rows; a reply that is not a list of readable rows throws.
template <typename T> QList<T> rowsOrEmpty(const ApiResult& reply) {
    if (reply.bresp.status != 1) {
        return {};
    }
    return readableRows<T>(reply);
}

// The rows of a list reply for the holders behind lists and panels: a refused or failed reply throws
// with its message, so the holder's error state shows the failure and never an empty list. A reply
// that does not read throws with no words (its reader's detail goes to the log under `procedure`, the
// one the reply came from).
template <typename T> QList<T> rowsOrFailure(const ApiResult& reply, const QString& procedure) {
    if (reply.bresp.status != 1) {
        throw ApiException(reply.bresp.message);
    }
    try {
        return readableRows<T>(reply);
    } catch (const std::exception& e) {
        throw ApiException(listReadFailure(e, procedure));
    }
}

// From this many bytes of rows on, a reply is read on a worker (as the paged lists read theirs).
inline constexpr qsizetype kRowsReadOffThreadFrom = 1 << 20;

// rowsOrFailure for a reply of every row, which may be large: from kRowsReadOffThreadFrom bytes on the
// rows are read on a worker, and the reply's text is freed there, so the window never waits on them.
template <typename T> QCoro::Task<QList<T>> readRowsOrFailure(ApiResult reply, QString procedure) {
    if (reply.bresp.status != 1 || reply.apiResponse.size() < kRowsReadOffThreadFrom) {
        co_return rowsOrFailure<T>(reply, procedure);
    }
    // A named function: g++ 12 destroys a temporary in a co_await expression twice.
    std::function<QList<T>()> read = [text = std::move(reply.apiResponse)]() mutable {
        QList<T> rows = rowsOfText<T>(std::move(text));
        returnFreedMemory();
        return rows;
    };
    std::optional<QList<T>> rows;
    QString failure;
    try {
        rows = co_await runInBackground<QList<T>>(std::move(read));
    } catch (const std::exception& e) {
        failure = listReadFailure(e, procedure);
    }
    if (!rows) {
        throw ApiException(failure);
    }
    co_return std::move(*rows);
}

// Awaits a load whose failure the holder's own state already shows.
template <typename T> QCoro::Task<> awaitShownInState(QCoro::Task<T> load) {
    try {
        co_await std::move(load);
    } catch (const std::exception&) {
    }
}

// The rows whose location is `locationId`, in reply order.
template <typename T, typename Field> QList<T> rowsOfLocation(QList<T> rows, qint64 locationId, Field field) {
    QList<T> kept;
    for (T& row : rows) {
        if (row.*field == locationId) {
            kept.append(std::move(row));
        }
    }
    return kept;
}

// {"paging_page": 1, "paging_limit": 100000}, after `first` keys when given.
inline QString allRowsRequest(ordered_json first = ordered_json::object()) {
    first["paging_page"] = 1;
    first["paging_limit"] = 100000;
    return json::writeCompactText(first);
}

// A save that must never fail its caller: anything thrown becomes status 0 "EX-9999" with its text.
inline BaseResult unexpectedResult(const std::exception& e) {
    return BaseResult{0, QStringLiteral("EX-9999"), QString::fromUtf8(e.what())};
}

} // namespace qv
