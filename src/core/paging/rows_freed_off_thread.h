#pragma once

#include <QList>
#include <QThreadPool>
#include <QTimer>

namespace qv {

// Freeing thousands of records holds the thread that frees them as long as reading them did (about 5 us
// a work order, so a frame's worth is near 3,000): a list of records let go of on the UI thread is freed
// on a worker from this many on.
inline constexpr qsizetype kRowsFreedOffThreadFrom = 2000;

// Lets go of the rows: from kRowsFreedOffThreadFrom on, they are taken to a worker once this turn of the
// event loop is over (by then whoever else showed them, a list model or a table, has let go of its share
// too) and freed there; fewer are freed here. Records are plain values, which a worker may free.
template <typename T> void freeRows(QList<T> rows) {
    if (rows.size() < kRowsFreedOffThreadFrom) {
        return;
    }
    QTimer::singleShot(0, [rows = std::move(rows)]() mutable {
        QThreadPool::globalInstance()->start([rows = std::move(rows)]() mutable { rows = QList<T>(); });
    });
}

} // namespace qv
