#pragma once

#include "features/order_fulfillment/widgets/tracking_record_field.h"

#include <QCoroTask>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace qv {

// The pages that read a lot number: each opens over `context` and answers the accepted text, or
// nothing when it is left. The app connects the camera pages; tests fake them.
struct LotNumberPages {
    std::function<QCoro::Task<QString>()> scannerSupport;
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> scanBarcode;
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> readByOcr;
};
LotNumberPages& lotNumberPages();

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
    void takeLot(const std::optional<QString>& text);

    int codeType_ = 0;
    QPointer<QWidget> dateRow_;
    QPointer<QWidget> lotRow_;
    QPointer<QLineEdit> lot_;
};

} // namespace qv
