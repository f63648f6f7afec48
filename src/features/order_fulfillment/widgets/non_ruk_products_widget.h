#pragma once

#include "features/order_fulfillment/widgets/tracking_record_field.h"

#include <QCoroTask>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace qv {

class LotNumberPages;

// Tracking of a product the plant does not code: a production or best-before date, or a lot number.
class NonRUKProductsWidget : public NonRUKRecordField {
    Q_OBJECT
public:
    NonRUKProductsWidget(NonRUKTrackingModel value, OnChanged onChanged, QWidget* parent = nullptr);

protected:
    void buildInputs(TrackingDialogFrame* frame, QVBoxLayout* inputs) override;
    QStringList validateInputs() override;
    void commit() override;

private:
    void showInputs() override;
    QCoro::Task<> onBarcodePressed();
    QCoro::Task<> onOcrPressed();
    using PageCall = QCoro::Task<std::optional<QString>> (LotNumberPages::*)(QWidget*);
    // Opens a lot page over the dialog; its text becomes the lot text.
    QCoro::Task<> openLotPage(PageCall page);

    int codeType_ = 0;
    QPointer<QWidget> dateRow_;
    QPointer<QWidget> lotRow_;
    QPointer<QLineEdit> lot_;
};

} // namespace qv
