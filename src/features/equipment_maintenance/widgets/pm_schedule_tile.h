#pragma once

#include "features/equipment_maintenance/model/em_pm_schedule_model.h"

#include <QStringList>
#include <QWidget>

namespace qv {

// One schedule of the list: a bar in the priority colour, the title with the priority chip, the
// equipment, chips for the recurrence, the start date and the duration (when above 0), and a chevron.
// Painted in one piece, so the recycling list rebinds it cheaply.
class PmScheduleTile : public QWidget {
    Q_OBJECT
public:
    explicit PmScheduleTile(QWidget* parent = nullptr);

    void bind(const EmPMScheduleModel& schedule, bool selected);
    // The tile's height at the width (the chips wrap onto further lines when they do not fit).
    static int heightFor(const EmPMScheduleModel& schedule, int width);

    const EmPMScheduleModel& schedule() const { return schedule_; }
    bool isSelected() const { return selected_; }
    QString titleText() const;
    QString equipmentText() const;
    QString badgeText() const;
    QStringList chipTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmPMScheduleModel schedule_;
    bool selected_ = false;
};

} // namespace qv
