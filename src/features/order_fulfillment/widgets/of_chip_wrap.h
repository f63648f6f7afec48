#pragma once

#include "widgets/layout/flow_layout.h"

namespace qv {

// Choice chips in lines that wrap: 8 apart, lines 4 apart; 360 wide when there is room.
class OFChipWrap : public FlowBox {
    Q_OBJECT
public:
    explicit OFChipWrap(QList<QWidget*> chips, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace qv
