#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

namespace qv::test {

// How many of the rows show whole: inside the list's viewport and inside its window.
template <typename Row> int wholeRowsIn(const QWidget* viewport, const QList<Row*>& rows) {
    const QWidget* window = viewport->window();
    const QRect seen = viewport->rect().intersected(QRect(viewport->mapFrom(window, QPoint()), window->size()));
    int whole = 0;
    for (const Row* row : rows) {
        if (row->isVisible() && seen.contains(QRect(row->mapTo(viewport, QPoint()), row->size()))) {
            ++whole;
        }
    }
    return whole;
}

} // namespace qv::test
