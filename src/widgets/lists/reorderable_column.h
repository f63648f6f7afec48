#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QFrame;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace qv {

// Where an item taken from `from` and dropped into gap `gap` ends up, counted after it was taken out,
// or nothing when it stays where it is (or either position is outside a list of `count`). Gaps are
// counted before the move: gap 0 is before the first item, gap `count` after the last. Every
// reorderable list of the client reorders its data with this one rule.
std::optional<int> reorderedIndex(int from, int gap, int count);

// The client's one drag-to-reorder: the caller's tiles in a column, each dragged by its handle with the
// mouse (press, move, release; no QDrag, whose exec runs a nested event loop). While dragging, a line
// shows the gap the tile would drop into, and the area that scrolls the column (its own, or the page
// holding it) scrolls when the pointer nears its edge.
//
// The column grows with its tiles (the page scrolls), or, with a maximum height, scrolls itself past it.
// The column owns its tiles; callers keep their data in the same order by applying `reorderedIndex`
// on `moved`:
//
//     auto* column = new qv::ReorderableColumn(parent);
//     column->setMaximumListHeight(300);
//     column->addTile(card, card->handle());
//     connect(column, &qv::ReorderableColumn::moved, this, [this](int from, int gap) {
//         if (const auto to = qv::reorderedIndex(from, gap, rows_.size())) rows_.move(from, *to);
//     });
class ReorderableColumn : public QWidget {
    Q_OBJECT
public:
    explicit ReorderableColumn(QWidget* parent = nullptr);
    ~ReorderableColumn() override;

    // Appends or inserts a tile; drags start from `handle`, a child of the tile or the tile itself.
    void addTile(QWidget* tile, QWidget* handle);
    void insertTile(int index, QWidget* tile, QWidget* handle);
    // Removes the tile at `index` and hands it back unparented (the caller owns it then).
    QWidget* takeTile(int index);
    // Deletes every tile.
    void clear();

    int count() const { return static_cast<int>(tiles_.size()); }
    QWidget* tile(int index) const;
    int indexOf(const QWidget* tile) const;

    // Space between tiles, in pixels.
    void setSpacing(int spacing);
    // 0 (the default): the column is as high as its tiles. Otherwise it is at most this high and
    // scrolls its tiles within.
    void setMaximumListHeight(int height);
    int maximumListHeight() const { return maxHeight_; }
    // The column's own scroll area (it scrolls only with a maximum height).
    QScrollArea* scrollArea() const { return scroll_; }

    // Moves the tile at `from` into gap `gap` (counted before the move, as `reorderedIndex`) and
    // reports `moved`; a move that leaves the tile in place changes and reports nothing.
    void move(int from, int gap);

    bool dragging() const { return drag_.has_value(); }

signals:
    // A tile went from `from` into gap `gap`, both counted before it was taken out. After a drag it is
    // reported once the release has been handled, so listeners may rebuild the tiles.
    void moved(int from, int gap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tile {
        QPointer<QWidget> widget;
        QPointer<QWidget> handle;
    };
    struct Drag {
        QPointer<QWidget> tile;
        QPoint pressGlobal;
        QPoint lastGlobal;
        bool started = false;
        int gap = -1;
    };

    bool handlePress(QWidget* handle, const QPoint& global);
    void handleMove(const QPoint& global);
    void handleRelease(const QPoint& global);
    void cancelDrag();
    int gapAt(const QPoint& global) const;
    void showIndicator(int gap);
    void autoScroll();
    QScrollArea* scrollingArea() const;
    void scheduleFit();
    void fitHeight();

    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QFrame* indicator_ = nullptr;
    QTimer* edgeTimer_ = nullptr;
    QList<Tile> tiles_;
    std::optional<Drag> drag_;
    int maxHeight_ = 0;
    bool fitPending_ = false;
};

} // namespace qv
