#pragma once

#include "features/orders/model/r_u_k_store_product_model.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace qv {

class ElidedLabel;
class QvImageFromUrl;

// One line of the cart: thumbnail, name, packaging, ship hints of date-tracked products, the quantity
// stepper and the delete button. It changes nothing itself: new quantities and removals go to its
// owner through the two callbacks.
//
// Quantities are whole numbers for counted units and have at most four decimals otherwise; every
// quantity reported lies in 1 .. 999999. The field commits on Enter and whenever it loses focus; a commit
// or step that leaves the shown quantity as it was reports nothing.
class StoreOrderItemCart : public QWidget {
    Q_OBJECT
public:
    using OnRemove = std::function<void(const RUKStoreProductModel& product)>;
    using OnQuantityChanged = std::function<void(const QString& orderUUID, double quantity)>;

    static constexpr double kMinQuantity = 1.0;
    static constexpr double kMaxQuantity = 999999.0;

    explicit StoreOrderItemCart(QWidget* parent = nullptr);
    StoreOrderItemCart(const RUKStoreProductModel& product, OnRemove onRemove,
                       OnQuantityChanged onQuantityChanged, QWidget* parent = nullptr);

    void setCallbacks(OnRemove onRemove, OnQuantityChanged onQuantityChanged);
    // Redraws with the line. The field shows the line's quantity unless it is focused on the same
    // line, so what is being typed stays.
    void setProduct(const RUKStoreProductModel& product);
    const RUKStoreProductModel& product() const { return product_; }

    QLineEdit* quantityField() const { return qtyField_; }

    static bool isIntegerUnit(const RUKStoreProductModel& product);
    static QString formatQty(double quantity, bool integerUnit);
    // The leading part of the typed text that the field keeps.
    static QString allowedQtyText(const QString& typed, bool integerUnit);
    static QString packagingText(const RUKStoreProductModel& product);
    // Lower case, without the parentheses; "" when there is none.
    static QString unitCaption(const RUKStoreProductModel& product);
    // "Mar 7, 2025"; "" for an empty text or one that does not read as a date.
    static QString formatShipDate(const QString& isoDate);
    static bool showsShipHints(const RUKStoreProductModel& product);
    // The height the line needs.
    static int heightFor(const RUKStoreProductModel& product);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void draw(const RUKStoreProductModel& product);
    void step(double delta);
    void commit();
    // The field's text as a number, else the line's quantity.
    double fieldValue() const;
    void report(double quantity);
    void onTextEdited(const QString& text);

    RUKStoreProductModel product_;
    bool hasProduct_ = false;
    OnRemove onRemove_;
    OnQuantityChanged onQuantityChanged_;

    QWidget* thumbnailBox_ = nullptr;
    QvImageFromUrl* thumbnail_ = nullptr;
    ElidedLabel* name_ = nullptr;
    ElidedLabel* packaging_ = nullptr;
    QLabel* nearest_ = nullptr;
    QLabel* next_ = nullptr;
    QToolButton* minus_ = nullptr;
    QLineEdit* qtyField_ = nullptr;
    QToolButton* plus_ = nullptr;
    QLabel* caption_ = nullptr;
    QToolButton* delete_ = nullptr;
};

} // namespace qv
