/*
 * Stacks a bar of fixed height, holding two lines of text between optional widgets, on top of an
 * optional bottom strip. preferredHeight adds the two heights up, and both size hints and the
 * fixed height use its result. Colours, fonts and height are set in applyLook, which runs at the
 * end of construction and again at each theme change. The background is painted by hand over the
 * whole widget.
 */
#include "widgets/elements/app_bar_sub_page.h"

#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/current_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

AppBarSubPage::AppBarSubPage(const QString& title, const QString& subtitle, Parts parts, QWidget* parent)
    : QWidget(parent)
    , title_(new PlainLabel(title))
    , subtitle_(new PlainLabel(subtitle))
    , bottom_(parts.bottom) {
    setObjectName(QStringLiteral("appBarSubPage"));
    title_->setObjectName(QStringLiteral("appBarTitle"));
    subtitle_->setObjectName(QStringLiteral("appBarSubtitle"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(kBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(8);
    if (parts.leading) {
        row->addWidget(parts.leading, 0, Qt::AlignVCenter);
    } else {
        // With the left margin of 4 this starts the text 16 from the edge when nothing leads.
        row->addSpacing(12);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addStretch();
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    // An explicit hide lasts when the bar is shown later, and a hidden label takes no room, so the
    // stretches above and below centre the other one.
    if (title.isEmpty()) {
        title_->hide(); // a bar with one title shows it alone, centred
    }
    texts->addStretch();
    // The labels were made without a parent; adding their layout to the bar's row makes them
    // children of the bar widget.
    row->addLayout(texts, 1);
    for (QWidget* action : parts.actions) {
        row->addWidget(action, 0, Qt::AlignVCenter);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    if (bottom_) {
        column->addWidget(bottom_);
    }
    // The connection ends with this widget, so a later theme change cannot call into a deleted
    // bar.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &AppBarSubPage::applyLook);
    applyLook();
}

int AppBarSubPage::preferredHeight() const {
    if (!bottom_) {
        return kBarHeight;
    }
    // A strip of a fixed height gets that height; its layout's hint may be less.
    const bool fixed = bottom_->minimumHeight() > 0 && bottom_->minimumHeight() == bottom_->maximumHeight();
    // A strip fixed at 48 gives 56 + 48 = 104 even when its layout asks for only 30. Without
    // equal, non-zero limits the hint decides.
    return kBarHeight + (fixed ? bottom_->minimumHeight() : bottom_->sizeHint().height());
}

QSize AppBarSubPage::sizeHint() const {
    // The width comes from the layout as usual; only the height is replaced, so hints and fixed
    // height agree.
    return {QWidget::sizeHint().width(), preferredHeight()};
}

QSize AppBarSubPage::minimumSizeHint() const {
    return {QWidget::minimumSizeHint().width(), preferredHeight()};
}

QString AppBarSubPage::title() const {
    return title_->text();
}
QString AppBarSubPage::subtitle() const {
    return subtitle_->text();
}
void AppBarSubPage::setSubtitle(const QString& text) {
    subtitle_->setText(text);
}

QColor AppBarSubPage::backgroundColor() {
    return blendOver(AppTheme::current().appBar.background, withAlpha(Qt::white, 0.13));
}

void AppBarSubPage::applyLook() {
    // The fixed height is worked out only here, so a strip that changes its height between theme
    // changes does not resize the bar.
    setFixedHeight(preferredHeight());
    title_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    subtitle_->setFont(AppFonts::font(Typeface::barlowCondensed, 18, 600, 0.3));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    // ButtonText is for tool buttons among the leading widget and actions, which inherit this
    // palette unless they set their own.
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Window, backgroundColor());
    setPalette(p);
    // Set on the labels themselves: a palette inherited from the bar can lose to the application's.
    QPalette strong = subtitle_->palette();
    strong.setColor(QPalette::WindowText, Qt::white);
    subtitle_->setPalette(strong);
    QPalette faint = title_->palette();
    faint.setColor(QPalette::WindowText, withAlpha(Qt::white, 0.8));
    title_->setPalette(faint);
    update();
}

void AppBarSubPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor()); // the bottom strip is part of the bar
}

} // namespace qv
