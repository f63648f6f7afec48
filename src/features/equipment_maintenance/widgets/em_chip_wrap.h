#pragma once

#include "widgets/layout/flow_layout.h"

#include <functional>

namespace qv {

// Chips in lines that wrap at the width, 8 apart; as high as its lines, 300 wide when there is room.
class EmChipWrap : public FlowBox {
    Q_OBJECT
public:
    explicit EmChipWrap(QList<QWidget*> chips, QWidget* parent = nullptr);
};

// A choice chip of a filter sheet: checked when chosen.
QWidget* emChoiceChip(const QString& objectName, const QString& label, bool selected, std::function<void()> onPress);

} // namespace qv
