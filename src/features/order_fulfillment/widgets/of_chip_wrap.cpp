#include "features/order_fulfillment/widgets/of_chip_wrap.h"

#include <algorithm>

namespace qv {

OFChipWrap::OFChipWrap(QList<QWidget*> chips, QWidget* parent)
    : QWidget(parent)
    , chips_(std::move(chips)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget* chip : chips_) {
        chip->setParent(this);
    }
}

int OFChipWrap::arrange(int width, bool move) const {
    int x = 0, y = 0, line = 0;
    for (QWidget* chip : chips_) {
        const QSize size = chip->sizeHint();
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += line + 4;
            line = 0;
        }
        if (move) {
            const_cast<QWidget*>(chip)->setGeometry(x, y, size.width(), size.height());
        }
        x += size.width() + 8;
        line = std::max(line, size.height());
    }
    return y + line;
}

int OFChipWrap::heightForWidth(int width) const {
    return arrange(width, false);
}

QSize OFChipWrap::sizeHint() const {
    return {360, heightForWidth(360)};
}

QSize OFChipWrap::minimumSizeHint() const {
    int widest = 0;
    for (QWidget* chip : chips_) {
        widest = std::max(widest, chip->sizeHint().width());
    }
    return {widest, heightForWidth(widest)};
}

void OFChipWrap::resizeEvent(QResizeEvent*) {
    // Layouts that ignore height-for-width still give the wrapped lines their room.
    const int needed = arrange(width(), true);
    if (minimumHeight() != needed) {
        setMinimumHeight(needed);
    }
}

} // namespace qv
