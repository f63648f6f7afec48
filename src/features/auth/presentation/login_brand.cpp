/*
 * Builds and paints the brand area of the sign-in pages. The constructor takes logo and text sizes
 * from sizesOf and lays out logo, name, firm line and, outside compact, an accent bar. paintEvent
 * then draws what lies behind those child widgets: clip, ground, line pattern and faint circles,
 * each chosen by the stored kind_. The two pattern functions are also declared in the header for
 * other painters. They restore the pen they change but set no clip, so the caller sets one first.
 */
#include "features/auth/presentation/login_brand.h"

#include "features/auth/presentation/sign_in_style.h"
#include "widgets/elements/ruk_logo_lottie.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include "features/auth/presentation/sign_in_card.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace qv {
namespace {

// Draws 45-degree lines: each runs as far right as the area is high. The start goes back by the
// diagonal d, which is at least the height, so the bottom-left corner is covered too. For 300 x
// 400, d is 500 and c runs from -500 to below 1000; at step 56 that is 27 lines, some wholly
// outside the area, which the caller's clip cuts off. The step must be above zero or the loop
// never ends.
void paintDiagonals(QPainter& p, const QRectF& area, qreal step) {
    const qreal d = std::hypot(area.width(), area.height());
    for (qreal c = -d; c < 2 * d; c += step) {
        p.drawLine(QPointF(area.left() + c, area.top()),
                   QPointF(area.left() + c + area.height(), area.bottom()));
    }
}

// The colour comes as a function of the theme, not as a fixed QColor, so that it can be worked out
// again for another theme. The parent owns the label.
QLabel* brandText(const QString& text, const QFont& font, ThemeColor color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    followThemeColor(label, QPalette::WindowText, std::move(color));
    return label;
}

QWidget* accentBar(int width, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setFixedSize(width, 3);
    followThemeStyleSheet(bar, [](const AppTheme& t) {
        return QStringLiteral("background: %1; border-radius: 1px;").arg(t.colors.secondary.name());
    });
    return bar;
}

QColor onPrimary(const AppTheme& t) {
    return t.colors.onPrimary;
}

QColor fadedOnPrimary(const AppTheme& t) {
    return signin::withAlpha(t.colors.onPrimary, 0.85);
}

struct BrandSizes {
    qreal logo;
    qreal name;
    qreal firm;
};

// The switch has no default, so a compiler can warn when a new Kind has no sizes. The return after
// it covers a value outside the enumerators and repeats the panel sizes.
BrandSizes sizesOf(LoginBrand::Kind kind) {
    switch (kind) {
    case LoginBrand::Kind::panel:
        return {100, 34, 17};
    case LoginBrand::Kind::compact:
        return {56, 28, 15};
    case LoginBrand::Kind::half:
        return {150, 56, 22};
    case LoginBrand::Kind::band:
        return {96, 34, 16};
    case LoginBrand::Kind::mobile:
        return {110, 40, 17};
    }
    return {100, 34, 17};
}

} // namespace

void paintGridPattern(QPainter& p, const QRectF& area, const QColor& color) {
    p.save();
    p.setPen(QPen(signin::withAlpha(color, 0.04), 1));
    for (qreal y = 0; y < area.height(); y += 28) {
        p.drawLine(QPointF(area.left(), area.top() + y), QPointF(area.right(), area.top() + y));
    }
    for (qreal x = 0; x < area.width(); x += 28) {
        p.drawLine(QPointF(area.left() + x, area.top()), QPointF(area.left() + x, area.bottom()));
    }
    // Replaces the grid pen, so the grid must be drawn before this. The diagonals count from the
    // area's diagonal length, not from the grid: in a 300 x 400 area the first one to start inside
    // the top edge does so at 4 (-500 + 9 * 56).
    p.setPen(QPen(signin::withAlpha(color, 0.025), 1));
    paintDiagonals(p, area, 56);
    p.restore();
}

void paintDiagonalGridPattern(QPainter& p, const QRectF& area, const QColor& color) {
    p.save();
    p.setPen(QPen(signin::withAlpha(color, 0.04), 1));
    paintDiagonals(p, area, 36);
    p.restore();
}

LoginBrand::LoginBrand(Kind kind, QWidget* parent)
    : QWidget(parent)
    , kind_(kind) {
    setObjectName(QStringLiteral("loginBrand"));
    const BrandSizes sizes = sizesOf(kind);
    auto* logo = new RukLogoLottie(sizes.logo, false, this);
    const QFont nameFont = AppFonts::font(Typeface::barlowCondensed, sizes.name, 700, 4);
    // Compact paints no ground of its own, so its texts use primary and onSurfaceVariant instead
    // of the onPrimary shades of the other kinds. The return matters: a widget holds one layout,
    // and the column below would be a second.
    if (kind == Kind::compact) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(24, 20, 24, 8);
        row->setSpacing(14);
        row->addWidget(logo);
        auto* names = new QVBoxLayout;
        names->setSpacing(0);
        names->addWidget(brandText(QStringLiteral("QUARVEL"), nameFont,
                                   [](const AppTheme& t) { return t.colors.primary; }, this));
        names->addWidget(brandText(QStringLiteral("Halvane Meat Packing"),
                                   AppFonts::font(Typeface::nunitoSans, sizes.firm, 600),
                                   [](const AppTheme& t) { return t.colors.onSurfaceVariant; }, this));
        row->addLayout(names);
        row->addStretch(1);
        return;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 28, 20, 28);
    column->setSpacing(10);
    // This stretch and the one after the texts share the spare height, which keeps the content
    // centred vertically.
    column->addStretch(1);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    const QFont firmFont = AppFonts::font(Typeface::nunitoSans, sizes.firm, 600, 0.5);
    auto* name = brandText(QStringLiteral("QUARVEL"), nameFont, onPrimary, this);
    if (kind == Kind::panel) {
        column->addWidget(accentBar(40, this), 0, Qt::AlignHCenter);
        column->addWidget(name, 0, Qt::AlignHCenter);
        auto* firm = brandText(QStringLiteral("Halvane Meat\nPacking"), firmFont, fadedOnPrimary, this);
        // Centres the two lines of text within the label; the layout flag on the next line only
        // centres the label in the column.
        firm->setAlignment(Qt::AlignCenter);
        column->addWidget(firm, 0, Qt::AlignHCenter);
    } else if (kind == Kind::band) {
        column->addWidget(name, 0, Qt::AlignHCenter);
        column->addWidget(accentBar(40, this), 0, Qt::AlignHCenter);
        column->addWidget(brandText(QStringLiteral("Halvane Meat Packing"), firmFont, fadedOnPrimary, this), 0,
                          Qt::AlignHCenter);
    } else {
        // Reached by half (bar 64 wide) and mobile (48), with the bar above the name as in panel;
        // band has it below.
        column->addWidget(accentBar(kind == Kind::half ? 64 : 48, this), 0, Qt::AlignHCenter);
        column->addWidget(name, 0, Qt::AlignHCenter);
        column->addWidget(brandText(QStringLiteral("Halvane Meat Packing"), firmFont, fadedOnPrimary, this), 0,
                          Qt::AlignHCenter);
    }
    column->addStretch(1);
    if (kind == Kind::band) {
        column->setContentsMargins(20, 24, 20, 20);
        // The fixed vertical policy holds the band at the height its content asks for, so it does
        // not take spare height from what stands below it.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
}

void LoginBrand::paintEvent(QPaintEvent*) {
    if (kind_ == Kind::compact) {
        return;
    }
    const AppColorScheme& c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    // The panel fills the card's left part: clip it to the card's rounded outline.
    QWidget* card = parentWidget();
    // Climbs to the nearest SignInCard. Without one, card ends as null and the plain rectangle is
    // the clip.
    while (card && !qobject_cast<SignInCard*>(card)) {
        card = card->parentWidget();
    }
    if (kind_ == Kind::panel && card) {
        QPainterPath clip;
        // The card's outline is moved into this widget's coordinates: if the panel starts 10 right
        // of the card's edge, the path starts at x = -10. Only card corners that the panel reaches
        // round it off; its inner edge stays straight. mapFrom needs an ancestor, which the climb
        // above guarantees.
        clip.addRoundedRect(QRectF(QPointF(mapFrom(card, QPoint(0, 0))), QSizeF(card->size())), 20, 20);
        p.setClipPath(clip);
    } else {
        p.setClipRect(r);
    }
    if (kind_ != Kind::mobile) {
        p.fillRect(r, c.primary);
    }
    if (kind_ == Kind::panel || kind_ == Kind::band) {
        paintGridPattern(p, r, c.onPrimary);
    } else if (kind_ == Kind::half) {
        paintDiagonalGridPattern(p, r, c.onPrimary);
    }
    // Without a pen the circles have no outline. Their radii follow the width, so they grow with
    // the widget: a panel 400 wide gets radius 220 around its top-right corner, and the clip
    // leaves just the part inside.
    p.setPen(Qt::NoPen);
    p.setBrush(signin::withAlpha(c.onPrimary, 0.05));
    switch (kind_) {
    case Kind::panel:
    case Kind::band:
        p.drawEllipse(QPointF(r.right(), r.top()), r.width() * 0.55, r.width() * 0.55);
        break;
    case Kind::half:
        p.drawEllipse(QPointF(r.right(), r.top()), r.width() * 0.4, r.width() * 0.4);
        p.drawEllipse(QPointF(r.left(), r.bottom()), r.width() * 0.3, r.width() * 0.3);
        break;
    case Kind::mobile:
        p.drawEllipse(QPointF(r.center().x(), r.top()), r.width() * 0.6, r.width() * 0.6);
        break;
    case Kind::compact:
        break;
    }
}

} // namespace qv
