#pragma once

#include "features/holiday/model/holiday_model.h"

#include <QFrame>

class QToolButton;

namespace qv {

class PlainLabel;

// One row of the calendar: the badge with the day over the month, the title, the description (or
// the full date) on one line, and "Remove" when the user may delete. The list binds one tile to
// other holidays as it scrolls.
class HolidayTile : public QFrame {
    Q_OBJECT
public:
    // `removable`: the user has the delete right; the tile then offers "Remove".
    explicit HolidayTile(bool removable, QWidget* parent = nullptr);

    // Every row is this high.
    static constexpr int kHeight = 64;

    void bind(const HolidayModel& holiday);
    const HolidayModel& holiday() const { return holiday_; }
    // What the subtitle shows now: cut with an ellipsis to the width it has.
    QString shownSubtitle() const;
    // Null without the delete right.
    QToolButton* removeButton() const { return remove_; }

signals:
    void removeRequested(const qv::HolidayModel& holiday);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void elideSubtitle();

    HolidayModel holiday_;
    QString subtitle_;
    PlainLabel* dayLabel_;
    PlainLabel* monthLabel_;
    PlainLabel* titleLabel_;
    PlainLabel* subtitleLabel_;
    QToolButton* remove_ = nullptr;
};

} // namespace qv
