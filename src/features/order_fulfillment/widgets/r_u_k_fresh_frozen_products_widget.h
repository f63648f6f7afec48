#pragma once

#include "features/order_fulfillment/widgets/tracking_record_field.h"

#include <QCoroTask>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qv {

// Tracking of the plant's fresh and frozen goods: a date (production, best before or one told in
// words) or a typed serial or lot number.
class RUKFreshFrozenProductsWidget : public NonRUKRecordField {
    Q_OBJECT
public:
    RUKFreshFrozenProductsWidget(NonRUKTrackingModel value, OnChanged onChanged, QWidget* parent = nullptr);

protected:
    void buildInputs(TrackingDialogFrame* frame, QVBoxLayout* inputs) override;
    QStringList validateInputs() override;
    void commit() override;

private:
    void showInputs() override;

    qint64 selectionType_ = 0;
    qint64 dateType_ = 0;
    QPointer<QWidget> dateArea_;
    QPointer<QWidget> descriptionRow_;
    QPointer<QWidget> dateRow_;
    QPointer<QWidget> serialRow_;
    QPointer<QLineEdit> description_;
    QPointer<QLineEdit> serial_;
};

} // namespace qv
