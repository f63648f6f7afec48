#pragma once

#include "core/state/watch.h"
#include "core/time/date_time.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_calendar.h"
#include "widgets/layout/screen_size.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QPropertyAnimation;
class QScrollArea;
class QStackedLayout;
class QToolButton;

namespace qv {

class WeekDayCard;

// The week strip of the fulfillment home tab: "Today", the previous and next week, and seven day
// cards with their numbers of orders. After every settled change it tells its owner the week start
// and the picked day (none for the whole week) and focuses the picked day's card.
class WidgetWeekSummaryCalendar : public QWidget {
    Q_OBJECT
public:
    using OnWeekChanged = std::function<void(std::optional<DateTime> weekStart, std::optional<DateTime> day)>;
    static constexpr int kBarHeight = 48;
    static constexpr int kScrollMs = 300;

    WidgetWeekSummaryCalendar(OnWeekChanged onWeekChanged, ScreenSize screenSize, QWidget* parent = nullptr);

    ScreenSize screenSize() const { return screenSize_; }
    double cardWidth() const { return cardWidth_; }
    bool longWeekdayNames() const { return screenSize_ != ScreenSize::mobile; }
    bool longMonthNames() const { return screenSize_ != ScreenSize::mobile; }
    bool isShowingProgress() const;
    const QList<WeekDayCard*>& cards() const { return cards_; }
    // Scrolls the card to the middle of the row; an index outside 0..6 or a hidden card is ignored.
    void scrollToItem(int index);
    // Puts "Today" into the owner's row (its title bar), drawn in `color`, and drops the strip's own
    // bar, so the strip takes that much less height. The button still moves this strip.
    void moveTodayInto(QBoxLayout* row, const QColor& color);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void layoutCards();
    int stripHeight() const;
    QToolButton* chevron(bool forward);
    WidgetPWeekSummaryCalendar* calendar() const { return calendar_.get(); }

    OnWeekChanged onWeekChanged_;
    ScreenSize screenSize_;
    double cardWidth_ = 150;
    QStackedLayout* stack_ = nullptr;
    QWidget* todayBar_ = nullptr; // none once "Today" has moved to the owner's bar
    QToolButton* today_ = nullptr;
    QWidget* progress_ = nullptr;
    QWidget* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QList<WeekDayCard*> cards_;
    QPropertyAnimation* scrollAnimation_ = nullptr;
    Watch<WidgetPWeekSummaryCalendar> calendar_;
};

} // namespace qv
