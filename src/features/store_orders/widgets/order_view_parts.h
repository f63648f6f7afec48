#pragma once

#include "widgets/theme/app_fonts.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;

namespace qv {

class PlainLabel;

// Pieces of the order views of the stores and of the plant.

// The page's grey background, the bar's close button (its action stays the caller's) and the
// scroll area the page's content sits in.
void setUpOrderViewPage(QWidget* page, QToolButton* close, QScrollArea* scroll);

// A plain-text label in the order screens' type and colour.
PlainLabel* orderTextLabel(const QString& value, int size, int weight, const QColor& color,
                           Typeface face = Typeface::nunitoSans);

// A white card with a light border and round corners, named `name`.
QFrame* orderCardFrame(const QString& name);

// A status chip: `text` on `fill` inside `border`; small ones for rows, the larger for headings.
QString orderChipStyle(const QColor& text, const QColor& fill, const QColor& border, bool small);
QLabel* orderStatusChip(const QString& label, const QColor& color, bool small, const QString& name);

// The parts that are not empty, joined by `separator`.
QString joinNonEmpty(const QStringList& parts, const QString& separator);

} // namespace qv
