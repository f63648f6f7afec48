/*
 * Paints one tappable row by hand and runs its callback on a left click or a key. The options are
 * fixed at construction, so a change of highlight or glyph takes a new row; what varies in between
 * is the hover tracking. A callback may lead to the row's own deletion, which is why both input
 * paths run a local copy of it.
 */
#include "features/home/widgets/drawer_list_tile.h"

#include "widgets/theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

DrawerListTile::DrawerListTile(MenuIcon icon, QString title, Options options, QWidget* parent)
    : QWidget(parent)
    , icon_(icon)
    , title_(std::move(title))
    , options_(std::move(options)) {
    setObjectName(QStringLiteral("drawerListTile"));
    // The title is painted, not held by a child label, so assistive tools need it here.
    setAccessibleName(title_);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor DrawerListTile::foreground() {
    const AppColorScheme& colors = AppTheme::current().colors;
    return colors.isDark ? colors.onSurface : colors.onPrimary;
}

// A given glyph wins even when showTrailing is false.
std::optional<MenuGlyph> DrawerListTile::trailingGlyph() const {
    if (options_.trailing) {
        return options_.trailing;
    }
    return options_.showTrailing ? std::optional(MenuGlyph::chevronRight) : std::nullopt;
}

QSize DrawerListTile::sizeHint() const {
    return {280, options_.subRow ? 40 : 48};
}

// Lays the row out from the pill inwards. At 294 by 48 a main row's pill spans x 8 to 286. The
// text starts at 8 + 12 + 22 + 14 = 56 and, with a trailing glyph, ends at 286 - 34 = 252, six
// pixels before the glyph at 258.
void DrawerListTile::paintEvent(QPaintEvent*) {
    const QColor fg = foreground();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int indent = options_.subRow ? 28 : 8;
    const QRectF pill = QRectF(rect()).adjusted(indent, 2, -8, -2);
    QColor highlight = fg;
    if (options_.selected) {
        highlight.setAlphaF(options_.subRow ? 0.12 : 0.22);
        painter.setPen(Qt::NoPen);
        painter.setBrush(highlight);
        painter.drawRoundedRect(pill, 10, 10);
    } else if (hover_.position()) {
        highlight.setAlphaF(0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(highlight);
        painter.drawRoundedRect(pill, 10, 10);
    }
    const int iconSize = options_.subRow ? 18 : 22;
    // White stands for the theme's foreground; another colour, such as the red of "Sign Out", is
    // kept.
    const QColor iconColor = icon_.color == Qt::white ? fg : icon_.color;
    painter.drawPixmap(QPointF(pill.left() + 12, pill.center().y() - iconSize / 2.0),
                       glyphPixmap(icon_.glyph, iconSize, iconColor, devicePixelRatioF()));
    QFont f = font();
    f.setPixelSize(options_.subRow ? 13 : 14);
    f.setBold(options_.bold);
    painter.setFont(f);
    painter.setPen(fg);
    const qreal textLeft = pill.left() + 12 + iconSize + 14;
    const std::optional<MenuGlyph> trailing = trailingGlyph();
    const qreal textRight = pill.right() - (trailing ? 34 : 8);
    const QRectF textBox(textLeft, pill.top(), textRight - textLeft, pill.height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(f).elidedText(title_, Qt::ElideRight, int(textBox.width())));
    if (trailing) {
        painter.drawPixmap(QPointF(pill.right() - 28, pill.center().y() - 9),
                           glyphPixmap(*trailing, 18, fg, devicePixelRatioF()));
    }
}

bool DrawerListTile::event(QEvent* event) {
    // The rows are made anew after every move: a row lit under a pointer at rest would read as the
    // page shown.
    if (hover_.track(event)) {
        update();
    }
    return QWidget::event(event);
}

void DrawerListTile::mousePressEvent(QMouseEvent* event) {
    // Accepting the press is what makes the release come to this row; a plain QWidget ignores it.
    event->accept();
}

void DrawerListTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && options_.onTap) {
        // The tap may rebuild the drawer and delete this row: nothing here runs after it.
        const std::function<void()> tap = options_.onTap;
        tap();
    }
}

void DrawerListTile::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && options_.onTap) {
        // The copy keeps the callback's captures alive should the tap delete the row.
        const std::function<void()> tap = options_.onTap;
        tap();
        return;
    }
    // Other keys, and the tap keys on a row without a callback, go on to the parent.
    QWidget::keyPressEvent(event);
}

} // namespace qv
