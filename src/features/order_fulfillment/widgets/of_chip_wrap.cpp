#include "features/order_fulfillment/widgets/of_chip_wrap.h"

namespace qv {

OFChipWrap::OFChipWrap(QList<QWidget*> chips, QWidget* parent)
    : FlowBox(chips, 8, parent) {
    flow()->setLineSpacing(4);
    flow()->setPreferredWidth(360);
    flow()->setSmallestFromWidest();
}

void OFChipWrap::resizeEvent(QResizeEvent* event) {
    FlowBox::resizeEvent(event);
    // Layouts that ignore height-for-width still give the wrapped lines their room.
    const int needed = heightForWidth(width());
    if (minimumHeight() != needed) {
        setMinimumHeight(needed);
    }
}

} // namespace qv
