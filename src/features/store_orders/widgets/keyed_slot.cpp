#include "features/store_orders/widgets/keyed_slot.h"

#include <QVBoxLayout>

namespace qv {

KeyedSlot::KeyedSlot(QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A taller slot (a row's neighbour is taller) keeps its widget at the top, at its own height.
    column->addStretch(1);
}

bool KeyedSlot::show(const QString& identity, const std::function<QWidget*()>& make) {
    if (current_ && identity == identity_) {
        return false;
    }
    clear();
    identity_ = identity;
    current_ = make();
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, current_);
    // At once, not on the layout's next turn: whoever changed the identity sees the new widget.
    current_->show();
    return true;
}

void KeyedSlot::clear() {
    if (current_) {
        layout()->removeWidget(current_);
        current_->hide();
        current_->deleteLater();
    }
    current_ = nullptr;
    identity_.clear();
}

} // namespace qv
