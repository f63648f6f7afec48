#pragma once

#include "widgets/notices/date_picker_options.h"

#include <QWidget>
#include <optional>

class QCalendarWidget;

namespace qv {

// The body of the date-picker dialog: the help text and a month calendar.
class DatePickerContent : public QWidget {
    Q_OBJECT
public:
    explicit DatePickerContent(const DatePickerOptions& spec, QWidget* parent = nullptr);

    bool isChoosable(const QDate& day) const;
    // The day picked, when it may be chosen.
    std::optional<QDate> chosenDate() const;
    QCalendarWidget* calendar() const { return calendar_; }

signals:
    void chosenChanged(bool valid);

private:
    void markUnchoosableDays(int year, int month);

    DatePickerOptions spec_;
    QCalendarWidget* calendar_;
    bool picked_ = false;
};

} // namespace qv
