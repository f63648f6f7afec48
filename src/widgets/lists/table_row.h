#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

namespace qv {

// One column of a table-mode list: a fixed width in logical pixels, or (width 0) a share of the
// width left over, by stretch.
struct TableColumn {
    QString title;
    int width = 0;
    int stretch = 1;
};

// The x position and width of each column for a row of the given width; the columns are `spacing`
// apart and the row's header and its cells use the same spans, so they line up.
std::vector<std::pair<int, int>> tableColumnSpans(const QList<TableColumn>& columns, int width, int spacing);

// A row of a table-mode list: one cell widget per column, placed on the spans of the view's columns
// (RecycleListView sets them) within its contents margins, each the row's cell indent in from its
// column's start. The row owns its cells.
//
//     auto* row = new qv::TableRow(parent);
//     row->setCells({codeLabel, nameLabel, menuButton});
//     row->setCellIndent(12); // the header row of the same table is given the same indent
class TableRow : public QWidget {
    Q_OBJECT
public:
    explicit TableRow(QWidget* parent = nullptr);

    void setCells(const QList<QWidget*>& cells);
    QWidget* cell(int column) const;
    void setColumns(const QList<TableColumn>& columns, int spacing);
    // The room before each cell in its column. Kept by the row rather than in the cells' contents
    // margins: a label is a frame, and a frame sets its contents margins afresh on every style
    // change, to nothing while it is narrower than them.
    void setCellIndent(int indent);
    int cellIndent() const { return indent_; }

    // As high as its highest cell wants, so a header row sized by its hint shows its titles.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCells();

    QList<QPointer<QWidget>> cells_;
    QList<TableColumn> columns_;
    int spacing_ = 0;
    int indent_ = 0;
};

} // namespace qv
