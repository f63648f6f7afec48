/*
 * Builds the sign-in page for four screen shapes around a single form widget that is created
 * elsewhere and passed in. makeLoginPageLayouts wraps one builder function per shape in a
 * ResponsiveBuilder. Each builder makes new brand and card widgets, then calls adopt to move the
 * shared form into its own box, so what was typed survives a change of layout. Apart from the
 * landscape one, which tints only its form half, the builders hand their whole content to
 * makeSignInScreen for the tinted background.
 */
#include "features/auth/presentation/login_page_layouts.h"

#include "features/auth/presentation/login_brand.h"
#include "features/auth/presentation/login_page_form.h"
#include "features/auth/presentation/sign_in_backdrop.h"
#include "features/auth/presentation/sign_in_card.h"
#include "features/auth/presentation/sign_in_style.h"
#include "widgets/background/background_decoration_box.h"
#include "widgets/layout/responsive_builder.h"
#include "widgets/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace qv {
namespace {

// Compared with the width of the card's body, not of the window. At exactly 480 the panel shows:
// its 210 leave 270, and the 32 margins on both sides leave 206 for the form.
constexpr int kBrandPanelMinCard = 480;

// Puts the form into the layout being built; the form belongs to the page and moves between layouts.
void adopt(QVBoxLayout* body, const QPointer<LoginPageForm>& form, bool mobile) {
    // The form may already be deleted when a layout is built; the box then stays empty. Otherwise
    // adding the form takes it out of its former place, and show() lifts an earlier hide(), since
    // a layout gives a hidden widget no room.
    if (form) {
        form->setMobileArrangement(mobile);
        body->addWidget(form);
        form->show();
    }
}

// Desktop: the side brand panel on a wide card, the compact header on a narrow one.
class DesktopCardBody : public QWidget {
public:
    DesktopCardBody(const QPointer<LoginPageForm>& form, QWidget* parent = nullptr)
        : QWidget(parent)
        , panel_(new LoginBrand(LoginBrand::Kind::panel, this))
        , header_(new LoginBrand(LoginBrand::Kind::compact, this)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        panel_->setFixedWidth(210);
        row->addWidget(panel_);
        auto* section = new QVBoxLayout;
        section->setContentsMargins(0, 0, 0, 0);
        section->addWidget(header_);
        auto* formBox = new QVBoxLayout;
        formBox->setContentsMargins(32, 32, 32, 28);
        adopt(formBox, form, false);
        section->addLayout(formBox);
        row->addLayout(section, 1);
        // The panel is the starting state; the first resizeEvent decides by the real width.
        header_->hide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // Exactly one of the two brand widgets is visible after each resize: 479 gives the header,
        // 480 the panel. Both stay in the layout, so switching needs no rebuild and does not touch
        // the form.
        const bool wide = event->size().width() >= kBrandPanelMinCard;
        panel_->setVisible(wide);
        header_->setVisible(!wide);
        QWidget::resizeEvent(event);
    }

private:
    LoginBrand* panel_;
    LoginBrand* header_;
};

SignInCard* bareCard(int strip, int topRadius = -1) {
    // The last value is 0 here, where the landscape and mobile cards pass 32 and 24; users of this
    // card set the margins on their own form box instead, so a brand can reach the card's edges.
    return new SignInCard(SignInCard::Look{strip, 20, topRadius, 0});
}

std::unique_ptr<QWidget> desktop(const QPointer<LoginPageForm>& form) {
    SignInCard* card = bareCard(4);
    card->body()->setContentsMargins(0, 4, 0, 0);
    card->body()->addWidget(new DesktopCardBody(form));
    return makeSignInScreen(new CardColumn(card, CardSizing{0.9, 320, 620, 48, 0}), SignInTint::flat(0.78));
}

std::unique_ptr<QWidget> tabletPortrait(const QPointer<LoginPageForm>& form) {
    SignInCard* card = bareCard(4);
    card->body()->setContentsMargins(0, 4, 0, 0);
    card->body()->setSpacing(0);
    card->body()->addWidget(new LoginBrand(LoginBrand::Kind::band));
    auto* formBox = new QVBoxLayout;
    formBox->setContentsMargins(32, 28, 32, 24);
    adopt(formBox, form, false);
    card->body()->addLayout(formBox);
    return makeSignInScreen(new CardColumn(card, CardSizing{0.82, 300, 520, 48, 0}), SignInTint::flat(0.78));
}

// The 3-unit accent line between the halves, fading out towards top and bottom.
class AccentLine : public QWidget {
public:
    AccentLine() { setFixedWidth(3); }

protected:
    void paintEvent(QPaintEvent*) override {
        const QColor accent = AppTheme::current().colors.secondary;
        // Spans the current height, so the line is fully opaque in the middle at any size. The
        // ends use the same accent with alpha 0, which fades the line without shifting its hue.
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, signin::withAlpha(accent, 0));
        fade.setColorAt(0.5, accent);
        fade.setColorAt(1, signin::withAlpha(accent, 0));
        QPainter(this).fillRect(rect(), fade);
    }
};

std::unique_ptr<QWidget> tabletLandscape(const QPointer<LoginPageForm>& form) {
    auto* halves = new QWidget;
    auto* row = new QHBoxLayout(halves);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Both halves have stretch 1 and the line is fixed at 3, so a width of 1027 is shared as 512,
    // 3 and 512 as long as the minimum widths allow it.
    row->addWidget(new LoginBrand(LoginBrand::Kind::half), 1);
    row->addWidget(new AccentLine);
    SignInCard* card = new SignInCard(SignInCard::Look{4, 20, -1, 32});
    adopt(card->body(), form, false);
    auto* column = new CardColumn(card, CardSizing{1, 300, 460, 40, 40});
    // release() gives up the unique_ptr because the row makes the screen a child of halves, which
    // then deletes it; keeping both owners would delete it twice.
    auto* formSide = makeSignInScreen(column, SignInTint::flat(0.82)).release();
    row->addWidget(formSide, 1);
    return std::unique_ptr<QWidget>(halves);
}

std::unique_ptr<QWidget> mobile(const QPointer<LoginPageForm>& form) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    auto* brand = new LoginBrand(LoginBrand::Kind::mobile);
    brand->setMinimumHeight(240);
    // Only the brand stretches: it takes the height the card leaves over, but at least 240, which
    // pushes the card to the bottom.
    column->addWidget(brand, 1);
    SignInCard* card = new SignInCard(SignInCard::Look{3, 20, 28, 24});
    adopt(card->body(), form, true);
    auto* cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(16, 0, 16, 0);
    cardRow->addWidget(card);
    column->addLayout(cardRow);
    return makeSignInScreen(body, SignInTint::gradient());
}

} // namespace

ResponsiveBuilder* makeLoginPageLayouts(LoginPageForm* form, QWidget* parent) {
    // The builders run later, whenever a layout is needed, so they hold a QPointer that turns null
    // with the form rather than a raw pointer that would dangle. Their order in the list is what
    // ties each one to its screen shape.
    const QPointer<LoginPageForm> kept = form;
    return new ResponsiveBuilder({[kept](ResponsiveBuilder&, QSize) { return mobile(kept); },
                                  [kept](ResponsiveBuilder&, QSize) { return tabletPortrait(kept); },
                                  [kept](ResponsiveBuilder&, QSize) { return tabletLandscape(kept); },
                                  [kept](ResponsiveBuilder&, QSize) { return desktop(kept); }},
                                 parent);
}

} // namespace qv
