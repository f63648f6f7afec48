#pragma once

#include "core/state/select.h"
#include "core/time/date_time.h"
#include "features/orders/model/r_u_k_store_product_model.h"
#include "widgets/lists/record_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

namespace qv {

class RecycleListView;

// The cart of the order being composed: its lines grouped by storage area, and apart from them every
// line, or part of a line, that cannot go out on the chosen ship date, with the reason. The split is
// the one the submission makes, so staff see beforehand what goes now and what stays in the cart.
// Quantity changes and removals go to the order session; the list holds no state of its own and
// redraws only when the session's ship date or lines change. A new quantity on one part of a split
// line changes that part only: the line becomes that plus the other part.
class StoreOrderAddCartList : public QWidget {
    Q_OBJECT
public:
    // One part of a cart line as shown: the line itself or a copy with a part of its quantity.
    struct Entry {
        RUKStoreProductModel display;
        RUKStoreProductModel original; // the session's line
        qsizetype originalIndex = -1;  // its place in the session's cart
        QString reason;                // "" for what can go out
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Split {
        QList<Entry> available;
        QList<Entry> unavailable; // cart order
    };
    // One row of the list: a band or a line.
    struct Row {
        enum class Kind { title, empty, groupHeader, line, warning, space };
        Kind kind = Kind::line;
        QString text; // the band's text
        Entry entry;  // for lines
        bool unavailable = false;
        friend bool operator==(const Row&, const Row&) = default;
    };

    explicit StoreOrderAddCartList(QWidget* parent = nullptr);

    static Split computeCartSplit(const QList<RUKStoreProductModel>& cart,
                                  const std::optional<DateTime>& shipDate);
    // "Mar 7, 2025".
    static QString formatDate(const QDate& date);
    // The line's quantity once one of its parts shows the new quantity: that plus the other part's.
    static double lineQuantityAfter(const Entry& entry, double partQuantity);

    RecycleListView* listView() const { return view_; }
    // The height of all the rows, for a page that gives the list room for its whole length.
    int rowsHeight() const;
    const QList<Row>& rows() const { return model_->records(); }

signals:
    void rowsChanged();

private:
    // What the list draws from.
    struct CartView {
        std::optional<DateTime> shipDate;
        QList<RUKStoreProductModel> products;
        friend bool operator==(const CartView&, const CartView&) = default;
    };

    static QList<Row> rowsFor(const CartView& cart);
    void render(const CartView& cart);
    void changeQuantity(const Entry& entry, double partQuantity);
    QCoro::Task<> askToRemove(Entry entry);
    void remove(const Entry& entry);

    RecycleListView* view_; // made first, so it goes before the model
    RecordListModel<Row>* model_;
    Select<CartView> cart_;
};

} // namespace qv
