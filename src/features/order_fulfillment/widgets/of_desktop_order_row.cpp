/*
 * Builds the wide order row and paints it. The constructor makes eight cells through
 * of_order_cells, wraps each in a slot widget and gives the slots the column shares as stretch.
 * The contents are read from the order once, at construction, and afterwards only the highlight
 * can change. Painting is left to of_order_cells::paintRow, which draws beneath the child cells.
 */
#include "features/order_fulfillment/widgets/of_desktop_order_row.h"

#include "features/order_fulfillment/widgets/of_badge.h"
#include "features/order_fulfillment/widgets/of_order_cells.h"
#include "features/order_fulfillment/widgets/of_row_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qv {

const QList<int>& OFDesktopOrderRow::columnFlex() {
    // One share for each entry of `cells` in the constructor, in the same order; a column added to
    // one list must be added to the other, since they are matched by index.
    static const QList<int> flex{2, 2, 2, 1, 2, 2, 1, 2};
    return flex;
}

OFDesktopOrderRow::OFDesktopOrderRow(const RukOrderModel& order, bool isHighlighted, QWidget* parent)
    : OFDesktopOrderRow(order, isHighlighted, SixthCell::assignee, parent) {}

OFDesktopOrderRow::OFDesktopOrderRow(const RukOrderModel& order, bool isHighlighted, SixthCell sixth,
                                     QWidget* parent)
    : QWidget(parent)
    , order_(order)
    , highlighted_(isHighlighted) {
    setObjectName(QStringLiteral("ofDesktopOrderRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(8);
    // The actual ship date wins over the planned one. shortDate gives a dash when neither is set,
    // so the text is not empty and the cell needs no fallback.
    const QString ship = of_row_style::shortDate(order.actualShipDate ? order.actualShipDate : order.shipDate);
    QLabel* sixthCell = sixth == SixthCell::assignee
                            ? of_order_cells::textOr(order.assignedToName, QStringLiteral("Not Assigned"), this)
                            : of_order_cells::textOr(of_row_style::shortDate(order.assignedDate), {}, this);
    sixthCell->setObjectName(sixth == SixthCell::assignee ? QStringLiteral("ofCellAssignedTo")
                                                          : QStringLiteral("ofCellAssignedDate"));
    QLabel* name = of_order_cells::textOr(order.customerName.value_or(QString()), of_row_style::kDash, this);
    name->setObjectName(QStringLiteral("ofCellName"));
    QLabel* items = of_order_cells::textOr(QString::number(order.itemCount), {}, this);
    items->setObjectName(QStringLiteral("ofCellItems"));
    QLabel* shipCell = of_order_cells::textOr(ship, {}, this);
    shipCell->setObjectName(QStringLiteral("ofCellShipDate"));
    // A null badge means the order has no priority; a muted dash then keeps the column filled.
    QWidget* priority = of_order_cells::priorityBadge(order, this);
    if (!priority) {
        QLabel* dash = of_order_cells::textOr(of_row_style::kDash, {}, this);
        of_row_style::setMuted(dash);
        priority = dash;
    }
    // A badge that already carries an object name keeps it.
    if (priority->objectName().isEmpty()) {
        priority->setObjectName(QStringLiteral("ofCellPriority"));
    }

    const QList<QWidget*> cells{of_order_cells::reference(order, this),
                                name,
                                of_order_cells::created(order, this),
                                items,
                                shipCell,
                                sixthCell,
                                priority,
                                of_order_cells::statusBadge(order, this)};
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // Each cell holds its share of the width whatever its content.
        auto* slot = new QWidget(this);
        // With the content's width ignored, the stretch alone sets the slot's width. In a row 1488
        // wide, margins take 32 and the seven gaps 56, which leaves 1400 for 14 shares: 200 for a
        // share of 2 and 100 for a share of 1.
        slot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* inner = new QHBoxLayout(slot);
        inner->setContentsMargins(0, 0, 0, 0);
        cells[i]->setParent(slot);
        const bool chip = qobject_cast<OFBadge*>(cells[i]) != nullptr;
        // A chip keeps its natural width at the start of the slot, with the stretch behind it
        // taking the rest; other cells fill the slot, which gives their text the full width.
        inner->addWidget(cells[i], chip ? 0 : 1, Qt::AlignVCenter);
        if (chip) {
            inner->addStretch();
        }
        row->addWidget(slot, columnFlex()[i]);
    }
}

void OFDesktopOrderRow::setHighlighted(bool highlighted) {
    if (highlighted != highlighted_) {
        highlighted_ = highlighted;
        update();
    }
}

void OFDesktopOrderRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    of_order_cells::paintRow(painter, *this, highlighted_);
}

} // namespace qv
