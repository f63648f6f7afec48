#pragma once

#include "features/equipment_maintenance/presentation/pm_schedule_form_page.h"

namespace qv {

// The form that creates a schedule, pushed over the home shell; it closes itself after a save.
// A preset part of the asset context (id not 0) is shown locked. Refused while no location is chosen
// or preset.
class EmPMScheduleAdd : public PmScheduleFormPage {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("EmPMScheduleAdd");
    static inline const QString kNoCreateRight = QStringLiteral("You don't have permission to create PM schedules.");

    explicit EmPMScheduleAdd(EmAssetValues preset = {}, QWidget* parent = nullptr);

    // Pushes a new add page on the navigator above the widget.
    static void open(const QWidget* context, const EmAssetValues& preset);

    const EmAssetValues& preset() const { return preset_; }

protected:
    void goBack() override;
    QCoro::Task<> save() override;

private:
    // Pops the page; false when it is not the navigator's current page.
    bool close();

    EmAssetValues preset_;
};

} // namespace qv
