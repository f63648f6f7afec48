#include "features/equipment_maintenance/widgets/em_context_fields.h"

#include "widgets/elements/plain_label.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qv {

namespace {

constexpr int kFieldHeight = 52;

enum class BoxLook { locked, disabled, loading };

// Paints the rounded box behind a field's children. Locked is tinted with the primary colour at 6
// percent, the other looks with the text colour at 3 percent; only disabled gets the weaker
// border, 0.35 instead of 0.6.
void paintBox(QWidget* widget, BoxLook look) {
    const AppColorScheme& colors = AppTheme::current().colors;
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = look == BoxLook::locked ? colors.primary : colors.onSurface;
    fill.setAlphaF(look == BoxLook::locked ? 0.06 : 0.03);
    QColor border = colors.outline;
    border.setAlphaF(look == BoxLook::disabled ? 0.35 : 0.6);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // A 1 pixel pen is centred on its path, so the rectangle is moved in by half a pixel. For a
    // field 200 wide the path runs from 0.5 to 199.5 and the stroke fills the outermost pixels
    // without being cut off.
    p.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

QHBoxLayout* boxRow(QWidget* box) {
    box->setFixedHeight(kFieldHeight);
    box->setMinimumWidth(120);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    return row;
}

QColor faded(const QColor& color, double alpha) {
    QColor c = color;
    c.setAlphaF(alpha);
    return c;
}

} // namespace

CtxLockedField::CtxLockedField(const QString& text, EmGlyph icon, QWidget* parent)
    : QWidget(parent)
    , text_(new PlainLabel(text.isEmpty() ? QStringLiteral("—") : text, this)) {
    setObjectName(QStringLiteral("ctxLockedField"));
    QHBoxLayout* row = boxRow(this);
    row->addWidget(new EmGlyphIcon(icon, 20, [](const AppTheme& t) { return t.colors.primary; }, this));
    text_->setObjectName(QStringLiteral("ctxLockedText"));
    followThemeColor(text_, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurface; });
    row->addWidget(text_, 1);
    row->addWidget(new EmGlyphIcon(EmGlyph::lock, 14, [](const AppTheme& t) { return t.colors.onSurfaceVariant; },
                                   this));
}

// Gives the text as shown, so a field made with an empty text returns the dash and not an empty
// string.
QString CtxLockedField::text() const {
    return text_->text();
}

void CtxLockedField::paintEvent(QPaintEvent*) {
    paintBox(this, BoxLook::locked);
}

CtxDisabledField::CtxDisabledField(const QString& hint, EmGlyph icon, QWidget* parent)
    : QWidget(parent)
    , hint_(new PlainLabel(hint, this)) {
    setObjectName(QStringLiteral("ctxDisabledField"));
    QHBoxLayout* row = boxRow(this);
    row->addWidget(new EmGlyphIcon(icon, 20, [](const AppTheme& t) { return faded(t.colors.onSurface, 0.38); },
                                   this));
    hint_->setObjectName(QStringLiteral("ctxDisabledHint"));
    followThemeColor(hint_, QPalette::WindowText, [](const AppTheme& t) { return faded(t.colors.onSurface, 0.45); });
    row->addWidget(hint_, 1);
}

QString CtxDisabledField::hint() const {
    return hint_->text();
}

void CtxDisabledField::paintEvent(QPaintEvent*) {
    paintBox(this, BoxLook::disabled);
}

CtxLoadingField::CtxLoadingField(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ctxLoadingField"));
    QHBoxLayout* row = boxRow(this);
    auto* spinner = new Spinner(AppTheme::current().colors.primary, 16, this);
    // The spinner is handed a plain colour when it is made, so a theme change has to set it again.
    followTheme(spinner, [spinner] { spinner->setColor(AppTheme::current().colors.primary); });
    row->addWidget(spinner);
    auto* text = new PlainLabel(kText, this);
    text->setObjectName(QStringLiteral("ctxLoadingText"));
    followThemeColor(text, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurfaceVariant; });
    row->addWidget(text, 1);
}

void CtxLoadingField::paintEvent(QPaintEvent*) {
    paintBox(this, BoxLook::loading);
}

} // namespace qv
