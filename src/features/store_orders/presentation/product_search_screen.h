#pragma once

#include "core/state/watch.h"
#include "core/time/timer.h"
#include "features/orders/model/r_u_k_store_product_model.h"
#include "features/store_orders/providers/ruk_order_products_search.h"
#include "features/store_orders/providers/ruk_order_session.h"

#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

namespace qv {

class AvailableCartButton;
class ProductGridModel;
class RecycleListView;
class StorageAreaSegments;

// Finds products for the cart of the order being composed: by keyword (sent 1500 ms after the last
// change) and, for store orders, by storage area, shown page by page as a grid grouped by inventory
// type and category. The keyword and the filter live in the order session; the pages in the product
// search list. A tapped card opens the product view.
class StoreOrderProductSearch : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 1500;
    static constexpr int kMessageDelayMs = 1000;
    static constexpr int kMessageShownMs = 3000;
    static constexpr int kMessageFadeMs = 300;
    static inline const QString kNoResultsText = QStringLiteral("No Results Found");
    // Toasted for a failed search that brought no words of the back end.
    static inline const QString kFailedText = QStringLiteral("Failed to load products");
    static inline const QString kCartMessage = QStringLiteral("✅ Product added to cart successfully!");

    // `returnKind`: the page kind the back arrow opens; "" gives no back arrow.
    explicit StoreOrderProductSearch(QString returnKind = {}, bool showCartMessage = false,
                                     QWidget* parent = nullptr);
    ~StoreOrderProductSearch() override;

    QLineEdit* searchField() const { return field_; }
    QAction* clearAction() const { return clear_; }
    const CallbackTimer& debouncer() const { return debounce_; }
    QToolButton* backButton() const { return back_; }
    AvailableCartButton* cartButton() const { return cart_; }
    StorageAreaSegments* segments() const { return segments_; }
    RecycleListView* grid() const { return grid_; }
    const ProductGridModel& gridModel() const { return *model_; }
    bool isNoResultsShown() const;
    bool isCartMessageVisible() const { return cartMessageVisible_; }
    QWidget* cartMessage() const { return message_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void syncKeyword(const std::optional<RukOrderModel>& order);
    void showResults();
    void typed(const QString& text);
    void search();
    void clearSearch();
    void filterChanged(const QStringList& codes);
    void tapped(int row);
    void showCartMessage();
    void hideCartMessage();
    void fadeMessage(bool in);
    std::optional<RukOrderModel> order() const;

    QString returnKind_;
    bool showCartMessageOnOpen_;
    bool started_ = false;
    bool cartMessageVisible_ = false;
    QString pendingKeyword_;
    std::optional<QString> toastedError_;
    QList<RUKStoreProductModel> placeholders_;
    CallbackTimer debounce_{[this] { search(); }};
    CallbackTimer messageDelay_{[this] { showCartMessage(); }};
    CallbackTimer messageShown_{[this] { hideCartMessage(); }};

    QToolButton* back_ = nullptr;
    AvailableCartButton* cart_;
    QWidget* message_;
    QVariantAnimation* fade_;
    QLineEdit* field_;
    QAction* clear_;
    StorageAreaSegments* segments_;
    QStackedWidget* results_;
    RecycleListView* grid_;
    QLabel* noResults_;
    ProductGridModel* model_;

    Watch<RukOrderSession> session_;
    Watch<RukOrderProductsSearch> search_;
};

} // namespace qv
