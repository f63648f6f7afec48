/*
 * Keeps the shared holiday list in step with the back end through a service. A load replaces the
 * list, an add reloads it, and a delete removes the entry locally. Each operation is a coroutine
 * that may outlive the list, so it holds the service itself and tests the list before touching it
 * after a wait.
 */
#include "features/holiday/providers/holiday_list.h"

#include "core/async/spawn.h"
#include "core/paging/list_read_failure.h"
#include "features/holiday/data/holiday_service.h"

#include <QPointer>
#include <exception>
#include <optional>

namespace qv {

namespace {

BaseResult unexpected(const std::exception& error) {
    return BaseResult{0, HolidayList::kUnexpectedCode, QString::fromUtf8(error.what())};
}

// Built outside the coroutine: g++ 12 cannot keep a braced JSON literal in a coroutine frame.
QString deletePayload(qint64 id) {
    return json::writeCompactText({{"id", id}});
}

} // namespace

// A null service is replaced here, so the operations need no null test.
HolidayList::HolidayList(std::shared_ptr<IHolidayService> service)
    : service_(service ? std::move(service) : std::make_shared<HolidayService>()) {}

void HolidayList::build() {
    spawn(loadHolidays());
}

void HolidayList::ensureLoaded() {
    if (!loaded_ && loadsRunning_ == 0) {
        spawn(loadHolidays());
    }
}

QCoro::Task<> HolidayList::loadHolidays() {
    // Each load takes a number. If loads 1 and 2 overlap and 2 replies first, 1 later finds
    // latestLoad_ at 2 and drops its result, whether rows or a failure.
    const quint64 generation = ++latestLoad_;
    ++loadsRunning_;
    // The list may be discarded while the reply is on its way (tests, shut-down).
    QPointer<HolidayList> self(this);
    const std::shared_ptr<IHolidayService> service = service_;
    std::optional<QList<HolidayModel>> holidays;
    QString failure;
    std::exception_ptr unreadable;
    try {
        const ApiResult reply = co_await service->holidayListSelect();
        if (reply.bresp.status == 1) {
            holidays = HolidayModel::fromJsonList(json::parse(reply.apiResponse));
        } else {
            failure = reply.bresp.message;
        }
    } catch (const std::exception&) {
        // Held until the checks below, so that an outdated load's exception is not reported.
        unreadable = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // Counted down before the number is compared, since outdated loads have finished too;
    // otherwise isLoading() would stay true.
    --loadsRunning_;
    if (generation != latestLoad_) {
        co_return;
    }
    if (unreadable) {
        // A malformed reply changes the list no more than a failed one; its reader's text means
        // nothing to a user and goes to the log.
        failure = listReadFailure(unreadable, HolidayService::kListProcedure);
    }
    if (!holidays) {
        // An error_ with no value differs even from an empty reason, so a first failure without
        // text is still announced.
        const bool news = error_ != failure;
        error_ = failure;
        if (news) {
            emit changed();
        }
        co_return;
    }
    loaded_ = true;
    const bool cleared = error_.has_value();
    error_.reset();
    // Compared before the move below empties the new rows. When they equal the old ones, the
    // cleared error is the only change and is announced separately.
    const bool same = state() == *holidays;
    setState(std::move(*holidays));
    if (cleared && same) {
        emit changed();
    }
}

QCoro::Task<BaseResult> HolidayList::addHoliday(ordered_json payload) {
    QPointer<HolidayList> self(this);
    const std::shared_ptr<IHolidayService> service = service_;
    try {
        const ApiResult reply = co_await service->holidayInsert(json::writeCompactText(payload));
        if (reply.bresp.status == 1 && self) {
            co_await self->loadHolidays();
        }
        // The insert's own reply is returned: a reload that fails shows in loadError() and does
        // not turn the add into a failure.
        co_return reply.bresp;
    } catch (const std::exception& error) {
        co_return unexpected(error);
    }
}

QCoro::Task<BaseResult> HolidayList::deleteHoliday(qint64 id) {
    QPointer<HolidayList> self(this);
    const std::shared_ptr<IHolidayService> service = service_;
    try {
        const ApiResult reply = co_await service->holidayDelete(deletePayload(id));
        if (reply.bresp.status == 1 && self) {
            // The list is read after the reply, so rows loaded during the wait are kept.
            QList<HolidayModel> kept = self->state();
            kept.removeIf([id](const HolidayModel& holiday) { return holiday.id == id; });
            self->setState(std::move(kept));
        }
        co_return reply.bresp;
    } catch (const std::exception& error) {
        co_return unexpected(error);
    }
}

} // namespace qv
