#pragma once

#include "features/orders/model/r_u_k_product_view_session.h"
#include "features/orders/model/r_u_k_store_product_model.h"
#include "features/store_orders/model/r_u_k_order_item_detail_model.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv {

inline constexpr double kMaxQuantity = 999999.0;

// The stepper's rule: an empty text counts as 1, one that is no number as 0; the step is added, the
// fraction dropped and the result kept within 0 .. 999999.
double steppedQuantity(const QString& text, int step);
// The quantity field without options: the text as a number (empty or unreadable: 0) within 0 .. 999999.
double typedQuantity(const QString& text);
// "Enter quantity in " and the unit name of the product type in lower case; "" for other types.
QString quantityUnitName(const RUKOrderItemDetailModel& detail, const RUKStoreProductModel& line);
// A ship date as "MMM dd, yyyy"; "—" for a text that is no date-time.
QString shipDateText(const QString& isoText);

// The purchase panel of the product view: the ship summary, the chosen option's totals with the
// quantity stepper (type 1 with options) or the quantity field (no options), "Add to Cart",
// "Continue Shopping" and "Secure Transaction". Not loaded (the skeleton), it shows only the buttons.
// It keeps no quantity of its own: the page hands it the quantity text and the selection.
class PurchasePanel : public QFrame {
    Q_OBJECT
public:
    PurchasePanel(const RUKOrderItemDetailModel& detail, const RUKStoreProductModel& line, bool loaded,
                  QWidget* parent = nullptr);

    // Shows the selection's totals and, in the stepper, the quantity text (the cursor stays when
    // the text is already shown).
    void showSelection(const RUKProductViewSession& selection, const QString& quantityText);

    QLineEdit* stepperField() const { return stepperField_; }
    QLineEdit* quantityField() const { return quantityField_; }
    QToolButton* plusButton() const { return plus_; }
    QToolButton* minusButton() const { return minus_; }
    QPushButton* addToCartButton() const { return add_; }
    QPushButton* continueButton() const { return continue_; }
    QWidget* stepperBox() const { return stepper_; }
    QString totalUnitsText() const;
    QString totalAmountText() const;

signals:
    void stepped(int step);
    void stepperTyped(const QString& text);
    void quantityTyped(const QString& text);
    void addToCartPressed();
    void continuePressed();

private:
    QWidget* shipSummary(const RUKOrderItemDetailModel& detail);
    QWidget* stepperSection();
    QWidget* quantitySection(const QString& unitName);

    bool withStepper_ = false;
    QWidget* stepper_ = nullptr;
    QWidget* optionBox_ = nullptr;
    QLabel* optionName_ = nullptr;
    QLabel* totalUnits_ = nullptr;
    QLabel* totalAmount_ = nullptr;
    QLineEdit* stepperField_ = nullptr;
    QToolButton* plus_ = nullptr;
    QToolButton* minus_ = nullptr;
    QLineEdit* quantityField_ = nullptr;
    QPushButton* add_;
    QPushButton* continue_;
};

} // namespace qv
