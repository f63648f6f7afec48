/*
 * Builds a card from a header widget and a body layout that callers fill, and paints the surface,
 * the header band and the outline behind them. One flag, containerHeader_, picks the colours: the
 * icon and title callbacks and paintEvent read it each time they run, so the look can change after
 * the card is built. A change of the flag therefore has to reach the title's palette, the band and
 * the icon.
 */
#include "features/equipment_maintenance/widgets/em_titled_card.h"

#include "features/equipment_maintenance/widgets/em_card_header.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kRadius = 12;
constexpr int kHeaderHeight = 44;

} // namespace

EmTitledCard::EmTitledCard(EmGlyph icon, const QString& title, const QString& trailing, int spacing, QWidget* parent)
    : QFrame(parent)
    , trailing_(new PlainLabel(trailing))
    , body_(new QVBoxLayout) {
    setObjectName(QStringLiteral("emTitledCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The card paints the header's band itself, clipped to its rounded outline.
    EmCardHeaderLook look;
    look.fillAlpha = -1;
    look.titleFont = AppFonts::font(Typeface::barlowCondensed, 18, 700);
    look.margins = QMargins(16, 0, 16, 0);
    // The band filled in paintEvent uses the same constant; with two different values it would end
    // above or below the header widget.
    look.height = kHeaderHeight;
    look.titleName = QStringLiteral("emCardTitle");
    // Reads the flag when called instead of capturing its value, so a later setContainerHeader is
    // picked up.
    look.iconColor = [this](const AppTheme& t) {
        return containerHeader_ ? t.colors.onPrimaryContainer : t.colors.primary;
    };
    header_ = new EmCardHeader(
        QString(), [icon](const QColor& color, qreal dpr) { return emGlyphPixmap(icon, 20, color, dpr); }, title,
        trailing_, look, this);
    title_ = header_->title();
    trailing_->setObjectName(QStringLiteral("emCardTrailing"));
    trailing_->setFont(AppFonts::font(Typeface::nunitoSans, 12, 600));
    trailing_->setVisible(!trailing.isEmpty());
    column->addWidget(header_);
    body_->setContentsMargins(16, 14, 16, 16);
    body_->setSpacing(spacing);
    column->addLayout(body_);
    followThemeColor(title_, QPalette::WindowText, [this](const AppTheme& t) {
        return containerHeader_ ? t.colors.onPrimaryContainer : t.colors.onSurface;
    });
    followThemeColor(trailing_, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurfaceVariant; });
}

QString EmTitledCard::title() const {
    return title_->text();
}

void EmTitledCard::setTitle(const QString& text) {
    title_->setText(text);
}

QString EmTitledCard::trailing() const {
    return trailing_->text();
}

void EmTitledCard::setTrailing(const QString& text) {
    trailing_->setText(text);
    trailing_->setVisible(!text.isEmpty());
}

void EmTitledCard::setContainerHeader(bool on) {
    containerHeader_ = on;
    // The same choice of title colour as in the constructor's theme callback; the two have to stay
    // in step.
    const AppColorScheme& colors = AppTheme::current().colors;
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, on ? colors.onPrimaryContainer : colors.onSurface);
    title_->setPalette(palette);
    update();
    // Comes after the flag is set, as the icon's colour callback reads it.
    header_->refreshIcon();
}

void EmTitledCard::paintEvent(QPaintEvent*) {
    const AppColorScheme& colors = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the whole 1-pixel outline inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, kRadius, kRadius);
    p.fillPath(outline, colors.surface);
    p.save();
    // The clip rounds the band's top corners. It is lifted before the outline is drawn, as it
    // would cut off the outer half of that stroke.
    p.setClipPath(outline);
    QColor band = colors.primaryContainer;
    if (!containerHeader_) {
        band = colors.primary;
        band.setAlphaF(0.08);
    }
    p.fillRect(QRectF(0, 0, width(), kHeaderHeight), band);
    p.restore();
    p.setPen(QPen(colors.outlineVariant, 1));
    p.drawPath(outline);
}

} // namespace qv
