#pragma once

#include "features/holiday/model/holiday_model.h"

#include <QFrame>
#include <functional>

class QToolButton;

namespace qv {

class PlainLabel;

// One row of the calendar: the badge with the day over the month, the title, the description (or
// the full date) on one line, and "Remove" when the user may delete.
class HolidayTile : public QFrame {
    Q_OBJECT
public:
    HolidayTile(HolidayModel holiday, std::function<void(const HolidayModel&)> onRemove,
                QWidget* parent = nullptr);

    const HolidayModel& holiday() const { return holiday_; }
    // What the subtitle shows now: cut with an ellipsis to the width it has.
    QString shownSubtitle() const;
    // Null without the delete right.
    QToolButton* removeButton() const { return remove_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void elideSubtitle();

    HolidayModel holiday_;
    QString subtitle_;
    PlainLabel* subtitleLabel_;
    QToolButton* remove_ = nullptr;
};

} // namespace qv
