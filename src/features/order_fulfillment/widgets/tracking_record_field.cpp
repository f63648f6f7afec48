/*
 * Keeps the captured record behind the chip, passes an applied record to the callback, and turns a
 * picked day into date text for the open inputs.
 */
#include "features/order_fulfillment/widgets/tracking_record_field.h"

#include "widgets/forms/labeled_field.h"

#include <QPushButton>

namespace qv {

NonRUKRecordField::NonRUKRecordField(TrackingFieldKind kind, NonRUKTrackingModel value, OnChanged onChanged,
                                     QWidget* parent)
    : TrackingField(std::move(kind), parent)
    , current_(std::move(value))
    , onChanged_(std::move(onChanged)) {
    refreshChip();
}

TrackingIcon NonRUKRecordField::chipIcon() const {
    return current_.selectionType != 0 ? TrackingIcon::tag : TrackingIcon::calendar;
}

// The callback runs first, so during it current() still answers the old record.
void NonRUKRecordField::store(const NonRUKTrackingModel& record) {
    if (onChanged_) {
        onChanged_(record);
    }
    formField()->markEdited();
    current_ = record;
}

QCoro::Task<> NonRUKRecordField::pickDate() {
    QPointer<NonRUKRecordField> self = this;
    const std::optional<QString> picked = co_await pickTrackingDate(this, date_);
    // The field or its button may have gone during the wait.
    if (!self || !picked || !dateButton_) {
        co_return;
    }
    date_ = *picked;
    inputChanged();
    showInputs();
}

} // namespace qv
