/*
 * Shows an order's main part and a column of cards side by side on a wide page and stacked on a
 * narrow one. Both are put into one box layout once, in the constructor; afterwards arrange only
 * changes direction, column width and alignment, so crossing a threshold moves no widget to
 * another parent. It runs at the end of construction and on each resize of the page, seen through
 * an event filter.
 */
#include "features/store_orders/widgets/order_view_split.h"

#include <QBoxLayout>
#include <QEvent>

namespace qv {

OrderViewSplit::OrderViewSplit(QWidget* page, const QList<QWidget*>& cards, QWidget* main,
                               OrderViewSplitOptions options, QWidget* parent)
    : QWidget(parent)
    , page_(page)
    , options_(options)
    , details_(new QWidget)
    , split_(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    setObjectName(QStringLiteral("orderViewSplit"));
    details_->setObjectName(QStringLiteral("orderViewDetails"));
    auto* column = new QVBoxLayout(details_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    for (QWidget* card : cards) {
        column->addWidget(card);
    }
    // Takes up the spare height, so the cards stay together at the top of a taller column.
    column->addStretch(1);
    split_->setContentsMargins(0, 0, 0, 0);
    split_->setSpacing(16);
    // Side by side the column stands at the left: the first of the two at the left, or the last.
    if (options_.detailsOnTop) {
        split_->addWidget(details_, 0);
        split_->addWidget(main, 1);
    } else {
        split_->addWidget(main, 1);
        split_->addWidget(details_, 0);
    }
    page_->installEventFilter(this);
    // Has to come after both widgets are in the layout, since setAlignment only finds a widget the
    // layout already holds.
    arrange();
}

bool OrderViewSplit::isSideBySide() const {
    return split_->direction() != QBoxLayout::TopToBottom;
}

bool OrderViewSplit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Resize) {
        arrange();
    }
    // The resize is only observed and goes on to the page as usual.
    return QWidget::eventFilter(watched, event);
}

void OrderViewSplit::arrange() {
    const int width = page_->width();
    if (width >= kWideFrom) {
        split_->setDirection(options_.detailsOnTop ? QBoxLayout::LeftToRight : QBoxLayout::RightToLeft);
        details_->setFixedWidth(width >= kWiderFrom ? kWideColumnWidth : kColumnWidth);
        split_->setAlignment(details_, Qt::AlignTop);
    } else {
        split_->setDirection(QBoxLayout::TopToBottom);
        // setFixedWidth set both the minimum and the maximum, so both are undone here; otherwise
        // the stacked column would keep its side-by-side width.
        details_->setMinimumWidth(0);
        details_->setMaximumWidth(QWIDGETSIZE_MAX);
        split_->setAlignment(details_, options_.narrowAlignment);
    }
}

} // namespace qv
