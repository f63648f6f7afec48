#include "features/equipment_maintenance/widgets/em_titled_card.h"

#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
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
    , header_(new QWidget(this))
    , title_(new PlainLabel(title, header_))
    , trailing_(new PlainLabel(trailing, header_))
    , body_(new QVBoxLayout) {
    setObjectName(QStringLiteral("emTitledCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_->setFixedHeight(kHeaderHeight);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(16, 0, 16, 0);
    headerRow->setSpacing(8);
    headerRow->addWidget(new EmGlyphIcon(
        icon, 20,
        [this](const AppTheme& t) { return containerHeader_ ? t.colors.onPrimaryContainer : t.colors.primary; },
        header_));
    title_->setObjectName(QStringLiteral("emCardTitle"));
    title_->setFont(AppFonts::font(Typeface::barlowCondensed, 18, 700));
    headerRow->addWidget(title_, 1);
    trailing_->setObjectName(QStringLiteral("emCardTrailing"));
    trailing_->setFont(AppFonts::font(Typeface::nunitoSans, 12, 600));
    trailing_->setVisible(!trailing.isEmpty());
    headerRow->addWidget(trailing_);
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
    const AppColorScheme& colors = AppTheme::current().colors;
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, on ? colors.onPrimaryContainer : colors.onSurface);
    title_->setPalette(palette);
    update();
    header_->update();
}

void EmTitledCard::paintEvent(QPaintEvent*) {
    const AppColorScheme& colors = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, kRadius, kRadius);
    p.fillPath(outline, colors.surface);
    p.save();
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
