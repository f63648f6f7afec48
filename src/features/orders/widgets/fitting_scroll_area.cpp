/*
 * Reports the content's full height as the preferred size and at most 120 pixels as the minimum
 * height, so a layout can shrink the area and let it scroll.
 */
#include "features/orders/widgets/fitting_scroll_area.h"

#include <QScrollBar>
#include <algorithm>

namespace qv {

namespace {
constexpr int kMinimumHeight = 120;
} // namespace

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
}

QSize FittingScrollArea::sizeHint() const {
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    // Room for the vertical bar is included, since horizontal scrolling is off.
    return {content.width() + verticalScrollBar()->sizeHint().width(), content.height()};
}

QSize FittingScrollArea::minimumSizeHint() const {
    return {QScrollArea::minimumSizeHint().width(), std::min(kMinimumHeight, sizeHint().height())};
}

} // namespace qv
