/*
 * Declares a tracking field that keeps a stored production code apart from the one being edited.
 * The static helpers judge and format a given record, and the overrides apply them to the stored
 * one.
 */
#pragma once

#include "core/models/product_production_code_model.h"
#include "features/order_fulfillment/widgets/tracking_field.h"

#include <functional>

class QComboBox;

namespace qv {

// The plant's production code of a build line: month letter, day, product code, optional batch.
class ProductionCodeWidget : public TrackingField {
    Q_OBJECT
public:
    using OnChanged = std::function<void(const ProductProductionCodeModel&)>;

    ProductionCodeWidget(ProductProductionCodeModel value, QString defaultProductCode, OnChanged onChanged,
                         QWidget* parent = nullptr);

    ProductProductionCodeModel currentCode() const { return current_; }
    static QString displayTextOf(const ProductProductionCodeModel& code);
    static bool isCompleteCode(const ProductProductionCodeModel& code);

protected:
    bool isComplete() const override;
    QString displayText() const override;
    void buildInputs(TrackingDialogFrame* frame, QVBoxLayout* inputs) override;
    QStringList validateInputs() override;
    void commit() override;

private:
    ProductProductionCodeModel current_;
    // Offered when the stored code has no product code of its own.
    QString defaultProductCode_;
    OnChanged onChanged_;
    // The drop-downs hold pointers to its fields, so it must outlive them.
    ProductProductionCodeModel working_;
};

} // namespace qv
