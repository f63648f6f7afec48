#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace qv {

// The date-picker dialog: the days from firstDate to lastDate that the predicate allows can be
// chosen. The dialog opens even when the initial day is outside them; it then starts on the
// nearest month in range with nothing chosen.
struct DatePickerOptions {
    QDate initialDate;
    QDate firstDate;
    QDate lastDate;
    std::function<bool(const QDate&)> selectableDayPredicate;
    QString helpText = QStringLiteral("Select date");
    QString cancelText = QStringLiteral("Cancel");
    QString confirmText = QStringLiteral("OK");
    // Off: a tap outside leaves the picker open; Cancel and Escape still close it.
    bool closeOnTapOutside = true;
};

} // namespace qv
