#pragma once

#include <QList>
#include <QRect>
#include <QWidget>
#include <algorithm>

namespace qv::test {

// Whether nothing is drawn over the widget (a floating button, a bar's raised tab): at points 16
// apart across it, and along its edges, the window's topmost widget is the widget or one of its own.
inline bool isUncovered(const QWidget* widget) {
    const QWidget* window = widget->window();
    const QRect area(widget->mapTo(window, QPoint()), widget->size());
    constexpr int step = 16;
    for (int y = area.top();; y = std::min(y + step, area.bottom())) {
        for (int x = area.left();; x = std::min(x + step, area.right())) {
            const QWidget* top = window->childAt(QPoint(x, y));
            if (top != widget && !widget->isAncestorOf(top)) {
                return false;
            }
            if (x == area.right()) {
                break;
            }
        }
        if (y == area.bottom()) {
            break;
        }
    }
    return true;
}

// How many of the rows a person sees whole: inside the list's viewport and inside its window, with
// nothing drawn over them.
template <typename Row> int wholeRowsIn(const QWidget* viewport, const QList<Row*>& rows) {
    const QWidget* window = viewport->window();
    const QRect seen = viewport->rect().intersected(QRect(viewport->mapFrom(window, QPoint()), window->size()));
    int whole = 0;
    for (const Row* row : rows) {
        if (row->isVisible() && seen.contains(QRect(row->mapTo(viewport, QPoint()), row->size())) &&
            isUncovered(row)) {
            ++whole;
        }
    }
    return whole;
}

// The order rows a fulfillment list shows: its rows that are laid out and visible, not the skeleton's.
inline QList<QWidget*> shownFulfillmentRows(const QWidget* list) {
    QList<QWidget*> shown;
    for (QWidget* row : list->findChildren<QWidget*>()) {
        if (row->property("rowIndex").isValid() && row->objectName() != "ofSkeletonRow" && row->isVisible()) {
            shown << row;
        }
    }
    return shown;
}

} // namespace qv::test
