#pragma once

#include "core/state/watch.h"
#include "features/orders/model/r_u_k_product_view_session.h"
#include "features/orders/model/r_u_k_store_product_model.h"
#include "features/store_orders/model/r_u_k_order_item_detail_model.h"
#include "features/store_orders/providers/ruk_order_session.h"
#include "features/store_orders/providers/ruk_order_view_product.h"

#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QBoxLayout;

namespace qv {

class AvailableCartButton;
class OptionChooser;
class PurchasePanel;

// The product page for one item detail: the image panel, the information column (category, name,
// the option chooser, the detail cards) and the purchase panel; side by side from 768 wide, else one
// column with the picture last.
class ProductViewContent : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideBySideFrom = 768;
    static constexpr int kWideFrom = 1024;

    ProductViewContent(const RUKOrderItemDetailModel& detail, const RUKStoreProductModel& line, bool loaded,
                       QWidget* parent = nullptr);

    // Lays the panels out for the width available to the page.
    void arrange(int width);
    bool isSideBySide() const { return sideBySide_.value_or(false); }

    QWidget* imagePanel() const { return image_; }
    QWidget* infoColumn() const { return info_; }
    OptionChooser* chooser() const { return chooser_; }
    PurchasePanel* purchasePanel() const { return panel_; }
    bool isLoaded() const { return loaded_; }

private:
    QWidget* infoColumn(const RUKOrderItemDetailModel& detail, const RUKStoreProductModel& line);

    bool loaded_;
    std::optional<bool> sideBySide_;
    int shownWidth_ = -1;
    QBoxLayout* layout_;
    OptionChooser* chooser_ = nullptr; // set while info_ is made, so declared before it
    QWidget* image_;
    QWidget* info_;
    PurchasePanel* panel_;
};

// The product picked in the search before it goes into the cart. The item detail comes from
// rukOrderViewProductProvider, the choice of option and quantity lives in the order session.
class StoreOrderViewProduct : public QWidget {
    Q_OBJECT
public:
    static inline const QString kZeroQuantityMessage = QStringLiteral("Enter a quantity greater than 0");

    explicit StoreOrderViewProduct(RUKStoreProductModel product, QWidget* parent = nullptr);
    ~StoreOrderViewProduct() override;

    const RUKStoreProductModel& product() const { return product_; }
    QToolButton* backButton() const { return back_; }
    AvailableCartButton* cartButton() const { return cart_; }
    ProductViewContent* content() const { return content_; }
    QLabel* errorLabel() const { return error_; }
    bool isErrorShown() const;
    const QString& quantityText() const { return quantityText_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void showContent(const RUKOrderItemDetailModel& detail, bool loaded);
    RUKProductViewSession selection() const;
    void publish(const RUKProductViewSession& selection);
    void chosen(const ProductScanOptionModel& option);
    void stepped(int step);
    void stepperTyped(const QString& text);
    void quantityTyped(const QString& text);
    void addToCart();

    RUKStoreProductModel product_;
    QString quantityText_ = QStringLiteral("1");
    std::optional<RUKOrderItemDetailModel> shownDetail_; // none while the placeholder shows
    RUKOrderItemDetailModel placeholder_;
    QToolButton* back_;
    AvailableCartButton* cart_;
    QStackedWidget* body_;
    QScrollArea* scroll_;
    QLabel* error_;
    ProductViewContent* content_ = nullptr;

    Watch<RukOrderSession> session_;
    Watch<RukOrderViewProduct> detail_;
};

// The built-in sample the skeleton is drawn from: three options, an inventory record, no product type.
RUKOrderItemDetailModel placeholderItemDetail();

} // namespace qv
