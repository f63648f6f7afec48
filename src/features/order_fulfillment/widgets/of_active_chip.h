#pragma once

#include "widgets/filter/active_filter_chip.h"

namespace qv {

// One active filter of a fulfillment list, with the close icon that resets it.
class OFActiveChip : public ActiveFilterChip {
    Q_OBJECT
public:
    OFActiveChip(const QString& label, std::function<void()> onRemove, QWidget* parent = nullptr)
        : ActiveFilterChip(label, std::move(onRemove), parent)
        , label_(label) {}
    const QString& label() const { return label_; }

private:
    QString label_;
};

} // namespace qv
