#pragma once

#include "widgets/lists/record_list_model.h"
#include "widgets/lists/table_row.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QMargins>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QScrollBar;

namespace qv {

// How one kind of row is made and filled. The view makes widgets only for the rows in sight plus
// a few lines above and below (overscan) and binds them again to other rows while scrolling, so a
// widget must show everything from bind(), never from what it showed before.
struct RowKind {
    std::function<QWidget*(QWidget* parent)> create;
    std::function<void(QWidget* row, const QModelIndex& index, bool selected)> bind;
    // Every row of the kind is this high; heightFor, when set, is asked per row instead (for the
    // width the row gets) and must be cheap: it runs for every row when the list changes.
    int height = 56;
    std::function<int(const QModelIndex& index, int width)> heightFor;
    // Section bands and group headers: the whole width in grid mode, skipped by the keyboard.
    bool fullWidth = false;
    bool selectable = true;
};

// A RowKind whose widget is a `Row` made with `new Row(parent)` and bound to the record of the row:
//
//     view->setRowKind(0, qv::rowKindFor<OrderCard>(*model, 88,
//         [](OrderCard& card, const RukOrderModel& order, bool selected) { card.show(order, selected); }));
template <typename Row, typename Record, typename Bind>
RowKind rowKindFor(const RecordListModel<Record>& model, int height, Bind bind) {
    RowKind kind;
    kind.height = height;
    kind.create = [](QWidget* parent) -> QWidget* { return new Row(parent); };
    kind.bind = [&model, bind](QWidget* row, const QModelIndex& index, bool selected) {
        bind(static_cast<Row&>(*row), model.at(index.row()), selected);
    };
    return kind;
}

// The list every growing module list uses (orders, products, equipment, log entries):
//
//     auto* view = new qv::RecycleListView(this);
//     view->setRowKind(0, qv::rowKindFor<OrderCard>(*model, 88, bindCard));
//     view->setRowKind(1, bandKind);                       // full-width section rows
//     view->setKindOf([model](const QModelIndex& i) { return model->at(i.row()).isBand ? 1 : 0; });
//     view->setModel(model);
//     view->setLoadMore([this] { notifier().loadMore(); });
//     view->setEmptyView(new NoOrdersView);
//     connect(view, &qv::RecycleListView::activated, this, &OrdersPage::open);
//     // in render(): model->setRecords(state.items); view->setLoaderVisible(state.hasMore);
//
// Modes: list (one row a line), grid (columns by emCrossAxisCount of the width, full-width kinds
// on lines of their own), table (column header on top, TableRow cells on its spans) and horizontal
// (one row after the other from left to right, each as high as the viewport less the padding).
// Rows have the heights of their kinds (or heightFor; in horizontal mode these are the rows' widths,
// asked for the viewport's height); a grid line is as high as its highest cell.
// Single-row insertions, removals and moves (moveToTop) are animated; larger changes are not.
// Plain text rows need no widgets: show a RecordListModel with a display text in a QListView
// (setUniformItemSizes) and its default delegate.
class RecycleListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Mode { list, grid, table, horizontal };

    explicit RecycleListView(QWidget* parent = nullptr);
    ~RecycleListView() override;

    // Not owned; the view lets go of it when it is destroyed.
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return model_; }

    void setRowKind(int kind, RowKind rowKind);
    // The kind of each row; all rows are kind 0 without it.
    void setKindOf(std::function<int(const QModelIndex&)> kindOf);

    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    // Grid columns for the viewport width; emCrossAxisCount unless set.
    void setColumnCount(std::function<int(int width)> columnsFor);
    int columnCount() const { return columns_; }
    void setTableColumns(const QList<TableColumn>& columns);
    void setSpacing(int pixels);
    // Room around the rows inside the scrolled area (the first row starts below the top padding).
    void setPadding(const QMargins& padding);
    // Lines kept ready above and below the viewport.
    void setOverscan(int lines);
    int overscan() const { return overscan_; }

    // Called when the end of the list comes within `distance` pixels: once for each end reached. It
    // is asked again after the rows change or after the user scrolls away from the end and back.
    void setLoadMore(std::function<void()> loadMore, int distance = 200);
    // The loader row after the last row (the list is loading its next page).
    void setLoaderVisible(bool visible);
    bool isLoaderVisible() const { return loaderVisible_; }
    // Replaces the loader row's widget (the view owns it).
    void setLoaderView(QWidget* loader);
    // Shown instead of the rows when there are none and the loader is hidden (the view owns it).
    void setEmptyView(QWidget* empty);

    // -1 when none. The selection stays with its record when rows move and while it is scrolled away.
    int selectedRow() const;
    void setSelectedRow(int row);
    void scrollToRow(int row);

    void setAnimationDuration(int milliseconds);
    bool isAnimating() const;

    // The widget bound to the row now, null when the row is out of sight.
    QWidget* rowWidget(int row) const;
    // Row widgets in existence (bound, kept for reuse, or animating out).
    int rowWidgetCount() const;
    // The first and last rows with a bound widget; -1, -1 when none.
    std::pair<int, int> boundRows() const;
    // The bound widgets of type Row, top to bottom.
    template <typename Row> QList<Row*> boundWidgets() const {
        QList<Row*> shown;
        const auto [first, last] = boundRows();
        for (int row = first; row >= 0 && row <= last; ++row) {
            if (auto* widget = qobject_cast<Row*>(rowWidget(row))) {
                shown << widget;
            }
        }
        return shown;
    }

signals:
    void selectedRowChanged(int row);
    // Enter on the selected row, or a click on a row.
    void activated(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Line {
        int firstRow = 0;
        int rowCount = 0;
        int y = 0;
        int height = 0;
    };
    struct Bound {
        QPersistentModelIndex index;
        int kind = 0;
        QWidget* widget = nullptr;
        QRect target; // content coordinates
        QRect from;   // where an animation starts, null when none
    };
    struct Ghost {
        QWidget* widget = nullptr;
        int kind = 0;
        QRect from, to;
    };
    // How rows before a structural change map to rows after it, and which row is new.
    struct PendingChange {
        std::vector<Line> lines;
        std::vector<int> rowLine;
        int scrollY = 0;
        std::function<int(int newRow)> oldRowOf; // -1 for an inserted row
        bool animate = false;
    };

    void connectModel();
    void disconnectModel();
    void beginChange(std::function<int(int)> oldRowOf, bool animate);
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void onStructureChanged(int appendedFrom = -1);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void onReset();

    int kindOf(int row) const;
    const RowKind* rowKind(int kind) const;
    int heightOf(int row, int kind, int width) const;
    // Along the rows (down, or across in horizontal mode): the scroll bar, the viewport's length, where
    // a rectangle starts, and a rectangle moved from content to viewport coordinates.
    bool isHorizontal() const { return mode_ == Mode::horizontal; }
    QScrollBar* mainBar() const;
    int mainExtent() const;
    int mainStart(const QRect& rect) const { return isHorizontal() ? rect.left() : rect.top(); }
    QRect toViewport(const QRect& rect) const;
    QRect slidOut(const QRect& rect) const;
    QRect slidIn(const QRect& rect) const;
    // The rows' breadth across the scrolling direction, inside the padding.
    int contentWidth() const;
    int cellWidth() const;
    // Lays the rows out in lines again; with appendedFrom, only from the line of the row before it.
    void rebuildLines(int appendedFrom = -1);
    int contentHeight() const;
    QRect rowRect(int row) const;
    QRect rowRectIn(const PendingChange& before, int oldRow, bool fullWidth) const;
    int loaderHeight() const;
    int lineAt(int y) const;

    void relayout();
    void placeTableHeader(int height);
    void layoutOnce();
    void placeWidgets();
    void updateScrollBar();
    void updateOverlays();
    void adopt(QWidget*& slot, QWidget* widget);
    QWidget* acquire(int kind);
    void release(int kind, QWidget* widget);
    void bind(Bound& bound);
    void startAnimation();
    QRect shownRect(const QRect& from, const QRect& to) const;

    void scheduleLoadMoreCheck();
    void checkLoadMore();
    void moveSelection(int target, int direction);
    int nextSelectable(int row, int direction) const;
    int rowAt(QPoint viewportPos) const;
    void setSelected(const QModelIndex& index);
    void rebindRow(int row);

    QPointer<QAbstractItemModel> model_;
    std::vector<QMetaObject::Connection> modelConnections_;
    QHash<int, RowKind> kinds_;
    std::function<int(const QModelIndex&)> kindOf_;
    Mode mode_ = Mode::list;
    std::function<int(int)> columnsFor_;
    int columns_ = 1;
    QList<TableColumn> tableColumns_;
    QWidget* tableHeader_ = nullptr;
    int spacing_ = 8;
    QMargins padding_;
    int overscan_ = 2;

    std::vector<Line> lines_;
    std::vector<int> rowLine_;
    std::vector<Bound> bound_;
    std::vector<Ghost> ghosts_;
    QHash<int, std::vector<QWidget*>> pool_;
    std::unique_ptr<PendingChange> pending_;

    std::function<void()> loadMore_;
    int loadMoreDistance_ = 200;
    bool loadMoreArmed_ = true;
    bool loadMoreCheckPosted_ = false;
    int lastRowCount_ = 0;
    int appendFrom_ = -1; // the first row of an insertion at the end, while it is under way
    bool loaderVisible_ = false;
    QWidget* loader_ = nullptr;
    QWidget* empty_ = nullptr;

    bool relayouting_ = false;
    bool relayoutAgain_ = false;
    int pressedRow_ = -1;

    QPersistentModelIndex selected_;
    bool hadSelection_ = false;
    QVariantAnimation animation_;
    int animationDuration_ = 220;
};

} // namespace qv
