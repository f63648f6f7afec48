/*
 * Builds the form page that creates a maintenance schedule, on top of the shared form base, and
 * pushes it on the navigator. Saving checks the form and the location, then the right to create,
 * then enters the saving state. It shows the window's overlay, awaits the add provider and closes
 * the page on success. The page may be destroyed during that wait, so nothing of it is touched
 * afterwards until a guarded pointer has been tested.
 */
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"

#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/presentation/pm_schedule_form.h"
#include "features/equipment_maintenance/providers/pm_schedule_add.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "widgets/forms/form.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/loading_overlay_service.h"

#include <QPointer>

namespace qv {

namespace {

// With an equipment name "Pump" the subtitle reads "New PM Schedule — Pump"; without one the dash
// is left out as well.
PmScheduleFormPage::Texts addTexts(const EmAssetValues& preset) {
    QString subtitle = QStringLiteral("New PM Schedule");
    if (!preset.equipmentName.isEmpty()) {
        subtitle += QStringLiteral(" — ") + preset.equipmentName;
    }
    return {QStringLiteral("Equipment Maintenance"), subtitle, QStringLiteral("* Location required"),
            QStringLiteral("Fill all required fields"), QStringLiteral("Save PM Schedule")};
}

EmPMScheduleModel newSchedule() {
    EmPMScheduleModel schedule = EmPMScheduleModel::empty();
    schedule.startDate = DateTime::now();
    return schedule;
}

} // namespace

// The base is initialised before preset_, so it reads preset while it is still whole; the move
// into preset_ must stay the last use.
EmPMScheduleAdd::EmPMScheduleAdd(EmAssetValues preset, QWidget* parent)
    : PmScheduleFormPage(QStringLiteral("emPMScheduleAdd"), addTexts(preset), EmContextPicker::Mode::add, preset,
                         newSchedule(), parent)
    , preset_(std::move(preset)) {
    navbar()->setLeave([this] { return close(); });
}

void EmPMScheduleAdd::open(const QWidget* context, const EmAssetValues& preset) {
    if (Navigator* navigator = Navigator::of(context)) {
        navigator->push(new EmPMScheduleAdd(preset), kRouteName);
    }
}

bool EmPMScheduleAdd::close() {
    Navigator* navigator = Navigator::of(this);
    // Leaving and closing after a save both hand back the same empty QVariant, so the result
    // doesn't tell the opener which of the two happened.
    return navigator && navigator->popWithResult(this, QVariant());
}

void EmPMScheduleAdd::goBack() {
    close();
}

QCoro::Task<> EmPMScheduleAdd::save() {
    if (isSaving()) {
        co_return;
    }
    // Both checks run before either result is tested. Joined by && in one expression, a faulty
    // form would keep the location from being checked at all.
    const bool formValid = cards()->validate();
    const bool locationValid = contextPicker()->validateLocation();
    if (!formValid || !locationValid) {
        revealFirstFault(this);
    }
    // beginSave() stands last, so a failed check or a missing right returns before the saving
    // state is entered and there is nothing to undo.
    if (!formValid || !locationValid || !emMayCreate(this, kPmScheduleManageCode, kNoCreateRight) || !beginSave()) {
        co_return;
    }
    QPointer<EmPMScheduleAdd> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    if (root) {
        root->loading().show(QStringLiteral("Saving..."));
    }
    const std::optional<UserInfoModel>& user = CCommon::currentUser;
    // Trimming drops the joining space when one name is empty: "Ann" and "" give "Ann".
    const QString creator = user ? (user->FirstName + QLatin1Char(' ') + user->LastName).trimmed() : QString();
    EmPMScheduleModel::Changes changes;
    changes.createdDate = DateTime::now();
    changes.createdById = user ? user->ID : 0;
    changes.createdBy = creator;
    // The form's values are laid over an empty model, and the creation fields are added on top of
    // them.
    const EmPMScheduleModel record = recordOver(EmPMScheduleModel::empty()).copyWith(changes);
    const ApiResult result = co_await ProviderContainer::instance().read(pmScheduleAddProvider).save(record);
    // The overlay belongs to the window, not the page, so it is dismissed before the test of self;
    // otherwise it would stay up when the page is gone.
    if (root) {
        root->loading().dismiss();
    }
    if (!self) {
        co_return;
    }
    if (result.bresp.status != 1) {
        endSaveFailed([this, message = result.bresp.message] { CCNotifiers(this).showErrorMessage(message); });
        co_return;
    }
    endSave();
    CCNotifiers(this).showSuccessMessage(QStringLiteral("PM Schedule saved."));
    close();
}

} // namespace qv
