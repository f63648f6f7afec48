/*
 * Splits a row's width into columns and lays the cell widgets on them. tableColumnSpans() works in
 * two passes: the first adds up fixed widths and stretch factors, the second hands out positions
 * from left to right. The setters and resizeEvent() end in placeCells(), which recomputes the
 * spans, so cells and columns can be set in either order.
 */
#include "widgets/lists/table_row.h"

#include <algorithm>

namespace qv {

std::vector<std::pair<int, int>> tableColumnSpans(const QList<TableColumn>& columns, int width, int spacing) {
    std::vector<std::pair<int, int>> spans;
    if (columns.isEmpty()) {
        return spans;
    }
    int fixed = spacing * static_cast<int>(columns.size() - 1);
    int stretch = 0;
    for (const TableColumn& column : columns) {
        fixed += std::max(column.width, 0);
        stretch += column.width > 0 ? 0 : std::max(column.stretch, 0);
    }
    // When the fixed widths and gaps exceed the width, spare is 0: stretch columns get no width
    // and the fixed ones run past the right edge.
    const int spare = std::max(width - fixed, 0);
    int x = 0;
    int handedOut = 0;
    int stretchSoFar = 0;
    for (const TableColumn& column : columns) {
        int w = column.width;
        if (w <= 0) {
            // Shares by running total, so rounding leaves no pixel over at the end.
            stretchSoFar += std::max(column.stretch, 0);
            // With 100 px spare and three columns of stretch 1 the totals are 33, 66 and 100, so
            // the widths are 33, 33 and 34.
            const int upTo = stretch > 0 ? spare * stretchSoFar / stretch : 0;
            w = upTo - handedOut;
            handedOut = upTo;
        }
        spans.emplace_back(x, w);
        x += w + spacing;
    }
    return spans;
}

TableRow::TableRow(QWidget* parent)
    : QWidget(parent) {}

void TableRow::setCells(const QList<QWidget*>& cells) {
    cells_.clear();
    for (QWidget* cell : cells) {
        cell->setParent(this);
        // setParent() hides a widget, so it is shown again here; placeCells() then hides cells
        // that have no column.
        cell->show();
        cells_.append(cell);
    }
    placeCells();
}

QWidget* TableRow::cell(int column) const {
    return column >= 0 && column < cells_.size() ? cells_.at(column).data() : nullptr;
}

void TableRow::setColumns(const QList<TableColumn>& columns, int spacing) {
    columns_ = columns;
    spacing_ = spacing;
    placeCells();
}

void TableRow::setCellIndent(int indent) {
    indent_ = indent;
    placeCells();
}

void TableRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCells();
}

QSize TableRow::sizeHint() const {
    QSize hint(0, 0);
    for (const QPointer<QWidget>& cell : cells_) {
        if (cell) {
            const QSize wanted = cell->sizeHint();
            hint.rwidth() += std::max(wanted.width(), 0) + indent_;
            hint.setHeight(std::max(hint.height(), wanted.height()));
        }
    }
    return hint;
}

void TableRow::placeCells() {
    const QRect inside = contentsRect();
    const auto spans = tableColumnSpans(columns_, inside.width(), spacing_);
    for (int i = 0; i < cells_.size(); ++i) {
        if (QWidget* cell = cells_.at(i)) {
            const bool placed = i < static_cast<int>(spans.size());
            cell->setVisible(placed);
            if (placed) {
                const auto [x, width] = spans[i];
                // The indent is taken off the width too, so the cell still ends where its column
                // does: a 100 px column with indent 12 gives an 88 px cell.
                cell->setGeometry(inside.left() + x + indent_, inside.top(), std::max(width - indent_, 0),
                                  inside.height());
            }
        }
    }
}

} // namespace qv
