#pragma once

#include "core/time/date_time.h"
#include "features/order_fulfillment/model/week_summary_calendar_totals_model.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace qv {

// One day of the week strip: the date, the weekday and the day's number of orders. Selected, today
// and other days look different; a change of look fades over 180 ms. The card keeps the count row it
// was given and repaints only when another row (or another day or state) arrives.
class WeekDayCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 180;
    static constexpr double kCompactBelow = 80;

    struct Day {
        QDate date;
        bool isToday = false;
        bool isSelected = false;
        friend bool operator==(const Day&, const Day&) = default;
    };

    WeekDayCard(int index, QWidget* parent = nullptr);

    int index() const { return index_; }
    void setDay(const Day& day);
    const Day& day() const { return day_; }
    // The first count row of the card's day, none without one.
    void setRow(const std::optional<WeekSummaryCalendarTotalsModel>& row);
    const std::optional<WeekSummaryCalendarTotalsModel>& row() const { return row_; }
    void setNames(bool longWeekdayNames, bool longMonthNames);
    void setCardWidth(double width);
    double cardWidth() const { return width_; }
    bool isCompact() const { return width_ < kCompactBelow; }
    // While the card fades to a new look.
    bool isAnimating() const;

    // What the card shows: "June 10" / "Jun 10", "Tuesday" / "Tue", "4 orders" / "4".
    QString dateLine() const;
    QString weekdayLine() const;
    QString countLine() const;

    QSize sizeHint() const override;

signals:
    void tapped(int index);
    void focused(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Look {
        QColor fill, border, text, shadow;
        double borderWidth = 0;
    };
    Look targetLook() const;
    Look shownLook() const;
    void restartAnimation();

    int index_;
    Day day_;
    std::optional<WeekSummaryCalendarTotalsModel> row_;
    bool longWeekdayNames_ = true;
    bool longMonthNames_ = true;
    double width_ = 150;
    Look from_;
    Look to_;
    QVariantAnimation* fade_;
};

} // namespace qv
