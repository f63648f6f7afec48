#pragma once

#include "features/orders/model/r_u_k_store_product_model.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;

namespace qv {

// What the build-list dialog, its row editors and the fulfillment product lines share.
namespace build_parts {

enum class Glyph { build, info, save, check, remove };
QPixmap glyphPixmap(Glyph glyph, int size, const QColor& color, qreal devicePixelRatio = 1.0);
QIcon glyphIcon(Glyph glyph, int size, const QColor& color);

// One column of the build rows: its caption and width (0 for a flexible one).
struct Column {
    QString caption;
    int width = 0;
};
constexpr int kQuantityWidth = 150;
constexpr int kPickerWidth = 70;
constexpr int kCaptureWidth = 150;
constexpr int kRemoveWidth = 40;
constexpr int kCellSpacing = 8;
constexpr int kColumnInset = 16; // before the first column and after the last

// The dialog's columns for the line, in the order of the editor's cells.
QList<Column> editorColumns(const RUKStoreProductModel& line);
// Lays one cell under each column, in order, as the headings and every table row do, so a cell
// stands under its heading whatever the width: fixed columns at their width, flexible ones sharing
// what is left, all packed to the left when none is flexible.
void layOutColumns(QHBoxLayout* row, const QList<Column>& columns, const QList<QWidget*>& cells);
// The tracking capture's caption by the line's tracking kind; "" for a kind without capture.
QString captureCaption(qint64 trackingKind);
// The caption of the capture column of the dialog's table; "" for a kind without capture.
QString captureColumnCaption(qint64 trackingKind);

// formatNumber without its trailing blank.
QString plainNumber(double value, const QString& format = QStringLiteral("###0.##"));
// The text read as a decimal number, blanks around it ignored; 0 for anything else (a thousands
// separator, letters, an infinite value).
double readNumber(const QString& text);
// The shortest decimal that reads back as the value, always with a decimal point: 12 → "12.0".
QString shortestDecimal(double value);

// A painted panel: fill, optional border (all round, rounded) or bottom rule. Cheaper than a style
// sheet for the many rows of a long build list.
class Surface : public QWidget {
public:
    struct Look {
        QColor fill;
        QColor border;        // invalid: none
        qreal radius = 0;
        bool bottomRule = false; // the border as a rule under the panel only
    };
    explicit Surface(Look look, QWidget* parent = nullptr);
    void setLook(Look look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
};

// A small caption in the muted colour.
QLabel* caption(const QString& text, QWidget* parent);
QFrame* divider(QWidget* parent);

} // namespace build_parts

} // namespace qv
