/*
 * Holds the bar and a stack of pages of which one shows at a time: spinner, failure line or
 * scrolling body. The show methods only switch the stack, so a view calls setBody to build the
 * content and then showBody to bring it up. The failure page and the split are created on first
 * need, and their pointers stay null until then.
 */
#include "features/orders/widgets/order_view_shell.h"

#include "features/orders/widgets/order_glyphs.h"
#include "features/orders/widgets/order_view_parts.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/plain_label.h"
#include "widgets/navigation/navigator.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_theme.h"

#include <QBoxLayout>
#include <QPalette>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace qv {

namespace {

const QColor kPageBackground(0xF5, 0xF5, 0xF5);
const QColor kFailureText(0x75, 0x75, 0x75);

QWidget* centredBox(QWidget* child, const QString& name) {
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

} // namespace

OrderViewShell::OrderViewShell(const QString& name, const QString& subtitle,
                               const QList<QWidget*>& barActions, QWidget* parent)
    : QWidget(parent)
    , close_(new QToolButton)
    , stack_(new QStackedWidget)
    , spinner_(
          centredBox(new Spinner(AppTheme::current().colors.primary, 40), QStringLiteral("orderViewSpinner")))
    , scroll_(new QScrollArea) {
    setObjectName(name);
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, kPageBackground);
    setPalette(shade);
    close_->setObjectName(QStringLiteral("orderViewClose"));
    close_->setToolTip(QStringLiteral("Close"));
    close_->setAutoRaise(true);
    close_->setIcon(orderGlyphIcon(OrderGlyph::close, 22, Qt::white));
    close_->setIconSize(QSize(22, 22));
    close_->setCursor(Qt::PointingHandCursor);
    connect(close_, &QToolButton::clicked, this, &OrderViewShell::closePage);
    scroll_->setObjectName(QStringLiteral("orderViewScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An unfilled viewport lets the page's own grey show behind the cards.
    scroll_->viewport()->setAutoFillBackground(false);
    // The first widget added becomes the stack's current one, so a new page starts on the spinner.
    stack_->addWidget(spinner_);
    stack_->addWidget(scroll_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new AppBarSubPage(QStringLiteral("Plant Orders"), subtitle,
                             AppBarSubPage::Parts{close_, barActions, nullptr}, this);
    column->addWidget(bar_);
    column->addWidget(stack_, 1);
}

QString OrderViewShell::subtitle() const {
    return bar_->subtitle();
}

// Null until setBody has run, so callers must check it.
QWidget* OrderViewShell::detailsColumn() const {
    return split_ ? split_->details() : nullptr;
}

bool OrderViewShell::isSideBySide() const {
    return split_ && split_->isSideBySide();
}

void OrderViewShell::setSubtitle(const QString& text) {
    bar_->setSubtitle(text);
}

// Appends to the page's column, so the bar lands below the stack. Each call adds a further bar;
// none is replaced.
void OrderViewShell::setFootBar(QWidget* bar) {
    layout()->addWidget(bar);
}

void OrderViewShell::showLoading() {
    stack_->setCurrentWidget(spinner_);
}

bool OrderViewShell::isLoading() const {
    return stack_->currentWidget() == spinner_;
}

// The first call builds the failure page; later ones reuse it and only change the text, so the
// stack does not grow.
void OrderViewShell::showFailure(const QString& text) {
    if (!failure_) {
        failureText_ = orderTextLabel(text, 16, 600, kFailureText);
        failure_ = centredBox(failureText_, QStringLiteral("orderViewNotFound"));
        stack_->addWidget(failure_);
    }
    failureText_->setText(text);
    stack_->setCurrentWidget(failure_);
}

bool OrderViewShell::isShowingFailure() const {
    return failure_ && stack_->currentWidget() == failure_;
}

// Builds a fresh content widget that takes over the cards, and points split_ at the new split
// before the old one goes. Which page is showing does not change.
void OrderViewShell::setBody(QWidget* top, const QList<QWidget*>& details, QWidget* main,
                             OrderViewSplitOptions options) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("orderViewContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);
    column->addWidget(top);
    split_ = new OrderViewSplit(this, details, main, options);
    column->addLayout(split_, 1);
    // takeWidget hands back ownership of the old content, or null the first time, which delete
    // accepts. Cards still inside are deleted with it, so a view must not keep using pointers to
    // them.
    delete scroll_->takeWidget();
    scroll_->setWidget(content);
}

void OrderViewShell::showBody() {
    stack_->setCurrentWidget(scroll_);
}

// Pops only when this page is the current one; otherwise a late call would close whichever page
// lies on top.
void OrderViewShell::closePage() {
    if (Navigator* navigator = Navigator::of(this); navigator && navigator->currentPage() == this) {
        navigator->pop();
    }
}

} // namespace qv
