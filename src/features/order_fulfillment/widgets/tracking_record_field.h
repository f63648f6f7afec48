#pragma once

#include "core/models/non_ruk_tracking_model.h"
#include "features/order_fulfillment/widgets/tracking_field.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>

class QPushButton;

namespace qv {

// A capture of a date or a lot number: the record, its chip, and the dialog's date button.
class NonRUKRecordField : public TrackingField {
    Q_OBJECT
public:
    using OnChanged = std::function<void(const NonRUKTrackingModel&)>;

    NonRUKTrackingModel current() const { return current_; }

protected:
    NonRUKRecordField(TrackingFieldKind kind, NonRUKTrackingModel value, OnChanged onChanged,
                      QWidget* parent);

    bool isComplete() const override { return current_.hasValidData(); }
    QString displayText() const override { return current_.displayText(); }
    TrackingIcon chipIcon() const override;
    // The Apply sequence after the callback's record is built.
    void store(const NonRUKTrackingModel& record);
    // The date button's action: a picked day becomes the date text.
    QCoro::Task<> pickDate();
    virtual void showInputs() = 0;

    NonRUKTrackingModel current_;
    QString date_;
    QPointer<QPushButton> dateButton_;

private:
    OnChanged onChanged_;
};

} // namespace qv
