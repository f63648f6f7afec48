#pragma once

#include "core/paging/paginated_state.h"
#include "features/orders/model/ruk_order_model.h"
#include "features/store_orders/widgets/order_detail_panel.h"
#include "widgets/lists/record_list_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;
class QStackedWidget;

namespace qv {

class BottomNavBarStoreOrders;
class DetailPane;
class ListErrorView;
class OrderDetailPanel;
class OrderListTile;
class OrderTableRow;
class RecycleListView;

enum class OrderViewMode { list, table };

struct OrderListPageParts {
    QString subtitle;
    QList<RukOrderModel> skeletonOrders; // drawn as skeleton rows while the first page loads
    QWidget* cart = nullptr;             // the bar's action
    QWidget* createBar = nullptr;        // above the orders; none when null
};

// The page behind the paged order lists: below 700 wide a plain list; from 700 a switch between a
// list with the chosen order's panel beside it and a table. A tapped order is loaded into the order
// view and opened (in the panel, or as the full order view over the shell). The subclass supplies
// the list state and its next page, and calls render() when the state changes.
class OrderListPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowBelow = 700;
    static constexpr int kWideListFrom = 900;
    static constexpr int kListWidth = 320;
    static constexpr int kWideListWidth = 380;
    static constexpr int kRowSpacing = 6;
    static inline const QString kLoadMoreFilter = QStringLiteral(R"({"SearchKey":""})");
    static inline const QString kOrderNotFound = QStringLiteral("Order not found.");

    ~OrderListPage() override;

    OrderViewMode viewMode() const { return mode_; }
    void setViewMode(OrderViewMode mode);
    bool isNarrow() const;

    RecycleListView* listView() const { return list_; }
    RecycleListView* tableView() const { return table_; }
    QWidget* toggleBar() const { return toggle_; }
    QPushButton* listToggle() const { return listButton_; }
    QPushButton* tableToggle() const { return tableButton_; }
    BottomNavBarStoreOrders* bottomBar() const { return bar_; }
    // The list's column beside the panel (its width tells the layout).
    QWidget* listColumn() const { return leftColumn_; }
    // What the content area shows now.
    bool isEmptyShown() const;
    // A failed first page: its reason and "Try again", which loads it again.
    bool isErrorShown() const;
    ListErrorView* errorView() const { return error_; }
    bool isTableShown() const;
    bool isPanelEmptyShown() const;
    bool isSkeletonShown() const;
    OrderDetailPanel* detailPanel() const;
    const std::optional<RukOrderModel>& selectedOrder() const { return selectedOrder_; }
    QList<OrderListTile*> tiles() const;
    QList<OrderTableRow*> tableRows() const;

protected:
    OrderListPage(OrderListPageParts parts, QWidget* parent = nullptr);

    virtual const PaginatedState<RukOrderModel>& listState() const = 0;
    virtual const RowsRevision& rowsRevision() const = 0;
    virtual void loadMore(const QString& filter) = 0;
    // Loads the first page again.
    virtual void reload() = 0;
    void render();

    void resizeEvent(QResizeEvent* event) override;

private:
    void tapped(int row, bool fromTable);
    QCoro::Task<> openOrder(RukOrderModel row, bool inPanel);
    void openFull(const RukOrderModel& order);
    void showPanel();
    void closePanel();
    void applyLayout();
    void refreshSelection();
    bool tileSelected(const RukOrderModel& order) const;

    QList<RukOrderModel> skeleton_;
    RecordListModel<RukOrderModel>* model_;
    QWidget* toggle_;
    QPushButton* listButton_;
    QPushButton* tableButton_;
    QStackedWidget* content_;
    QWidget* empty_;
    ListErrorView* error_;
    QWidget* masterDetail_;
    QWidget* leftColumn_;
    class QFrame* divider_;
    DetailPane* right_;
    RecycleListView* list_;
    RecycleListView* table_;
    BottomNavBarStoreOrders* bar_;
    OrderViewMode mode_ = OrderViewMode::list;
    std::optional<RukOrderModel> selectedOrder_;
};

} // namespace qv
