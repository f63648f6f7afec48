/*
 * Loads the locations as drop-down entries after the wait for the service address. The state is
 * set after the try block, so entries and failures pass the same check for a living holder and the
 * latest run.
 */
#include "features/equipment_maintenance/providers/equipment_location_drp_dwn_list.h"

#include "core/async/spawn.h"
#include "features/equipment_maintenance/providers/em_rows.h"

#include <QPointer>

namespace qv {

EquipmentLocationDrpDwnList::EquipmentLocationDrpDwnList(EmServiceReady ready)
    : ready_(std::move(ready)) {}

QCoro::Task<QList<DropdownItemModel>> EquipmentLocationDrpDwnList::build() {
    QPointer<EquipmentLocationDrpDwnList> self(this);
    // Taken before the first wait, so the order of the calls, not of the replies, decides which
    // load is latest.
    const Generation::Ticket run = beginRun();
    setState(state().toLoading());
    const std::shared_ptr<EmLocationService> service = service_;
    const EmServiceReady ready = ready_;
    std::exception_ptr failure;
    QList<DropdownItemModel> entries;
    try {
        // Inside the try, so a failed wait ends as the state's error too.
        co_await ready();
        entries =
            rowsOrEmpty<DropdownItemModel>(co_await service->getEMLocationDropdown(QStringLiteral("{}")));
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && self->isLatestRun(run)) {
        self->setState(failure ? self->state().toError(failure)
                               : AsyncValue<QList<DropdownItemModel>>::data(entries));
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return entries;
}

void EquipmentLocationDrpDwnList::startForPage() {
    spawn(awaitShownInState(build()));
}

} // namespace qv
