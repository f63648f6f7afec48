#pragma once

#include "core/async/run_in_background.h"
#include "core/async/spawn.h"
#include "core/models/api_exception.h"
#include "core/models/api_result.h"
#include "core/paging/list_read_failure.h"
#include "core/paging/paginated_state.h"
#include "core/paging/rows_freed_off_thread.h"
#include "core/paging/rows_of_text.h"
#include "core/platform/freed_memory.h"
#include "core/state/notifier.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <exception>
#include <functional>

namespace qv {

// Names the rows a paged list holds, so that whoever shows them can tell what changed since: `id` is new
// whenever the rows change (a change of flags only keeps it); `previous` is the id just before, whose
// first `kept` rows are still the first rows (all of them after a page was appended, none after any
// other change). Ids are unique in the process; 0 names no rows.
struct RowsRevision {
    quint64 id = 0;
    quint64 previous = 0;
    qsizetype kept = 0;
};

// A new rows id, unique in the process.
inline quint64 nextRowsRevisionId() {
    static std::atomic<quint64> last{0};
    return ++last;
}

// The protocol every paged list follows. A subclass names its service call (fetch) and the procedure
// it calls, and may add fixed parameters, take the total from the rows or refuse an empty page; rows
// read by T::fromJson. A failed first page is the state's error, as listReadFailure keeps it.
//
// Every loadInitial starts a new generation; a reply (first or further page) that belongs to an
// older generation is dropped, so the rows of an older search never replace or join a newer list.
// At most one further page is requested at a time. A reply from kReadOffThreadFrom bytes on is read on a
// worker thread, so a large list never freezes the window while it is read.
template <typename T, typename State = PaginatedState<T>>
class PaginatedListNotifier : public Notifier<std::shared_ptr<const State>> {
public:
    using StatePtr = std::shared_ptr<const State>;
    static constexpr qsizetype kReadOffThreadFrom = 1 << 20;
    // Rows left for other rows (a new search) or by a list that ends are freed on a worker thread from this
    // many on (see freeRows).
    static constexpr qsizetype kFreedOffThreadFrom = kRowsFreedOffThreadFrom;

    ~PaginatedListNotifier() override {
        // A list that ends (disposed, invalidated) frees its rows on a worker too, once whoever showed them
        // has let go of them.
        if (list().items.size() >= kFreedOffThreadFrom) {
            freeOffThread(list().items);
        }
        if (readLargeReply_) {
            returnFreedMemorySoon(); // the rows, freed as the list ends
        }
    }

    const State& list() const { return *this->state(); }
    int pagingLimit() const { return pagingLimit_; }
    // What the rows of list() are since the state before (RecordListModel::setRecords reads it).
    const RowsRevision& rowsRevision() const { return rows_; }

    // The rows of a reply's payload (the UTF-8 JSON text of a list), each read by T::fromJson; an empty
    // list throws `emptyError` when given. Read as rowsOfText reads it, never whole.
    static QList<T> rowsIn(QByteArray apiResponse, const std::optional<QString>& emptyError) {
        QList<T> out = rowsOfText<T>(std::move(apiResponse));
        if (out.isEmpty() && emptyError) {
            throw ApiException(*emptyError);
        }
        return out;
    }

    // A large reply's rows as the worker reads them: what reading it freed (its text, the document read
    // from it) goes back to the system there, rather than staying resident for the next read.
    static QList<T> rowsOfLargeReply(QByteArray text, const std::optional<QString>& emptyError) {
        QList<T> rows = rowsIn(std::move(text), emptyError);
        returnFreedMemory();
        return rows;
    }

    // Loads page 1 with the filter (the JSON text of an object), replacing the items.
    QCoro::Task<> loadInitial(QString filter = QStringLiteral("{}")) {
        const quint64 generation = ++generation_;
        QPointer<QObject> alive(this);
        set(std::make_shared<State>(initialState()));
        if (!alive) { // a watcher ended the list
            co_return;
        }
        std::optional<QList<T>> rows;
        std::exception_ptr failure;
        try {
            ApiResult reply = co_await fetch(requestText(filter, 1));
            if (!alive || generation != generation_) {
                co_return;
            }
            rows = co_await readRows(std::move(reply), true);
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        if (!alive || generation != generation_) {
            co_return;
        }
        if (!rows) {
            // Only the failure the list shows is told (and logged); an older search's is dropped with it.
            set(std::make_shared<State>(
                list().copyWith({.isLoading = false, .error = listReadFailure(failure, procedure_)})));
            co_return;
        }
        const qint64 total = totalFrom(*rows).value_or(0);
        const bool full = rows->size() == pagingLimit_;
        set(std::make_shared<State>(list().copyWith(
            {.items = std::move(*rows), .isLoading = false, .hasMore = full, .page = 1, .totalCount = total})));
    }

    // Loads the next page with the same filter and appends it. A failure changes nothing but the
    // loading flag, so the next call asks for the same page again.
    QCoro::Task<> loadMore(QString filter = QStringLiteral("{}")) {
        if (list().isLoadingMore || !list().hasMore) {
            co_return;
        }
        const quint64 generation = generation_;
        const qint64 next = list().page + 1;
        QPointer<QObject> alive(this);
        set(std::make_shared<State>(list().copyWith({.isLoadingMore = true})));
        if (!alive) {
            co_return;
        }
        std::optional<QList<T>> rows;
        try {
            ApiResult reply = co_await fetch(requestText(filter, next));
            if (alive && generation == generation_) {
                rows = co_await readRows(std::move(reply), false);
            }
        } catch (const std::exception&) {
            rows.reset();
        }
        if (!alive || generation != generation_) {
            co_return;
        }
        if (!rows) {
            set(std::make_shared<State>(list().copyWith({.isLoadingMore = false})));
            co_return;
        }
        QList<T> items = takeItems();
        const qsizetype held = items.size();
        const bool full = rows->size() == pagingLimit_;
        items.append(std::move(*rows));
        setAppended(std::make_shared<State>(list().copyWith(
                        {.items = std::move(items), .isLoadingMore = false, .hasMore = full, .page = next})),
                    held);
    }

protected:
    PaginatedListNotifier(int pagingLimit, QString procedure)
        : Notifier<StatePtr>(std::make_shared<State>(State::loading()))
        , pagingLimit_(pagingLimit)
        , procedure_(std::move(procedure)) {}

    // Starts the first load on the next event-loop turn (a constructor cannot call fetch()).
    void startInitialLoad(QString filter = QStringLiteral("{}")) {
        QMetaObject::invokeMethod(
            this,
            [this, filter] {
                if (generation_ == 0) { // a screen may have started its own first load meanwhile
                    spawn(loadInitial(filter));
                }
            },
            Qt::QueuedConnection);
    }

    // The service call with the parameters' JSON text.
    virtual QCoro::Task<ApiResult> fetch(QString jsonText) = 0;
    // Fixed keys of this list (an order-status filter, for example).
    virtual void addFixedParameters(ordered_json& /*params*/) const {}
    // Lists whose rows carry the total count return it here.
    virtual std::optional<qint64> totalFrom(const QList<T>& /*rows*/) const { return std::nullopt; }
    // Some lists count an empty first page as a failure with a message of their own.
    virtual std::optional<QString> emptyPageError() const { return std::nullopt; }
    // The state loadInitial starts from; lists with filter fields keep them.
    virtual State initialState() const { return State::loading(); }

    // A state with other rows than the current one gets a new rows revision; the same rows (a copy that
    // changed only flags shares them) keep theirs.
    void set(StatePtr next) {
        const QList<T>& now = list().items;
        QList<T> left;
        if (next->items.constData() != now.constData() || next->items.size() != now.size()) {
            revise(0);
            if (now.size() >= kFreedOffThreadFrom) {
                left = now;
            }
        }
        this->setState(std::move(next));
        freeOffThread(std::move(left));
    }
    // A state whose rows are the current rows, the first `held` of them, with rows added after them.
    void setAppended(StatePtr next, qsizetype held) {
        revise(held);
        this->setState(std::move(next));
    }

private:
    QString requestText(const QString& filter, qint64 page) const {
        ordered_json params = json::requireObject(json::parse(filter), "filter");
        params["paging_page"] = page;
        params["paging_limit"] = pagingLimit_;
        addFixedParameters(params);
        return json::writeCompactText(params);
    }

    // The rows held, taken from the state when nothing else shares it, so appending a page costs what
    // the page holds rather than a copy of every row held.
    QList<T> takeItems() {
        if (this->state().use_count() == 1) {
            // Every state is made by make_shared<State>, so the object itself is not const.
            return std::move(const_cast<State&>(*this->state()).items);
        }
        return list().items;
    }

    // The rows of a reply, each read by T::fromJson. A large reply's text moves to the worker that
    // reads it, so that it is also freed there rather than on the UI thread.
    QCoro::Task<QList<T>> readRows(ApiResult reply, bool firstPage) const {
        if (reply.bresp.status != 1) {
            throw ApiException(reply.bresp.message);
        }
        std::optional<QString> emptyError = firstPage ? emptyPageError() : std::nullopt;
        if (reply.apiResponse.size() < kReadOffThreadFrom) {
            co_return rowsIn(reply.apiResponse, emptyError);
        }
        readLargeReply_ = true;
        // A named function: g++ 12 destroys a temporary in a co_await expression twice.
        std::function<QList<T>()> read = [text = std::move(reply.apiResponse),
                                          emptyError = std::move(emptyError)]() mutable {
            return rowsOfLargeReply(std::move(text), emptyError);
        };
        QList<T> rows = co_await runInBackground<QList<T>>(std::move(read));
        co_return rows;
    }

    static void freeOffThread(QList<T> rows) { freeRows(std::move(rows)); }

    void revise(qsizetype kept) { rows_ = {nextRowsRevisionId(), rows_.id, kept}; }

    int pagingLimit_;
    QString procedure_;
    mutable bool readLargeReply_ = false;
    quint64 generation_ = 0;
    RowsRevision rows_;
};

} // namespace qv
