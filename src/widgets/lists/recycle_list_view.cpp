/*
 * Shows the rows of an item model with widgets for just the lines in view plus a few beyond,
 * reusing the widgets of rows that scroll away. rebuildLines turns the model into lines_ and
 * rowLine_ in content coordinates, and relayout then binds widgets to the rows near the scroll
 * position, so the lines have to be current before any relayout. A model change arrives in two
 * halves: beginChange saves the old geometry before the model alters, and onStructureChanged
 * rebuilds, lays out and starts the animation. Each widget sits in bound_ (a row), ghosts_ (a
 * removed row sliding out) or pool_ (spare, by kind). In horizontal mode the same code runs with
 * the axes swapped.
 */
#include "widgets/lists/recycle_list_view.h"

#include "widgets/layout/em_list_layout.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <algorithm>

namespace qv {

namespace {

// The least length of the loader along the scroll direction; loaderHeight takes the size hint when
// that is larger.
constexpr int kLoaderHeight = 48;

QWidget* makeDefaultLoader() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("listLoaderRow"));
    auto* layout = new QHBoxLayout(row);
    auto* bar = new QProgressBar(row);
    bar->setRange(0, 0); // busy, no amount
    bar->setTextVisible(false);
    bar->setMaximumSize(160, 6);
    layout->addWidget(bar, 0, Qt::AlignCenter);
    return row;
}

// Position and size are mixed separately, each as an offset from its start, so t = 0 gives exactly
// `from` and t = 1 exactly `to`. An x going from 100 to 200 is at 125 for t = 0.25.
QRect lerp(const QRect& from, const QRect& to, qreal t) {
    auto mix = [t](int a, int b) { return a + qRound((b - a) * t); };
    return {QPoint(mix(from.x(), to.x()), mix(from.y(), to.y())),
            QSize(mix(from.width(), to.width()), mix(from.height(), to.height()))};
}

} // namespace

RecycleListView::RecycleListView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , columnsFor_([](int width) { return emCrossAxisCount(width); }) {
    setObjectName(QStringLiteral("recycleListView"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setObjectName(QStringLiteral("recycleListViewport"));
    verticalScrollBar()->setSingleStep(48);
    horizontalScrollBar()->setSingleStep(48);
    setLoaderView(makeDefaultLoader());

    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setEasingCurve(QEasingCurve::OutCubic);
    // A tick only moves widgets between rectangles that are already known; it neither lays out
    // lines nor binds rows.
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this] { placeWidgets(); });
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        // With the starts cleared, shownRect answers with the targets. Ghosts go back to the pool
        // before placeWidgets runs, because that is where pooled widgets are hidden. Stopping the
        // animation midway does not emit finished, so beginChange does the same clearing itself
        // when it cancels one.
        for (Bound& bound : bound_) {
            bound.from = {};
        }
        for (const Ghost& ghost : std::exchange(ghosts_, {})) {
            release(ghost.kind, ghost.widget);
        }
        placeWidgets();
    });
}

RecycleListView::~RecycleListView() {
    // The base class destructors run after the members are gone, and they delete child objects. A
    // model that is a child of this view would emit destroyed at that point, and the handler would
    // work on dead members.
    disconnectModel();
}

void RecycleListView::setModel(QAbstractItemModel* model) {
    if (model == model_) {
        return;
    }
    // The old model is cut off before the pointer changes, so none of its signals can be taken for
    // the new one's. The view does not take ownership of the model.
    disconnectModel();
    model_ = model;
    connectModel();
    onReset();
}

void RecycleListView::connectModel() {
    QAbstractItemModel* m = model_;
    if (!m) {
        return;
    }
    auto& c = modelConnections_;
    c.push_back(connect(m, &QAbstractItemModel::rowsAboutToBeInserted, this,
                        [this](const QModelIndex& parent, int first, int last) {
                            if (parent.isValid()) {
                                return;
                            }
                            // Rows added after the last one leave every line laid out so far as it is.
                            appendFrom_ = first == static_cast<int>(rowLine_.size()) ? first : -1;
                            const int count = last - first + 1;
                            // The function maps a row after the change to its row before, or -1
                            // for a new one. With rows 3 and 4 inserted, 2 stays 2, 3 and 4 give
                            // -1, and 5 gives 3. Only a single row is animated; larger insertions
                            // appear at once.
                            beginChange(
                                [first, last, count](int row) {
                                    return row < first ? row : row <= last ? -1 : row - count;
                                },
                                count == 1);
                        }));
    c.push_back(connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                        &RecycleListView::onRowsAboutToBeRemoved));
    c.push_back(connect(m, &QAbstractItemModel::rowsAboutToBeMoved, this,
                        [this](const QModelIndex& source, int start, int end, const QModelIndex&, int dest) {
                            if (source.isValid()) {
                                return;
                            }
                            const int count = end - start + 1;
                            beginChange(
                                [start, end, dest, count](int row) {
                                    // Qt gives dest as a row number from before the block is taken
                                    // out. Moving row 1 with dest 4 leaves it at row 3: new row 3
                                    // maps to 1, new rows 1 and 2 map to 2 and 3, and rows outside
                                    // 1 to 3 are unaffected.
                                    if (dest > end) { // moved down: the block now ends before dest
                                        if (row < start || row >= dest) {
                                            return row;
                                        }
                                        return row >= dest - count ? start + row - (dest - count) : row + count;
                                    }
                                    // Moved up, the block begins at dest and the rows it passed
                                    // shift down. Moving row 3 with dest 1 maps new row 1 to 3,
                                    // and new rows 2 and 3 to 1 and 2.
                                    if (row < dest || row > end) {
                                        return row;
                                    }
                                    return row < dest + count ? start + row - dest : row - count;
                                },
                                count == 1);
                        }));
    c.push_back(connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (!parent.isValid()) {
            // The mark is used up here, so the next change lays out all lines again unless it is
            // an append too.
            onStructureChanged(std::exchange(appendFrom_, -1));
        }
    }));
    c.push_back(connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { onStructureChanged(); }));
    c.push_back(connect(m, &QAbstractItemModel::rowsMoved, this, [this] { onStructureChanged(); }));
    c.push_back(connect(m, &QAbstractItemModel::layoutAboutToBeChanged, this,
                        [this] { beginChange({}, false); }));
    // The signal does not say which row went where, so nothing is animated, and every bound widget
    // is bound again once the lines and widgets fit the new order.
    c.push_back(connect(m, &QAbstractItemModel::layoutChanged, this, [this] {
        onStructureChanged();
        for (Bound& bound : bound_) {
            bind(bound);
        }
    }));
    c.push_back(connect(m, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginChange({}, false); }));
    c.push_back(connect(m, &QAbstractItemModel::modelReset, this, &RecycleListView::onReset));
    c.push_back(connect(m, &QAbstractItemModel::dataChanged, this, &RecycleListView::onDataChanged));
    c.push_back(connect(m, &QObject::destroyed, this, [this] {
        disconnectModel();
        onReset();
    }));
}

void RecycleListView::disconnectModel() {
    // Several of the connections lead to lambdas, which can only be disconnected through the
    // handle kept from connect.
    for (const auto& connection : modelConnections_) {
        disconnect(connection);
    }
    modelConnections_.clear();
}

void RecycleListView::setRowKind(int kind, RowKind rowKind) {
    kinds_.insert(kind, std::move(rowKind));
    // Widgets of the old recipe must not be reused.
    beginChange({}, false);
    // Widgets on screen go to the pool first, so that taking this kind's pool below catches them
    // as well; ghosts were put there by beginChange. Spare widgets of the other kinds stay and are
    // used again by relayout.
    for (const Bound& bound : std::exchange(bound_, {})) {
        release(bound.kind, bound.widget);
    }
    for (QWidget* widget : pool_.take(kind)) {
        widget->deleteLater();
    }
    rebuildLines();
    relayout();
}

void RecycleListView::setKindOf(std::function<int(const QModelIndex&)> kindOf) {
    // Widgets already bound need no handling here: layoutOnce compares each one's kind with the
    // new answer and swaps those that differ.
    kindOf_ = std::move(kindOf);
    rebuildLines();
    relayout();
}

void RecycleListView::setMode(Mode mode) {
    // Has to be worked out before mode_ changes, as it compares the new mode with the old
    // direction. The scroll bar policies are touched only when the direction really turns.
    const bool turned = (mode == Mode::horizontal) != isHorizontal();
    mode_ = mode;
    if (turned) {
        setHorizontalScrollBarPolicy(isHorizontal() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(isHorizontal() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    }
    // Run for every mode, since it also hides the header when leaving table mode, and it ends with
    // the rebuild and relayout that the new mode needs.
    setTableColumns(tableColumns_);
}

void RecycleListView::setColumnCount(std::function<int(int width)> columnsFor) {
    columnsFor_ = std::move(columnsFor);
    rebuildLines();
    relayout();
}

void RecycleListView::setTableColumns(const QList<TableColumn>& columns) {
    tableColumns_ = columns;
    const bool table = mode_ == Mode::table && !columns.isEmpty();
    // The header is made the first time it is needed and afterwards only hidden, so its titles are
    // renewed below even while another mode is shown.
    if (table && !tableHeader_) {
        tableHeader_ = new TableRow(this);
        tableHeader_->setObjectName(QStringLiteral("listTableHeader"));
    }
    if (tableHeader_) {
        auto* header = static_cast<TableRow*>(tableHeader_);
        QList<QWidget*> titles;
        for (const TableColumn& column : columns) {
            auto* title = new QLabel(column.title);
            title->setTextFormat(Qt::PlainText);
            QFont font = title->font();
            font.setBold(true);
            title->setFont(font);
            titles.append(title);
        }
        // This has to come before setCells: the new titles have no parent yet, so the search finds
        // the old ones alone.
        for (QWidget* old : header->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            old->deleteLater();
        }
        header->setCells(titles);
        header->setColumns(columns, spacing_);
        header->setVisible(table);
    }
    // Outside table mode, or with no columns, the height is 0, which gives the strip above the
    // viewport back to the rows.
    const int headerHeight = table ? tableHeader_->sizeHint().height() + 8 : 0;
    setViewportMargins(0, headerHeight, 0, 0);
    if (table) {
        placeTableHeader(headerHeight);
    }
    auto columnsOf = [this](QWidget* widget) {
        if (auto* row = qobject_cast<TableRow*>(widget)) {
            row->setColumns(tableColumns_, spacing_);
        }
    };
    for (const Bound& bound : bound_) {
        columnsOf(bound.widget);
    }
    // acquire sets the columns only on a widget it has just created, so a pooled row left out here
    // would come back with the old columns.
    for (const auto& pooled : std::as_const(pool_)) {
        std::for_each(pooled.begin(), pooled.end(), columnsOf);
    }
    rebuildLines();
    relayout();
}

void RecycleListView::setSpacing(int pixels) {
    spacing_ = std::max(pixels, 0);
    // The header and the table rows hold the spacing too, so it goes through setTableColumns,
    // which hands it to them and then rebuilds the lines. A negative value counts as 0.
    setTableColumns(tableColumns_);
}

void RecycleListView::setPadding(const QMargins& padding) {
    padding_ = padding;
    if (tableHeader_ && mode_ == Mode::table) {
        placeTableHeader(viewportMargins().top());
    }
    rebuildLines();
    relayout();
}

void RecycleListView::setOverscan(int lines) {
    overscan_ = std::max(lines, 0);
    relayout();
}

void RecycleListView::setLoadMore(std::function<void()> loadMore, int distance) {
    loadMore_ = std::move(loadMore);
    loadMoreDistance_ = distance;
    // Armed anew, so a new callback is asked even if the previous one was already called for the
    // same end of the list.
    loadMoreArmed_ = true;
    scheduleLoadMoreCheck();
}

void RecycleListView::setLoaderVisible(bool visible) {
    if (visible == loaderVisible_) {
        return;
    }
    loaderVisible_ = visible;
    // The loader is no line of its own: contentHeight adds its length and updateOverlays places
    // it, so the lines can stay as they are.
    relayout();
}

void RecycleListView::setLoaderView(QWidget* loader) {
    adopt(loader_, loader);
}

void RecycleListView::setEmptyView(QWidget* empty) {
    adopt(empty_, empty);
}

void RecycleListView::adopt(QWidget*& slot, QWidget* widget) {
    // The view owns the widget in the slot, here by hand and later as a child of the viewport. The
    // new widget must not be null, nor the one already in the slot, which is deleted first. It
    // starts hidden, and the relayout decides whether it shows.
    delete slot;
    slot = widget;
    slot->setParent(viewport());
    slot->hide();
    relayout();
}

int RecycleListView::selectedRow() const {
    return selected_.isValid() ? selected_.row() : -1;
}

void RecycleListView::setSelectedRow(int row) {
    // Any row outside the model, -1 included, clears the selection.
    setSelected(model_ && row >= 0 && row < model_->rowCount() ? model_->index(row, 0) : QModelIndex());
}

void RecycleListView::scrollToRow(int row) {
    if (!model_ || row < 0 || row >= model_->rowCount() || rowLine_.empty()) {
        return;
    }
    const QRect rect = rowRect(row);
    QScrollBar* bar = mainBar();
    const int top = bar->value();
    const int height = mainExtent();
    const int start = mainStart(rect);
    const int end = start + (isHorizontal() ? rect.width() : rect.height());
    if (start < top) {
        bar->setValue(start);
    } else if (end > top + height) {
        // Scrolls no further than needed to show the row's end. In a viewport of 500, a row from
        // 480 to 560 scrolls to 60. A row longer than the viewport, from 480 to 1180, would give
        // 680 and hide its own start, so the smaller value 480 is taken.
        bar->setValue(std::min(start, end - height));
    }
}

void RecycleListView::setAnimationDuration(int milliseconds) {
    animationDuration_ = std::max(milliseconds, 0);
}

bool RecycleListView::isAnimating() const {
    return animation_.state() == QAbstractAnimation::Running;
}

QWidget* RecycleListView::rowWidget(int row) const {
    for (const Bound& bound : bound_) {
        if (bound.index.isValid() && bound.index.row() == row) {
            return bound.widget;
        }
    }
    return nullptr;
}

int RecycleListView::rowWidgetCount() const {
    // Ghosts and spare widgets count too, so this is the number of row widgets in existence, not
    // of those in view.
    int count = static_cast<int>(bound_.size() + ghosts_.size());
    for (const auto& pooled : pool_) {
        count += static_cast<int>(pooled.size());
    }
    return count;
}

std::pair<int, int> RecycleListView::boundRows() const {
    // bound_ is not in row order, since layoutOnce appends new rows after the kept ones, so the
    // whole list is searched. With nothing bound the result is {-1, -1}.
    int first = -1;
    int last = -1;
    for (const Bound& bound : bound_) {
        const int row = bound.index.row();
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    return {first, last};
}

// Model changes ------------------------------------------------------------------------------------

void RecycleListView::beginChange(std::function<int(int)> oldRowOf, bool animate) {
    // Nobody sees an animation in a hidden view, so it is treated like a change that asks for
    // none: a running one is cut short, ghosts return to the pool, and without pending_ the next
    // layout puts widgets straight on their targets.
    animate = animate && animationDuration_ > 0 && isVisible();
    if (!animate) {
        animation_.stop();
        for (Bound& bound : bound_) {
            bound.from = {};
        }
        for (const Ghost& ghost : std::exchange(ghosts_, {})) {
            release(ghost.kind, ghost.widget);
        }
        pending_.reset();
        return;
    }
    // Every widget starts the next animation where it is seen now.
    for (Bound& bound : bound_) {
        // Read while a running animation still has its clock, so a second change carries on
        // smoothly: halfway between 0 and 100 the new start is 50. A widget at rest gets its
        // target as its start, which layoutOnce drops again if the target stays the same.
        bound.from = shownRect(bound.from, bound.target);
    }
    for (Ghost& ghost : ghosts_) {
        ghost.from = shownRect(ghost.from, ghost.to);
    }
    // The line tables are copied because rebuildLines overwrites them before layoutOnce asks,
    // through rowRectIn, where a row used to be. scrollY is the main bar's value, thus a
    // horizontal offset in a horizontal list.
    pending_ = std::make_unique<PendingChange>();
    pending_->lines = lines_;
    pending_->rowLine = rowLine_;
    pending_->scrollY = mainBar()->value();
    pending_->oldRowOf = std::move(oldRowOf);
    pending_->animate = true;
}

void RecycleListView::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    if (parent.isValid()) {
        return;
    }
    const int count = last - first + 1;
    // This runs while the model still has the rows, so the bound indexes can still say which
    // widgets are affected. With row 3 removed, new row 3 maps to old row 4.
    beginChange([first, count](int row) { return row < first ? row : row + count; }, count == 1);
    const bool animate = pending_ != nullptr;
    std::vector<Bound> kept;
    for (Bound& bound : bound_) {
        const int row = bound.index.row();
        if (row < first || row > last) {
            kept.push_back(std::move(bound));
            continue;
        }
        // The widget is about to be hidden or to slide away. If the focus is inside it, the list
        // takes the focus over, so that the keyboard stays with the list.
        if (bound.widget->isAncestorOf(QApplication::focusWidget())) {
            setFocus();
        }
        if (animate) { // it slides out to the side while the rows below close the gap
            const QRect at = bound.from.isNull() ? bound.target : bound.from;
            ghosts_.push_back({bound.widget, bound.kind, at, slidOut(at)});
        } else {
            release(bound.kind, bound.widget);
        }
    }
    bound_ = std::move(kept);
}

void RecycleListView::onStructureChanged(int appendedFrom) {
    const int rows = model_ ? model_->rowCount() : 0;
    // A different number of rows means that a page has arrived or rows have gone, so the end of
    // the list may ask for more again.
    if (rows != lastRowCount_) {
        lastRowCount_ = rows;
        loadMoreArmed_ = true;
    }
    rebuildLines(appendedFrom);
    relayout();
    // pending_ has to last through relayout, which takes the starting places of newly bound rows
    // from it. It is dropped before the animation starts, as from then on the clock decides what
    // shownRect returns.
    const bool animate = pending_ && pending_->animate;
    pending_.reset();
    if (animate) {
        startAnimation();
    }
    // The selected index turns invalid when its row is removed, without passing through
    // setSelected. hadSelection_ makes sure this is told once, and it is told last, when the lines
    // and widgets match the model again.
    if (!selected_.isValid() && hadSelection_) {
        hadSelection_ = false;
        emit selectedRowChanged(-1);
    }
}

void RecycleListView::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (topLeft.parent().isValid()) {
        return;
    }
    rebuildLines(); // kinds and heights may follow the data
    relayout();
    // Binding follows relayout, so a row whose kind changed already has a widget of the new kind
    // and no recipe is given a widget made by another.
    for (Bound& bound : bound_) {
        const int row = bound.index.row();
        if (row >= topLeft.row() && row <= bottomRight.row()) {
            bind(bound);
        }
    }
}

void RecycleListView::onReset() {
    // A reset invalidates the indexes held by the widgets, so all of them go to the pool and
    // relayout binds them to rows afresh. The scroll value is not set back; it changes only if the
    // new range is too short for it.
    beginChange({}, false);
    for (const Bound& bound : std::exchange(bound_, {})) {
        release(bound.kind, bound.widget);
    }
    lastRowCount_ = model_ ? model_->rowCount() : 0;
    loadMoreArmed_ = true;
    rebuildLines();
    relayout();
    if (!selected_.isValid() && hadSelection_) {
        hadSelection_ = false;
        emit selectedRowChanged(-1);
    }
}

// Geometry -----------------------------------------------------------------------------------------

int RecycleListView::kindOf(int row) const {
    return kindOf_ ? kindOf_(model_->index(row, 0)) : 0;
}

const RowKind* RecycleListView::rowKind(int kind) const {
    // A kind without a recipe of its own falls back to kind 0; null means that there is none for 0
    // either. The pointer leads into kinds_ and holds until a recipe is set.
    auto it = kinds_.constFind(kind);
    if (it == kinds_.constEnd()) {
        it = kinds_.constFind(0);
    }
    return it == kinds_.constEnd() ? nullptr : &*it;
}

int RecycleListView::heightOf(int row, int kind, int width) const {
    const RowKind* rk = rowKind(kind);
    if (!rk) {
        return 0;
    }
    // For a horizontal list the result is the row's width, and the `width` passed in is the height
    // available to it. A negative answer counts as 0.
    return std::max(rk->heightFor ? rk->heightFor(model_->index(row, 0), width) : rk->height, 0);
}

QScrollBar* RecycleListView::mainBar() const {
    return isHorizontal() ? horizontalScrollBar() : verticalScrollBar();
}

int RecycleListView::mainExtent() const {
    return isHorizontal() ? viewport()->width() : viewport()->height();
}

QRect RecycleListView::toViewport(const QRect& rect) const {
    const int scroll = mainBar()->value();
    return isHorizontal() ? rect.translated(-scroll, 0) : rect.translated(0, -scroll);
}

// A removed row leaves to the right (below a horizontal list); an inserted one comes from the left (above).
QRect RecycleListView::slidOut(const QRect& rect) const {
    return isHorizontal() ? rect.translated(0, rect.height()) : rect.translated(rect.width(), 0);
}

QRect RecycleListView::slidIn(const QRect& rect) const {
    return isHorizontal() ? rect.translated(0, -rect.height()) : rect.translated(-rect.width(), 0);
}

int RecycleListView::contentWidth() const {
    // The space across the scroll direction, so for a horizontal list it is taken from the
    // viewport's height. It is at least 1, even when the padding is larger than the viewport.
    if (isHorizontal()) {
        return std::max(viewport()->height() - padding_.top() - padding_.bottom(), 1);
    }
    return std::max(viewport()->width() - padding_.left() - padding_.right(), 1);
}

int RecycleListView::cellWidth() const {
    const int columns = mode_ == Mode::grid ? columns_ : 1;
    // With 620 pixels, 3 columns and a spacing of 10, a cell is (620 - 20) / 3 = 200 wide. Pixels
    // left by the division stay empty at the right.
    return std::max((contentWidth() - spacing_ * (columns - 1)) / columns, 1);
}

void RecycleListView::rebuildLines(int appendedFrom) {
    const int rows = model_ ? model_->rowCount() : 0;
    int row = 0;
    int y = isHorizontal() ? padding_.left() : padding_.top();
    if (appendedFrom > 0 && appendedFrom <= static_cast<int>(rowLine_.size()) && appendedFrom <= rows) {
        // Rows came after the last one: only the last line (a grid line may take some of them) and the
        // lines after it are laid out, so a page added to a long list costs the page.
        const std::size_t lastLine = rowLine_[appendedFrom - 1];
        // In a grid of 3 with 7 rows, the last line holds row 6 alone. When rows follow, that line
        // is dropped and laid out again from row 6 at the same y, now taking rows 7 and 8.
        // columns_ is kept from the last full build, so the lines before still agree with it.
        row = lines_[lastLine].firstRow;
        y = lines_[lastLine].y;
        lines_.resize(lastLine);
        rowLine_.resize(rows, 0);
    } else {
        // Must be set before cellWidth is called below, which divides by it. At least one column
        // is used whatever the callback returns.
        columns_ = mode_ == Mode::grid ? std::max(columnsFor_(contentWidth()), 1) : 1;
        lines_.clear();
        rowLine_.assign(rows, 0);
    }
    const int cell = cellWidth();
    while (row < rows) {
        Line line{row, 0, y, 0};
        const int kind = kindOf(row);
        const RowKind* rk = rowKind(kind);
        const bool ownLine = mode_ != Mode::grid || (rk && rk->fullWidth);
        if (ownLine) {
            line.rowCount = 1;
            line.height = heightOf(row, kind, contentWidth());
        } else {
            // A full-width row ends the line early: with 3 columns and a band at row 2, rows 0 and
            // 1 form a short line and the band gets the next. The first row is known not to be a
            // band here, so each line takes at least one row and the outer loop moves on. The
            // tallest cell sets the height.
            for (; row + line.rowCount < rows && line.rowCount < columns_; ++line.rowCount) {
                const int r = row + line.rowCount;
                const int k = line.rowCount == 0 ? kind : kindOf(r);
                const RowKind* other = rowKind(k);
                if (other && other->fullWidth) {
                    break;
                }
                line.height = std::max(line.height, heightOf(r, k, cell));
            }
        }
        for (int r = row; r < row + line.rowCount; ++r) {
            rowLine_[r] = static_cast<int>(lines_.size());
        }
        row += line.rowCount;
        // The spacing after the last line is included in y but not in the content, because
        // contentHeight measures from the last line's own y and height.
        y += line.height + spacing_;
        lines_.push_back(line);
    }
}

int RecycleListView::contentHeight() const {
    const int start = isHorizontal() ? padding_.left() : padding_.top();
    // With padding 8 on both ends, two lines of 50 and spacing 10, the last line starts at 68 and
    // ends at 118. A loader of 48 brings that to 176, and the closing padding to 184.
    int height = lines_.empty() ? start : lines_.back().y + lines_.back().height;
    if (loaderVisible_ && loader_) {
        height += (lines_.empty() ? 0 : spacing_) + loaderHeight();
    }
    return height + (isHorizontal() ? padding_.right() : padding_.bottom());
}

QRect RecycleListView::rowRect(int row) const {
    // Valid only for a row covered by the last rebuildLines. The result is in content coordinates;
    // toViewport takes off the scroll position. All cells of a grid line get the line's height, so
    // shorter ones are stretched to the tallest.
    const Line& line = lines_[rowLine_[row]];
    if (isHorizontal()) {
        return {line.y, padding_.top(), line.height, contentWidth()};
    }
    const RowKind* rk = rowKind(kindOf(row));
    if (mode_ != Mode::grid || (rk && rk->fullWidth)) {
        return {padding_.left(), line.y, contentWidth(), line.height};
    }
    const int cell = cellWidth();
    return {padding_.left() + (row - line.firstRow) * (cell + spacing_), line.y, cell, line.height};
}

QRect RecycleListView::rowRectIn(const PendingChange& before, int oldRow, bool fullWidth) const {
    // oldRow counts in the saved tables, not in the model, which has already changed. That is why
    // the caller passes fullWidth, taken from the row's present number, instead of the kind being
    // looked up here.
    const Line& line = before.lines[before.rowLine[oldRow]];
    if (isHorizontal()) {
        QRect rect(line.y, padding_.top(), line.height, contentWidth());
        rect.moveLeft(std::clamp(rect.left(), before.scrollY - rect.width(), before.scrollY + mainExtent()));
        return rect;
    }
    QRect rect(padding_.left(), line.y, contentWidth(), line.height);
    if (mode_ == Mode::grid && !fullWidth) {
        const int cell = cellWidth();
        rect.setRect(padding_.left() + (oldRow - line.firstRow) * (cell + spacing_), line.y, cell, line.height);
    }
    // A row that was out of sight comes in from the nearer edge rather than from far away.
    const int top = before.scrollY - rect.height();
    const int bottom = before.scrollY + viewport()->height();
    // For a scroll position of 1000 and a viewport of 500, a row 40 high that stood at 3000 starts
    // at 1500, just below the edge, and one that stood at 200 starts at 960, just above it.
    rect.moveTop(std::clamp(rect.top(), top, bottom));
    return rect;
}

int RecycleListView::loaderHeight() const {
    return std::max(loader_->sizeHint().height(), kLoaderHeight);
}

int RecycleListView::lineAt(int y) const {
    const auto it =
        std::upper_bound(lines_.begin(), lines_.end(), y, [](int value, const Line& line) { return value < line.y; });
    return std::max(static_cast<int>(it - lines_.begin()) - 1, 0);
}

// Layout -------------------------------------------------------------------------------------------

void RecycleListView::relayout() {
    // Changing the scroll range can move the scroll value, which calls scrollContentsBy and so
    // lands here again in the middle of a pass. The inner call only leaves a note and the outer
    // one runs another pass, so bound_ is never rearranged while it is being worked on.
    if (relayouting_) {
        relayoutAgain_ = true;
        return;
    }
    relayouting_ = true;
    do {
        relayoutAgain_ = false;
        layoutOnce();
    } while (relayoutAgain_);
    relayouting_ = false;
    scheduleLoadMoreCheck();
}

void RecycleListView::layoutOnce() {
    // Comes before the scroll position is read, since a shorter range pulls the value back.
    updateScrollBar();
    const int scrollY = mainBar()->value();
    int firstRow = 0;
    int lastRow = -1;
    if (!lines_.empty() && !kinds_.isEmpty()) {
        const int last = static_cast<int>(lines_.size()) - 1;
        const int firstLine = std::max(lineAt(scrollY) - overscan_, 0);
        const int lastLine = std::min(lineAt(scrollY + mainExtent()) + overscan_, last);
        firstRow = lines_[firstLine].firstRow;
        lastRow = lines_[lastLine].firstRow + lines_[lastLine].rowCount - 1;
    }

    // Widgets of rows that left go back to their pool first, so the rows that came can reuse them.
    std::vector<Bound> kept;
    QHash<int, int> keptByRow;
    for (Bound& bound : bound_) {
        const int row = bound.index.isValid() ? bound.index.row() : -1;
        // A widget whose index is no longer valid has row -1 and is let go by the first test. With
        // no lines the range is 0 to -1, which lets go of all of them. kindOf is asked only for
        // rows within the range.
        if (row < firstRow || row > lastRow || kindOf(row) != bound.kind) {
            if (bound.widget->isAncestorOf(QApplication::focusWidget())) {
                setFocus();
            }
            release(bound.kind, bound.widget);
            continue;
        }
        keptByRow.insert(row, static_cast<int>(kept.size()));
        kept.push_back(std::move(bound));
    }
    bound_ = std::move(kept);
    for (int row = firstRow; row <= lastRow; ++row) {
        // A kept row gets a new target but is not bound again, which keeps scrolling cheap;
        // changed content reaches it through onDataChanged. The stored positions stay right
        // because new rows are only appended to bound_.
        if (auto it = keptByRow.constFind(row); it != keptByRow.constEnd()) {
            bound_[*it].target = rowRect(row);
            continue;
        }
        const int kind = kindOf(row);
        QWidget* widget = acquire(kind);
        // Without a recipe that can create a widget, the row keeps its space and stays blank.
        if (!widget) {
            continue;
        }
        Bound bound{QPersistentModelIndex(model_->index(row, 0)), kind, widget, rowRect(row), {}};
        // Set only while an animated change is being laid out. A row that gets its widget just now
        // starts where it stood before, or beside its target if it is new to the model; rows that
        // scroll into view have no start and appear in place.
        if (pending_ && pending_->oldRowOf) {
            const int oldRow = pending_->oldRowOf(row);
            const RowKind* rk = rowKind(kind);
            bound.from = oldRow >= 0 ? rowRectIn(*pending_, oldRow, rk && rk->fullWidth)
                                     : slidIn(bound.target);
        }
        // Bound before placeWidgets shows it, so a reused widget is not seen with the content of
        // its former row.
        bind(bound);
        bound_.push_back(std::move(bound));
    }
    for (Bound& bound : bound_) {
        // A row that stays where it is takes no part in the animation.
        if (bound.from == bound.target) {
            bound.from = {};
        }
    }
    placeWidgets();
    updateOverlays();
}

void RecycleListView::placeWidgets() {
    for (const Bound& bound : bound_) {
        bound.widget->setGeometry(toViewport(shownRect(bound.from, bound.target)));
        bound.widget->show();
    }
    // Raised above the others, so a leaving row slides out over the rows that close its gap.
    for (const Ghost& ghost : ghosts_) {
        ghost.widget->setGeometry(toViewport(shownRect(ghost.from, ghost.to)));
        ghost.widget->raise();
    }
    for (const auto& pooled : std::as_const(pool_)) {
        for (QWidget* widget : pooled) {
            widget->hide();
        }
    }
}

void RecycleListView::updateScrollBar() {
    (isHorizontal() ? verticalScrollBar() : horizontalScrollBar())->setRange(0, 0);
    QScrollBar* bar = mainBar();
    bar->setPageStep(mainExtent());
    bar->setRange(0, std::max(contentHeight() - mainExtent(), 0));
}

void RecycleListView::updateOverlays() {
    const int rows = model_ ? model_->rowCount() : 0;
    if (loader_) {
        loader_->setVisible(loaderVisible_);
        if (loaderVisible_) {
            const int end = isHorizontal() ? padding_.right() : padding_.bottom();
            // The loader ends where the closing padding begins, and scrolls with the content. In a
            // content of 184 with padding 8 and a loader of 48 it starts at 128.
            const int start = contentHeight() - end - loaderHeight();
            loader_->setGeometry(toViewport(isHorizontal()
                                                ? QRect(start, padding_.top(), loaderHeight(), contentWidth())
                                                : QRect(padding_.left(), start, contentWidth(), loaderHeight())));
        }
    }
    if (empty_) {
        // While the loader shows, an empty list is still waiting for its rows, so the empty view
        // stays away. It fills the viewport and does not scroll.
        empty_->setVisible(rows == 0 && !loaderVisible_);
        empty_->setGeometry(viewport()->rect());
    }
}

QWidget* RecycleListView::acquire(int kind) {
    auto& pooled = pool_[kind];
    if (!pooled.empty()) {
        QWidget* widget = pooled.back();
        pooled.pop_back();
        return widget;
    }
    const RowKind* rk = rowKind(kind);
    if (!rk || !rk->create) {
        return nullptr;
    }
    QWidget* widget = rk->create(viewport());
    // A recipe may give its widget another parent, but the geometry set later is in viewport
    // coordinates, so the viewport has to be the parent.
    if (widget->parentWidget() != viewport()) {
        widget->setParent(viewport());
    }
    if (auto* row = qobject_cast<TableRow*>(widget)) {
        row->setColumns(tableColumns_, spacing_);
    }
    return widget;
}

// Hidden only in placeWidgets: a widget that leaves and is bound again in the same pass never hides
// and shows, which would polish and lay it out anew.
void RecycleListView::release(int kind, QWidget* widget) {
    pool_[kind].push_back(widget);
}

void RecycleListView::bind(Bound& bound) {
    const RowKind* rk = rowKind(bound.kind);
    if (rk && rk->bind && bound.index.isValid()) {
        // The selected state reaches a widget only here, so a row has to be bound again whenever
        // the selection comes to it or leaves it.
        rk->bind(bound.widget, bound.index, bound.index == selected_);
    }
}

void RecycleListView::startAnimation() {
    // start() does nothing on a running animation, so it is stopped first to begin at 0 again.
    animation_.stop();
    animation_.setDuration(animationDuration_);
    animation_.start();
}

QRect RecycleListView::shownRect(const QRect& from, const QRect& to) const {
    if (from.isNull()) {
        return to;
    }
    if (isAnimating()) {
        return lerp(from, to, animation_.currentValue().toReal());
    }
    // Between a change and the start of its animation a widget stays where it was seen.
    return pending_ ? from : to;
}

// Load more ----------------------------------------------------------------------------------------

void RecycleListView::scheduleLoadMoreCheck() {
    // One check is queued at a time, however many layouts happen before the event loop gets to it.
    if (!loadMore_ || loadMoreCheckPosted_) {
        return;
    }
    // Asked after the change that brought the end near has been laid out, never from inside it.
    loadMoreCheckPosted_ = true;
    QMetaObject::invokeMethod(this, &RecycleListView::checkLoadMore, Qt::QueuedConnection);
}

void RecycleListView::checkLoadMore() {
    loadMoreCheckPosted_ = false;
    // A hidden list does not ask for pages; showEvent schedules the check again.
    if (!loadMore_ || !isVisible()) {
        return;
    }
    const int rows = model_ ? model_->rowCount() : 0;
    // The length of content still beyond the viewport: 5000 of content, scrolled to 3800 in a
    // viewport of 700, leaves 500, which is near enough for a distance of 600 but not of 400.
    const int left = contentHeight() - (mainBar()->value() + mainExtent());
    if (rows == 0 || left > loadMoreDistance_) {
        loadMoreArmed_ = true;
        return;
    }
    if (loadMoreArmed_) {
        // Disarmed before the call, because the callback may add rows straight away and
        // onStructureChanged then arms it again. If no rows come, the callback is not repeated at
        // every layout; scrolling away from the end and back asks once more.
        loadMoreArmed_ = false;
        loadMore_();
    }
}

// Over the whole width, its titles on the rows' own spans: the rows stand inside the padding.
void RecycleListView::placeTableHeader(int height) {
    tableHeader_->setContentsMargins(padding_.left(), 0, padding_.right(), 0);
    // The header is a child of the view, not of the viewport, so it stays in the strip kept free
    // by the viewport margin while the rows scroll.
    tableHeader_->setGeometry(contentsRect().left(), contentsRect().top(), viewport()->width(), height);
    if (auto* header = qobject_cast<TableRow*>(tableHeader_)) {
        header->setColumns(tableColumns_, spacing_);
    }
}

// Events -------------------------------------------------------------------------------------------

void RecycleListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (tableHeader_ && mode_ == Mode::table) {
        placeTableHeader(viewportMargins().top());
    }
    // The number of columns and the heights can depend on the width, so all lines are laid out
    // again.
    rebuildLines();
    relayout();
}

void RecycleListView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    scheduleLoadMoreCheck();
}

void RecycleListView::scrollContentsBy(int, int) {
    // Widgets are placed from the bar's value, so a scroll is one more layout pass: kept rows
    // move, and the widgets of rows that left serve those that came.
    relayout();
}

bool RecycleListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Presses on a row's plain parts reach the viewport because widgets pass on mouse
            // events they do not handle; a button inside a row keeps its own clicks.
            const int row = rowAt(mouse->position().toPoint());
            if (event->type() == QEvent::MouseButtonPress) {
                // A press selects, and a release activates only if it falls on the same row, so
                // dragging off a row calls the activation off.
                pressedRow_ = row;
                if (row >= 0 && rowKind(kindOf(row))->selectable) {
                    setFocus(Qt::MouseFocusReason);
                    setSelectedRow(row);
                }
            } else if (row >= 0 && row == std::exchange(pressedRow_, -1) && rowKind(kindOf(row))->selectable) {
                emit activated(row);
            }
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void RecycleListView::keyPressEvent(QKeyEvent* event) {
    const int rows = model_ ? model_->rowCount() : 0;
    if (rows == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int current = selectedRow();
    const int line = current >= 0 ? rowLine_[current] : -1;
    const int column = current >= 0 ? current - lines_[line].firstRow : 0;
    // The row in another line, in the same column as far as that line reaches.
    auto inLine = [this, column](int target) {
        const Line& l = lines_[std::clamp(target, 0, static_cast<int>(lines_.size()) - 1)];
        // In a grid of 3 with 8 rows, going down from row 5 in column 2 reaches the line of rows 6
        // and 7, whose last cell is column 1, and so gives row 7. Past either end the first or
        // last line is used.
        return l.firstRow + std::min(column, l.rowCount - 1);
    };
    // The line one viewport above or below the selected row, at least the next one.
    auto pageLine = [this, current, line](int direction) {
        const int y = mainStart(rowRect(current)) + direction * mainExtent();
        const int target = lineAt(y);
        return direction > 0 ? std::max(target, line + 1) : std::min(target, line - 1);
    };
    int key = event->key();
    if (isHorizontal()) { // the arrows along the row move through it; up and down are the page's
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        // Outside a grid each row is a line of its own, so along a horizontal list the next line
        // is simply the next row.
        key = key == Qt::Key_Right ? Qt::Key_Down : key == Qt::Key_Left ? Qt::Key_Up : key;
    }
    switch (key) {
    case Qt::Key_Down:
        moveSelection(current < 0 ? 0 : inLine(line + 1), 1);
        break;
    case Qt::Key_Up:
        // With nothing selected, Up picks the first selectable row, just as Down does, so the
        // search has to run forward from row 0.
        moveSelection(current < 0 ? 0 : inLine(line - 1), current < 0 ? 1 : -1);
        break;
    case Qt::Key_PageDown:
        moveSelection(current < 0 ? 0 : inLine(pageLine(1)), 1);
        break;
    case Qt::Key_PageUp:
        moveSelection(current < 0 ? 0 : inLine(pageLine(-1)), current < 0 ? 1 : -1);
        break;
    case Qt::Key_Right:
        if (mode_ != Mode::grid) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        moveSelection(std::min(current + 1, rows - 1), 1);
        break;
    case Qt::Key_Left:
        if (mode_ != Mode::grid) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        moveSelection(std::max(current - 1, 0), -1);
        break;
    case Qt::Key_Home:
        moveSelection(0, 1);
        break;
    case Qt::Key_End:
        // Searches backwards, so a band at the very end is passed over for the item before it.
        moveSelection(rows - 1, -1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current >= 0) {
            emit activated(current);
        }
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void RecycleListView::moveSelection(int target, int direction) {
    int row = nextSelectable(target, direction);
    // If row 0 is a band, Up from row 1 finds nothing above; the search back from row 0 returns to
    // row 1 and the selection stays.
    if (row < 0) {
        row = nextSelectable(target, -direction); // past the end only bands: the nearest item back
    }
    if (row < 0) {
        return;
    }
    setSelectedRow(row);
    scrollToRow(row);
}

int RecycleListView::nextSelectable(int row, int direction) const {
    const int rows = model_ ? model_->rowCount() : 0;
    // The starting row counts as well, and one outside the model gives -1 at once.
    for (; row >= 0 && row < rows; row += direction) {
        const RowKind* rk = rowKind(kindOf(row));
        if (rk && rk->selectable) {
            return row;
        }
    }
    return -1;
}

int RecycleListView::rowAt(QPoint viewportPos) const {
    for (const Bound& bound : bound_) {
        // Tests the widgets where they stand now, even in mid-animation. Ghosts are not searched,
        // so a row that is sliding out can no longer be clicked.
        if (bound.widget->isVisible() && bound.widget->geometry().contains(viewportPos)) {
            return bound.index.row();
        }
    }
    return -1;
}

void RecycleListView::setSelected(const QModelIndex& index) {
    if (QModelIndex(selected_) == index) {
        return;
    }
    // Read before selected_ is replaced, so that the row losing the selection can be bound again
    // along with the one gaining it.
    const int old = selectedRow();
    selected_ = index;
    hadSelection_ = index.isValid();
    rebindRow(old);
    rebindRow(selectedRow());
    emit selectedRowChanged(selectedRow());
}

void RecycleListView::rebindRow(int row) {
    // A row without a widget needs nothing now; layoutOnce binds it with the selection of that
    // time when it comes into view.
    for (Bound& bound : bound_) {
        if (row >= 0 && bound.index.row() == row) {
            bind(bound);
        }
    }
}

} // namespace qv
