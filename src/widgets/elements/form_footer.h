#pragma once

#include <QColor>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace qv {

// The bar under a form page's scrolling body: 64 high on the theme's surface colour, its row 16 in
// from either side. The page puts its note or count at the left and its save button at the right.
QWidget* formFooterBar(const QString& objectName, QHBoxLayout*& row, QWidget* parent);

// The footer's save button: at least 150 by 44, bold condensed 16, rounded, `foreground` on `background`.
QPushButton* formFooterButton(const QString& text, const QString& objectName, const QColor& background,
                              const QColor& foreground, QWidget* parent);

} // namespace qv
