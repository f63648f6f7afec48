/*
 * Provides the tinted, scrollable background for the sign-in screens and the bar with the back
 * button. SignInBackdrop stacks an optional top bar over a scroll area holding the body and paints
 * the tint and decoration behind both. makeSignInScreen wraps such a backdrop in a
 * BackgroundDecorationBox. The tint is partly transparent, so it shades what lies behind it
 * instead of hiding it.
 */
#include "features/auth/presentation/sign_in_backdrop.h"

#include "features/auth/presentation/sign_in_icons.h"
#include "features/auth/presentation/sign_in_style.h"
#include "widgets/background/background_decoration_box.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

SignInBackdrop::SignInBackdrop(QWidget* body, SignInTint tint, QWidget* topBar, QWidget* parent)
    : QWidget(parent)
    , tint_(tint) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (topBar) {
        // The bar sits outside the scroll area and so stays in place while the body scrolls.
        column->addWidget(topBar);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("signInScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The body grows to fill the viewport, which lets stretches inside it work, and scrolls once
    // its minimum height no longer fits.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The last selector reaches the body inside the viewport; an opaque background there would
    // cover the tint painted by paintEvent.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

void SignInBackdrop::paintEvent(QPaintEvent*) {
    const QColor primary = AppTheme::current().colors.primary;
    QPainter p(this);
    if (tint_.kind == SignInTint::Kind::flat) {
        p.fillRect(rect(), signin::withAlpha(primary, tint_.opacity));
    } else {
        // The shade darkens quickly and then levels off: at a height of 800 it goes from 0.55 at
        // the top to 0.85 at 360 and 0.97 at the bottom.
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, signin::withAlpha(primary, 0.55));
        shade.setColorAt(0.45, signin::withAlpha(primary, 0.85));
        shade.setColorAt(1, signin::withAlpha(primary, 0.97));
        p.fillRect(rect(), shade);
    }
    // Drawn after the tint, so that it lies on top of it; an empty function means no decoration.
    if (decoration_) {
        p.setRenderHint(QPainter::Antialiasing);
        decoration_(p, rect());
    }
}

std::unique_ptr<QWidget> makeSignInScreen(QWidget* body, SignInTint tint, QWidget* topBar,
                                          SignInBackdrop::Decoration decoration) {
    auto* backdrop = new SignInBackdrop(body, tint, topBar);
    backdrop->setDecoration(std::move(decoration));
    return std::make_unique<BackgroundDecorationBox>(backdrop);
}

// The bar is returned without a parent, so the caller has to place it in a layout or delete it.
// onBack must hold a function, because the click calls it without a test.
QWidget* makeBackBar(std::function<void()> onBack) {
    auto* bar = new QWidget;
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(QStringLiteral("Back"));
    followTheme(back, [back] { back->setIcon(signInIcon(SignInIcon::back, AppTheme::current().colors.onPrimary, 24)); });
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border: none; padding: 8px;"
                       " border-radius: 20px; } QToolButton:hover { background: rgba(255,255,255,40); }"));
    // With bar as the context object, the connection and its copy of onBack end when the bar is
    // deleted.
    QObject::connect(back, &QToolButton::clicked, bar, [onBack = std::move(onBack)] { onBack(); });
    row->addWidget(back);
    row->addStretch(1);
    return bar;
}

} // namespace qv
