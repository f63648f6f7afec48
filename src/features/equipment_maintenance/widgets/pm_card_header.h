#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

class QWidget;

namespace qv {

// The title strip of the schedule editor cards: an icon and the title on the primary container
// colour at alpha 180, rounded at the top, with an optional widget at its right end. `icon` draws the
// icon in a colour at a pixel ratio, again after every theme change.
QWidget* pmCardHeader(const QString& objectName, std::function<QPixmap(const QColor&, qreal)> icon,
                      const QString& title, QWidget* trailing, QWidget* parent);

} // namespace qv
