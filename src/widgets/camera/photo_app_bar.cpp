/*
 * Lays out a back button, a title and the caller's action buttons in one fixed-height row, and
 * paints the background itself. Arrow and title take their colours from the theme once, in the
 * constructor, and setColors later swaps them for others. The background is chosen at each paint
 * instead, from the colour setColors stored or else the theme.
 */
#include "widgets/camera/photo_app_bar.h"

#include "widgets/camera/photo_glyphs.h"
#include "widgets/elements/plain_label.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace qv {

PhotoAppBar::PhotoAppBar(const QString& title, QList<QWidget*> actions, QWidget* parent)
    : QWidget(parent)
    , back_(new QToolButton(this))
    , title_(new PlainLabel(title, this)) {
    const AppTheme& theme = AppTheme::current();
    setObjectName(QStringLiteral("photoAppBar"));
    setFixedHeight(kHeight);
    back_->setObjectName(QStringLiteral("appBarBack"));
    back_->setIcon(photoGlyphIcon(PhotoGlyph::arrowBack, 24, theme.appBar.foreground, devicePixelRatioF()));
    back_->setIconSize(QSize(24, 24));
    back_->setAutoRaise(true);
    back_->setToolTip(QStringLiteral("Back"));
    // The navigator is looked up at click time, so the bar may be built before it is placed in a
    // page. With none found the click does nothing.
    connect(back_, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this)) {
            nav->maybePop();
        }
    });
    title_->setObjectName(QStringLiteral("appBarTitle"));
    title_->setFont(theme.appBar.titleFont);
    QPalette pal = title_->palette();
    pal.setColor(QPalette::WindowText, theme.appBar.foreground);
    title_->setPalette(pal);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(8);
    row->addWidget(back_);
    // Stretch 1 gives the title all spare width, which pushes the actions to the right end.
    row->addWidget(title_, 1);
    for (QWidget* action : actions) {
        // From here the bar owns the action and deletes it with itself, even one made without a
        // parent.
        action->setParent(this);
        row->addWidget(action);
    }
}

QString PhotoAppBar::title() const {
    return title_->text();
}

QToolButton* PhotoAppBar::makeAction(const QString& objectName, const QString& text, const QIcon& icon,
                                     QWidget* parent) {
    const AppTheme& theme = AppTheme::current();
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(text);
    button->setIcon(icon);
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, theme.appBar.foreground);
    // The colour is read once, here; setColors recolours only the arrow and the title.
    button->setPalette(pal);
    return button;
}

void PhotoAppBar::setColors(const QColor& background, const QColor& foreground) {
    background_ = background;
    // The colour is baked into the icon's pixels, so a new icon has to be drawn; a palette change
    // would not reach it.
    back_->setIcon(photoGlyphIcon(PhotoGlyph::arrowBack, 24, foreground, devicePixelRatioF()));
    QPalette pal = title_->palette();
    pal.setColor(QPalette::WindowText, foreground);
    title_->setPalette(pal);
    update();
}

void PhotoAppBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_.isValid() ? background_ : AppTheme::current().appBar.background);
}

} // namespace qv
