/*
 * Builds a clickable row out of plain labels and handles mouse, keyboard and painting itself.
 * Mouse release and the activation keys both end in clicked(), while hover and focus show as a
 * shade painted behind the labels. Icon and chevron are pixmaps, so they are drawn again from the
 * theme instead of following the palette.
 */
#include "features/system_settings/widgets/setting_row.h"

#include "features/system_settings/widgets/settings_glyphs.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/tinted_svg.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

SettingRow::SettingRow(const QString& objectName, const QByteArray& glyph, const QString& title, QWidget* parent)
    : QWidget(parent)
    , title_(new QLabel(title, this))
    , subtitle_(new ElidedLabel(this)) {
    setObjectName(objectName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(60);
    // Keeps a title with markup characters from being read as rich text.
    title_->setTextFormat(Qt::PlainText);
    title_->setObjectName(objectName + QStringLiteral("Title"));
    subtitle_->setObjectName(objectName + QStringLiteral("Subtitle"));
    QFont small = subtitle_->font();
    small.setPixelSize(12);
    subtitle_->setFont(small);
    followThemeColor(subtitle_, QPalette::WindowText,
                     [](const AppTheme& theme) { return theme.colors.onSurfaceVariant; });

    auto* iconLabel = new QLabel(this);
    auto* chevron = new QLabel(this);
    // The glyphs are drawn at the device pixel ratio of the row, which keeps them sharp on scaled
    // screens.
    followTheme(this, [this, iconLabel, chevron, glyph] {
        const AppTheme& theme = AppTheme::current();
        iconLabel->setPixmap(strokedGlyph(glyph, 24, theme.colors.primary, devicePixelRatioF()));
        chevron->setPixmap(
            strokedGlyph(settings_glyph::chevronRight, 20, theme.colors.onSurfaceVariant, devicePixelRatioF()));
    });

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    row->setSpacing(14);
    row->addWidget(iconLabel);
    // The stretch gives spare width to the texts, which holds the chevron at the right edge.
    row->addLayout(texts, 1);
    row->addWidget(chevron);
}

QString SettingRow::title() const {
    return title_->text();
}
QString SettingRow::subtitle() const {
    return subtitle_->text();
}
void SettingRow::setSubtitle(const QString& text) {
    subtitle_->setText(text);
}

// Acts on release, and the position is relative to the row, so a press dragged off the row and let
// go outside emits nothing.
void SettingRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void SettingRow::keyPressEvent(QKeyEvent* event) {
    // Key_Return is the main key and Key_Enter the one on the keypad. Other keys go to the base
    // class, which leaves them unaccepted so that a parent can handle them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingRow::paintEvent(QPaintEvent*) {
    if (!hovered_ && !hasFocus()) {
        return;
    }
    QPainter painter(this);
    QColor shade = AppTheme::current().colors.onSurface;
    // Focus wins over hover: a row with both gets alpha 24, one that is only hovered gets 12.
    shade.setAlpha(hasFocus() ? 24 : 12);
    painter.fillRect(rect(), shade);
}

void SettingRow::enterEvent(QEnterEvent*) {
    hovered_ = true;
    // hovered_ is read in paintEvent(), so a change shows only after a repaint is asked for.
    update();
}

void SettingRow::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

} // namespace qv
