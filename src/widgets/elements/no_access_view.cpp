/*
 * Shows a lock icon above a wrapped message, both centred in whatever space the page gives. The
 * constructor builds the fixed layout, while applyLook sets all that depends on the theme and runs
 * once at the end of construction and again at each theme change.
 */
#include "widgets/elements/no_access_view.h"

#include "widgets/elements/plain_label.h"
#include "widgets/elements/tinted_svg.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/current_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv {

NoAccessView::NoAccessView(const QString& message, QWidget* parent)
    : QWidget(parent)
    , icon_(new QLabel(this))
    , message_(new PlainLabel(message, this)) {
    setObjectName(QStringLiteral("noAccessView"));
    icon_->setObjectName(QStringLiteral("noAccessIcon"));
    message_->setObjectName(QStringLiteral("noAccessMessage"));
    icon_->setAlignment(Qt::AlignCenter);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    // This stretch and the equal one at the end share the spare height, which keeps icon and
    // message in the middle.
    column->addStretch();
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(message_);
    column->addStretch();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &NoAccessView::applyLook);
    applyLook();
}

QString NoAccessView::message() const {
    return message_->text();
}

void NoAccessView::applyLook() {
    const AppColorScheme& colors = AppTheme::current().colors;
    // The tint is part of the pixmap, so a theme change needs a fresh one. The pixel ratio is also
    // read here, so the icon keeps the sharpness of the screen it was last drawn for.
    icon_->setPixmap(tintedSvg(QStringLiteral(":/assets/icons/lock_outline.svg"), 48, colors.outlineVariant,
                               devicePixelRatioF()));
    message_->setFont(AppFonts::font(Typeface::nunitoSans, 14));
    // Starts from the label's own palette so that only the text colour changes.
    QPalette p = message_->palette();
    p.setColor(QPalette::WindowText, colors.onSurfaceVariant);
    message_->setPalette(p);
}

} // namespace qv
