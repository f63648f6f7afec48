/*
 * Builds the form page that changes an existing schedule, and the descriptor through which the
 * home shell opens it. The page keeps the record as it came and the place the view should return
 * to. Leaving opens the view again with the untouched record, while a successful save opens it
 * with the record just sent. As the page may be destroyed during the save, the request works on
 * copies made before the wait.
 */
#include "features/equipment_maintenance/presentation/em_pm_schedule_edit.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"
#include "features/equipment_maintenance/presentation/pm_schedule_form.h"
#include "features/equipment_maintenance/providers/pm_schedule_update.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/loading_overlay_service.h"

#include <QPointer>

namespace qv {

namespace {

PmScheduleFormPage::Texts editTexts(const EmPMScheduleModel& schedule) {
    return {QStringLiteral("Preventive Maintenance"), QStringLiteral("Edit Schedule"), QString(),
            schedule.title.isEmpty() ? QStringLiteral("PM Schedule") : schedule.title, QStringLiteral("Save Changes")};
}

EmAssetValues contextOf(const EmPMScheduleModel& schedule) {
    return {schedule.equipmentId, schedule.equipmentName, schedule.locationID,
            schedule.locationName, schedule.roomID, schedule.roomName};
}

} // namespace

// The base and its texts read schedule before it is moved into schedule_, since bases are
// initialised before members.
EmPMScheduleEdit::EmPMScheduleEdit(EmPMScheduleModel schedule, PageDescriptor returnPage, QWidget* parent)
    : PmScheduleFormPage(QStringLiteral("emPMScheduleEdit"), editTexts(schedule), EmContextPicker::Mode::edit,
                         contextOf(schedule), schedule, parent)
    , schedule_(std::move(schedule))
    , returnPage_(std::move(returnPage)) {}

PageDescriptor EmPMScheduleEdit::descriptor(EmPMScheduleModel schedule, PageDescriptor returnPage) {
    // The factory holds its own copies and passes copies on, so building a page from it doesn't
    // use them up.
    return PageDescriptor(PageKinds::EmPMScheduleEdit, {},
                          [schedule = std::move(schedule), returnPage = std::move(returnPage)](const PageDescriptor&) {
                              return std::make_unique<EmPMScheduleEdit>(schedule, returnPage);
                          });
}

// Passes schedule_, not the form's values, so edits that were not saved are dropped.
void EmPMScheduleEdit::goBack() {
    spawn(selectedAppDrawerMenu().moveToWidget(EmPMScheduleView::descriptor(schedule_, returnPage_)));
}

QCoro::Task<> EmPMScheduleEdit::save() {
    // The order matters: a second call during a save ends at isSaving(), and the saving state is
    // entered only once the form is valid.
    if (isSaving() || !cards()->validate() || !beginSave()) {
        co_return;
    }
    QPointer<EmPMScheduleEdit> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    if (root) {
        root->loading().show(QStringLiteral("Saving..."));
    }
    // Lays the form's values over the stored record, so the record sent starts from the schedule
    // that was opened and not from an empty one.
    const EmPMScheduleModel record = recordOver(schedule_);
    const PageDescriptor returnPage = returnPage_;
    const BaseResult result = co_await ProviderContainer::instance().read(pmScheduleUpdateProvider).update(record);
    // The overlay is the window's and must go even when the page no longer exists, so this comes
    // before the test of self.
    if (root) {
        root->loading().dismiss();
    }
    if (!self) {
        co_return;
    }
    if (result.status != 1) {
        endSaveFailed([this, message = result.message] { CCNotifiers(this).showErrorMessage(message); });
        co_return;
    }
    endSave();
    CCNotifiers(this).showSuccessMessage(QStringLiteral("PM Schedule updated."));
    // The view gets the record as it was sent; it isn't read from the result, of which only status
    // and message are used.
    spawn(selectedAppDrawerMenu().moveToWidget(EmPMScheduleView::descriptor(record, returnPage)));
}

} // namespace qv
