#pragma once

#include "features/orders/model/ruk_order_model.h"
#include "widgets/lists/selection_fade.h"
#include "widgets/lists/table_row.h"

#include <QFrame>

class QLabel;

namespace qv {

class ElidedLabel;
class OrderStatusBadge;
class TimeAgoWidget;

// "3 items": the count and " items", also for one.
QString orderItemsText(const RukOrderModel& order);
// "Pick-up: Mar 04, 2025", "" without a ship date.
QString orderPickUpText(const RukOrderModel& order);

// One order of the order lists: reference and status, the customer, the age and item count, the
// pick-up day. A selected tile is tinted, its border thicker; the change fades over 150 ms.
class OrderListTile : public QFrame {
    Q_OBJECT
public:
    static constexpr int kSelectionMs = SelectionFade::kDurationMs;

    explicit OrderListTile(QWidget* parent = nullptr);

    void bind(const RukOrderModel& order, bool selected);
    // The height the tile needs for the order.
    static int heightFor(const RukOrderModel& order);

    bool isSelected() const { return fade_.isSelected(); }
    QString referenceText() const;
    QString companyText() const;  // "" when hidden
    QString itemsText() const;
    QString pickUpText() const;   // "" when hidden
    OrderStatusBadge* badge() const { return badge_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedLabel* reference_;
    OrderStatusBadge* badge_;
    ElidedLabel* company_;
    QLabel* createdGlyph_;
    TimeAgoWidget* created_;
    ElidedLabel* items_;
    QLabel* pickUpGlyph_;
    ElidedLabel* pickUp_;
    SelectionFade fade_;
};

// The columns of the order table.
QList<TableColumn> orderTableColumns();

// One order as a table line.
class OrderTableRow : public TableRow {
    Q_OBJECT
public:
    static constexpr int kHeight = 52;
    static constexpr int kCellIndent = 12; // the header's titles use it too

    explicit OrderTableRow(QWidget* parent = nullptr);
    void bind(const RukOrderModel& order);

    // The text of each column but the age and the badge ("" for them).
    QStringList cellTexts() const;
    OrderStatusBadge* badge() const { return badge_; }
    bool assigneeIsMuted() const;

private:
    ElidedLabel* reference_;
    ElidedLabel* customer_;
    TimeAgoWidget* created_;
    ElidedLabel* items_;
    ElidedLabel* pickUp_;
    ElidedLabel* assigned_;
    OrderStatusBadge* badge_;
};

} // namespace qv
