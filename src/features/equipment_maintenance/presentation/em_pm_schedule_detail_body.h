#pragma once

#include "features/equipment_maintenance/model/em_pm_schedule_model.h"

#include <QScrollArea>
#include <QStringList>

class QVBoxLayout;

namespace qv {

class EmTitledCard;
class PlainLabel;

// One schedule read-only: the header card (priority bar, title, priority chip, equipment, summary),
// "Schedule Information" with the rows that have a value, and "Maintenance Procedure" with every
// block. One scrolling column, at most 880 wide and centred when more than 900 is available.
class EmPMScheduleDetailBody : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kCenteredAbove = 900;
    static constexpr int kMaxColumn = 880;

    explicit EmPMScheduleDetailBody(EmPMScheduleModel schedule, QWidget* parent = nullptr);

    const EmPMScheduleModel& schedule() const { return schedule_; }
    // The labels of the information rows shown, top to bottom, and their values.
    QStringList infoLabels() const { return infoLabels_; }
    QStringList infoValues() const { return infoValues_; }
    QWidget* column() const { return column_; }
    // Room kept free at the end of the scrolled column, for a button floating over its foot.
    void setEndRoom(int room);
    // A line at the head of the scrolled column, above the header card, that scrolls with the
    // details: a bar standing over them would have the cards pass under it.
    void setLead(QWidget* lead);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* headerCard();
    QWidget* infoCard();
    QWidget* sectionsCard();
    void placeColumn();

    int endRoom_ = 0;

    EmPMScheduleModel schedule_;
    QWidget* column_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
    QStringList infoLabels_;
    QStringList infoValues_;
};

} // namespace qv
