#pragma once

#include "core/json/json.h"
#include "core/models/base_result.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/holiday/data/iholiday_service.h"
#include "features/holiday/model/holiday_model.h"

#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>

namespace qv {

// The holiday calendar for the whole run. Readers see a plain list, in the server's order: empty
// until a load succeeds. A failed load leaves the list as it was and keeps its reason in
// loadError() until a load succeeds; only the latest started load may replace the list, so an early
// slow reply cannot undo the reload that follows an add.
class HolidayList : public Notifier<QList<HolidayModel>> {
public:
    static inline const QString kUnexpectedCode = QStringLiteral("EX-9999");

    // Without a service, one of its own over the application's gateway.
    explicit HolidayList(std::shared_ptr<IHolidayService> service = {});

    // Starts the first load without waiting for it.
    void build();
    // Never fails; replaces the list with the server's on success.
    QCoro::Task<> loadHolidays();
    // Starts a load unless one has succeeded or one is running, so a failed load can be retried.
    void ensureLoaded();
    bool hasLoaded() const { return loaded_; }
    bool isLoading() const { return loadsRunning_ > 0; }
    // The reason the latest finished load failed (empty for a reply that did not read); none after a
    // success. Watchers are told when it changes.
    const std::optional<QString>& loadError() const { return error_; }

    // Sends the new-holiday payload with its keys in their order; on success reloads the list before
    // it returns. Status 0 with kUnexpectedCode and the text of whatever threw on the way.
    QCoro::Task<BaseResult> addHoliday(ordered_json payload);
    // On success drops every entry with the id from the list that is current then; no reload.
    QCoro::Task<BaseResult> deleteHoliday(qint64 id);

private:
    std::shared_ptr<IHolidayService> service_;
    quint64 latestLoad_ = 0;
    int loadsRunning_ = 0;
    bool loaded_ = false;
    std::optional<QString> error_;
};

// Kept alive: once first read, the list lives until the client ends, across sign-outs.
inline const Provider<HolidayList> holidayListProvider{"holidayListProvider",
                                                       [](ProviderContainer&) {
                                                           auto list = std::make_shared<HolidayList>();
                                                           list->build();
                                                           return list;
                                                       },
                                                       Lifetime::KeepAlive};

} // namespace qv
