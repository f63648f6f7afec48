/*
 * Arranges the details column and the main card by the width of the page, which it watches through
 * an event filter. Each resize of the page runs arrange, which sets direction, column width and
 * alignment anew, so the result depends on the current width alone.
 */
#include "features/orders/widgets/order_view_split.h"

#include <QEvent>
#include <QWidget>

namespace qv {

OrderViewSplit::OrderViewSplit(QWidget* page, const QList<QWidget*>& cards, QWidget* main,
                               OrderViewSplitOptions options)
    : QBoxLayout(QBoxLayout::TopToBottom)
    , page_(page)
    , options_(options)
    , details_(new QWidget) {
    details_->setObjectName(QStringLiteral("orderViewDetails"));
    auto* column = new QVBoxLayout(details_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    for (QWidget* card : cards) {
        column->addWidget(card);
    }
    // Takes up spare height, so the cards stay packed at the top.
    column->addStretch(1);
    setSpacing(16);
    // Side by side the column stands at the left: the first of the two at the left, or the last.
    if (options_.detailsOnTop) {
        addWidget(details_, 0);
        addWidget(main, 1);
    } else {
        addWidget(main, 1);
        addWidget(details_, 0);
    }
    page_->installEventFilter(this);
    arrange();
}

bool OrderViewSplit::isSideBySide() const {
    return direction() != QBoxLayout::TopToBottom;
}

bool OrderViewSplit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Resize) {
        arrange();
    }
    return QBoxLayout::eventFilter(watched, event);
}

// A page 767 wide is stacked, 768 puts a 300 wide column at the side, and 1024 widens it to 360.
void OrderViewSplit::arrange() {
    const int width = page_->width();
    if (width >= kWideFrom) {
        setDirection(options_.detailsOnTop ? QBoxLayout::LeftToRight : QBoxLayout::RightToLeft);
        details_->setFixedWidth(width >= kWiderFrom ? kWideColumnWidth : kColumnWidth);
        setAlignment(details_, Qt::AlignTop);
    } else {
        setDirection(QBoxLayout::TopToBottom);
        // Lifts the limits setFixedWidth left behind; otherwise the stacked column would stay 300
        // or 360 wide.
        details_->setMinimumWidth(0);
        details_->setMaximumWidth(QWIDGETSIZE_MAX);
        setAlignment(details_, options_.narrowAlignment);
    }
}

} // namespace qv
