#pragma once

#include "core/time/date_time.h"
#include "core/time/timer.h"

#include <QWidget>
#include <optional>

namespace qv {

class PlainLabel;

// A date from the back end as "Today" or "yyyy-MM-dd", with the distance from now in words under it;
// both refresh every 30 seconds while the widget exists. A text that is not a date shows as it is,
// with no second line.
class TimeAgoWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRefresh{30'000};

    explicit TimeAgoWidget(const QString& date, QWidget* parent = nullptr);

    // Shows another date; rows of a recycled list are bound to one entry after another.
    void setDate(const QString& date);

    QString dateLine() const;
    QString relativeLine() const;
    bool isToday() const { return isToday_; }

private:
    void refresh();
    void tick();
    void applyLook();

    QString raw_;
    std::optional<DateTime> date_;
    bool isToday_ = false;
    PlainLabel* dateLabel_;
    PlainLabel* relativeLabel_;
    CallbackTimer timer_{[this] { tick(); }};
};

} // namespace qv
