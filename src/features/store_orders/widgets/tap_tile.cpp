/*
 * Turns a left click or a key press into a call of the stored action, both by way of tap(). The
 * action may delete the tile, so the handlers return right after tap() and touch no member.
 */
#include "features/store_orders/widgets/tap_tile.h"

#include "widgets/theme/app_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qv {

TapTile::TapTile(std::function<void()> onTap, QWidget* parent)
    : QFrame(parent)
    , onTap_(std::move(onTap)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    QColor hover = AppTheme::current().colors.primary;
    // The alpha of 0.08 reaches the style sheet only in the #AARRGGBB form, hence HexArgb below.
    hover.setAlphaF(0.08);
    setStyleSheet(QStringLiteral("qv--TapTile { border-radius: 10px; background: transparent; }"
                                 "qv--TapTile:hover, qv--TapTile:focus { background: %1; }")
                      .arg(hover.name(QColor::HexArgb)));
}

void TapTile::tap() {
    if (onTap_) {
        // The action may close what holds the tile.
        const std::function<void()> action = onTap_;
        action();
    }
}

void TapTile::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go of the button outside the tile's bounds runs nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void TapTile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace qv
