/*
 * Shows a calendar limited to a date range and reports whether the selected day may be chosen. One
 * test, isChoosable(), decides the greying, the reported validity and the final answer, so the
 * three agree. Greying is redone for each month shown.
 */
#include "widgets/notices/date_picker_content.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace qv {

DatePickerContent::DatePickerContent(const DatePickerOptions& spec, QWidget* parent)
    : QWidget(parent)
    , spec_(spec)
    , calendar_(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("datePicker"));
    auto* help = new QLabel(spec_.helpText, this);
    help->setObjectName(QStringLiteral("datePickerHelp"));
    help->setTextFormat(Qt::PlainText);
    calendar_->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setDateRange(spec_.firstDate, spec_.lastDate);
    // Out of range, the calendar shows the nearest bound's month; nothing counts as chosen until
    // the user picks a day (or the initial one is choosable).
    calendar_->setSelectedDate(spec_.initialDate);
    // With a range of 10 to 20 March and 1 March as the initial date, the calendar selects the
    // 10th, but chosenDate() stays empty. The signal is connected only later, so this automatic
    // selection does not count as a pick.
    picked_ = isChoosable(spec_.initialDate);
    markUnchoosableDays(calendar_->yearShown(), calendar_->monthShown());
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &DatePickerContent::markUnchoosableDays);
    connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
        picked_ = true;
        // A day the predicate refuses can still be clicked; listeners then receive false.
        emit chosenChanged(chosenDate().has_value());
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(help);
    column->addWidget(calendar_);
}

// Both bounds are included, and without a predicate every day in the range qualifies.
bool DatePickerContent::isChoosable(const QDate& day) const {
    if (!day.isValid() || day < spec_.firstDate || day > spec_.lastDate) {
        return false;
    }
    return !spec_.selectableDayPredicate || spec_.selectableDayPredicate(day);
}

std::optional<QDate> DatePickerContent::chosenDate() const {
    const QDate day = calendar_->selectedDate();
    if (!picked_ || !isChoosable(day)) {
        return std::nullopt;
    }
    return day;
}

void DatePickerContent::markUnchoosableDays(int year, int month) {
    QTextCharFormat greyed;
    greyed.setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    const QDate first(year, month, 1);
    // The visible grid spans up to a week either side of the month.
    for (QDate d = first.addDays(-7); d <= first.addMonths(1).addDays(7); d = d.addDays(1)) {
        // The empty format clears grey left from an earlier pass.
        calendar_->setDateTextFormat(d, isChoosable(d) ? QTextCharFormat() : greyed);
    }
}

} // namespace qv
