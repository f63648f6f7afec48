/*
 * Keeps a column of tiles in a vertical layout and lets the mouse reorder them. An event filter on
 * each tile's handle feeds press, move and release into one drag state; the pointer position
 * becomes a gap, a thin line marks that gap, and a release queues the move that reorders tiles and
 * layout together. A timer scrolls the surrounding area while the pointer rests near its edge.
 * Layout changes in the content queue a fit that sets the column's fixed height. The tile list and
 * the layout must stay in the same order, since one index addresses both.
 */
#include "widgets/lists/reorderable_column.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace qv {

namespace {

// How near the edge of the scrolling area the pointer starts scrolling it, and how far one tick goes.
constexpr int kEdgeZone = 32;
constexpr int kEdgeStep = 12;
constexpr int kEdgeTickMs = 16;
constexpr int kIndicatorHeight = 2;

} // namespace

// Both gaps beside an item leave it where it is: with from 1, gaps 1 and 2 both give 1 and so
// nothing.
std::optional<int> reorderedIndex(int from, int gap, int count) {
    if (from < 0 || from >= count || gap < 0 || gap > count) {
        return std::nullopt;
    }
    // Taking the item out shifts later gaps down by one: from 1 into gap 3 ends at 2, while from 3
    // into gap 0 ends at 0.
    const int to = from < gap ? gap - 1 : gap;
    if (to == from) {
        return std::nullopt;
    }
    return to;
}

ReorderableColumn::ReorderableColumn(QWidget* parent)
    : QWidget(parent)
    , scroll_(new QScrollArea(this))
    , content_(new QWidget)
    , layout_(new QVBoxLayout(content_))
    , indicator_(new QFrame(content_))
    , edgeTimer_(new QTimer(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    layout_->setContentsMargins(0, 0, 0, 0);
    scroll_->setObjectName(QStringLiteral("reorderableColumnScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    content_->setAutoFillBackground(false);
    scroll_->setWidget(content_);
    // Tiles changing their size hints post a layout request to the content, not to the column, so
    // the height has to be followed from here.
    content_->installEventFilter(this);
    indicator_->setObjectName(QStringLiteral("reorderableColumnDropIndicator"));
    indicator_->setFixedHeight(kIndicatorHeight);
    indicator_->setAutoFillBackground(true);
    indicator_->hide();
    edgeTimer_->setInterval(kEdgeTickMs);
    connect(edgeTimer_, &QTimer::timeout, this, &ReorderableColumn::autoScroll);
    // The height comes from fitHeight() alone; an outer layout may stretch only the width.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fitHeight();
}

// Tiles die with the column after this body has run: their destroyed signals must not reach it.
ReorderableColumn::~ReorderableColumn() {
    for (const Tile& t : std::as_const(tiles_)) {
        if (t.widget) {
            disconnect(t.widget, nullptr, this, nullptr);
        }
    }
}

void ReorderableColumn::addTile(QWidget* tile, QWidget* handle) {
    insertTile(count(), tile, handle);
}

void ReorderableColumn::insertTile(int index, QWidget* tile, QWidget* handle) {
    index = std::clamp(index, 0, count());
    QWidget* grip = handle ? handle : tile;
    // The drop indicator is a child of the content but not in its layout, so list and layout
    // indexes match.
    tiles_.insert(index, {tile, grip});
    layout_->insertWidget(index, tile);
    grip->installEventFilter(this);
    grip->setCursor(Qt::OpenHandCursor);
    // The tile's QPointer is already null when destroyed is emitted, so null entries are dropped
    // along with a match on the raw pointer. Stepping i back after a removal keeps the next entry
    // from being skipped.
    connect(tile, &QObject::destroyed, this, [this, tile] {
        for (qsizetype i = 0; i < tiles_.size(); ++i) {
            if (tiles_[i].widget == nullptr || tiles_[i].widget == tile) {
                tiles_.removeAt(i--);
            }
        }
    });
    // A newly added sibling is stacked on top, which would cover the line.
    indicator_->raise();
}

QWidget* ReorderableColumn::takeTile(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    // The entry leaves the list first, so count() and the indexes no longer include the tile in
    // what follows.
    const Tile t = tiles_.takeAt(index);
    if (drag_ && drag_->tile == t.widget) {
        cancelDrag();
    }
    // The caller may delete the tile at any later time; that must no longer touch the list.
    disconnect(t.widget, nullptr, this, nullptr);
    if (t.handle) {
        t.handle->removeEventFilter(this);
    }
    layout_->removeWidget(t.widget);
    t.widget->setParent(nullptr);
    return t.widget;
}

void ReorderableColumn::clear() {
    cancelDrag();
    while (count() > 0) {
        delete takeTile(count() - 1);
    }
}

QWidget* ReorderableColumn::tile(int index) const {
    return index >= 0 && index < count() ? tiles_[index].widget.data() : nullptr;
}

int ReorderableColumn::indexOf(const QWidget* tile) const {
    for (int i = 0; i < count(); ++i) {
        if (tiles_[i].widget == tile) {
            return i;
        }
    }
    return -1;
}

void ReorderableColumn::setSpacing(int spacing) {
    layout_->setSpacing(spacing);
}

void ReorderableColumn::setMaximumListHeight(int height) {
    maxHeight_ = std::max(0, height);
    scroll_->setVerticalScrollBarPolicy(maxHeight_ > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    fitHeight();
}

// Used by drags and by direct calls alike, and both report moved().
void ReorderableColumn::move(int from, int gap) {
    const auto to = reorderedIndex(from, gap, count());
    if (!to) {
        return;
    }
    QWidget* tile = tiles_[from].widget;
    tiles_.move(from, *to);
    layout_->removeWidget(tile);
    layout_->insertWidget(*to, tile);
    // Sent last, with list and layout already in the new order, because a listener may rebuild the
    // tiles. It carries the gap rather than the final index, so listeners have to convert it with
    // reorderedIndex().
    emit moved(from, gap);
}

bool ReorderableColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_) {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
            scheduleFit();
        }
        return QWidget::eventFilter(watched, event);
    }
    auto* grip = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press that begins a drag is consumed, so the handle itself doesn't see it; other
        // buttons pass through.
        return mouse->button() == Qt::LeftButton && handlePress(grip, mouse->globalPosition().toPoint());
    }
    case QEvent::MouseMove:
        if (drag_) {
            handleMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (drag_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            handleRelease(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Only arms the drag: dragging() is true from here on, but nothing is shown or scrolled until the
// pointer has travelled far enough.
bool ReorderableColumn::handlePress(QWidget* handle, const QPoint& global) {
    for (const Tile& t : std::as_const(tiles_)) {
        if (t.handle == handle) {
            drag_ = Drag{t.widget, global, global};
            return true;
        }
    }
    return false;
}

void ReorderableColumn::handleMove(const QPoint& global) {
    drag_->lastGlobal = global;
    if (!drag_->started) {
        // Keeps a click with a slightly shaky hand from reordering anything.
        if ((global - drag_->pressGlobal).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        drag_->started = true;
        QPalette pal = indicator_->palette();
        pal.setColor(QPalette::Window, palette().color(QPalette::Highlight));
        indicator_->setPalette(pal);
        edgeTimer_->start();
    }
    showIndicator(gapAt(global));
}

void ReorderableColumn::handleRelease(const QPoint& global) {
    // Copied because cancelDrag() empties drag_, and the line and timer must stop whether or not a
    // drop follows.
    const Drag drag = *drag_;
    cancelDrag();
    if (!drag.started || !drag.tile) {
        return;
    }
    // After the release has been handled: whoever reorders on `moved` may rebuild the tiles, and the
    // handle delivering this event must not be deleted under it.
    const int gap = gapAt(global);
    QMetaObject::invokeMethod(
        this,
        [this, tile = drag.tile, gap] {
            // The tile may have been deleted or shifted before this runs, so its index is looked
            // up again instead of being remembered from the press.
            if (const int from = indexOf(tile); tile && from >= 0) {
                move(from, gap);
            }
        },
        Qt::QueuedConnection);
}

void ReorderableColumn::cancelDrag() {
    drag_.reset();
    edgeTimer_->stop();
    indicator_->hide();
}

// The gap is the index of the first tile whose middle lies below the pointer. For 40 pixel tiles
// at 0 and 48 the middles are 19 and 67: y 30 gives gap 1, y 70 gives gap 2, the end.
int ReorderableColumn::gapAt(const QPoint& global) const {
    const int y = content_->mapFromGlobal(global).y();
    for (int i = 0; i < count(); ++i) {
        const QWidget* t = tiles_[i].widget;
        if (t && y < t->geometry().center().y()) {
            return i;
        }
    }
    return count();
}

void ReorderableColumn::showIndicator(int gap) {
    if (drag_) {
        drag_->gap = gap;
    }
    // Centres the line between tiles: with spacing 8 and the next tile at 48, y is 48 - 4 - 1 =
    // 43. Before the first tile this would be -5, so the clamp below holds it inside the content.
    const int half = layout_->spacing() / 2;
    int y = 0;
    if (gap < count()) {
        y = tiles_[gap].widget->geometry().top() - half - kIndicatorHeight / 2;
    } else if (count() > 0) {
        y = tiles_.last().widget->geometry().bottom() + 1 + half - kIndicatorHeight / 2;
    }
    y = std::clamp(y, 0, std::max(0, content_->height() - kIndicatorHeight));
    indicator_->setGeometry(0, y, content_->width(), kIndicatorHeight);
    indicator_->raise();
    indicator_->show();
}

// The column's own area while it scrolls, else the nearest one around it (the page).
QScrollArea* ReorderableColumn::scrollingArea() const {
    // A column with a maximum height whose tiles still fit has nothing to scroll, so the page
    // around it is used.
    if (maxHeight_ > 0 && scroll_->verticalScrollBar()->maximum() > 0) {
        return scroll_;
    }
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            return area;
        }
    }
    return nullptr;
}

// Runs on every tick, since a pointer held still sends no move events. In a viewport 300 high it
// scrolls up for y below 32 and down above 268, also when the pointer is outside.
void ReorderableColumn::autoScroll() {
    if (!drag_ || !drag_->started) {
        return;
    }
    QScrollArea* area = scrollingArea();
    if (!area) {
        return;
    }
    const int y = area->viewport()->mapFromGlobal(drag_->lastGlobal).y();
    int step = 0;
    if (y < kEdgeZone) {
        step = -kEdgeStep;
    } else if (y > area->viewport()->height() - kEdgeZone) {
        step = kEdgeStep;
    }
    if (step == 0) {
        return;
    }
    QScrollBar* bar = area->verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before + step);
    // The bar clamps at its ends. When it did move, the tiles slid under a resting pointer, so the
    // gap is worked out again from the last position.
    if (bar->value() != before) {
        showIndicator(gapAt(drag_->lastGlobal));
    }
}

// The content is resized from inside the scroll area's own resize (its viewport first); changing the
// column's height there would resize the area again midway, and the outer pass then leaves the
// viewport at the height it had begun with. The fit runs once the event at hand is over.
void ReorderableColumn::scheduleFit() {
    // Several layout events in one go share a single queued fit.
    if (std::exchange(fitPending_, true)) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a resize caused by the fit can queue another one; this
            // settles once the height no longer changes.
            fitPending_ = false;
            fitHeight();
        },
        Qt::QueuedConnection);
}

void ReorderableColumn::fitHeight() {
    const int width = scroll_->viewport()->width();
    // Tiles with wrapping text get higher as the column gets narrower, so their height is asked
    // for the current viewport width.
    int height = layout_->hasHeightForWidth() ? layout_->totalHeightForWidth(width) : layout_->totalSizeHint().height();
    if (count() == 0) {
        height = 0;
    }
    if (maxHeight_ > 0) {
        height = std::min(height, maxHeight_);
    }
    // The height can match by chance before it was ever fixed, hence the check of the minimum too.
    // Skipping equal heights ends the cycle of resize and fit.
    if (height != this->height() || minimumHeight() != height) {
        setFixedHeight(height);
    }
}

} // namespace qv
