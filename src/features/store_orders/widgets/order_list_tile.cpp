/*
 * Shows an order in two forms, a card tile for lists and a row for tables. Both build their labels
 * once and are then filled by bind, which can be called again with another order; it sets the
 * texts and visibility anew each time, so nothing of the earlier order remains. A tile's height
 * can be had from heightFor without a tile, worked out from constants, so these have to match what
 * the constructor lays out and what bind hides.
 */
#include "features/store_orders/widgets/order_list_tile.h"

#include "features/orders/widgets/order_glyphs.h"
#include "features/orders/widgets/order_list_dates.h"
#include "features/store_orders/widgets/order_status_badge.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/time_ago_widget.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/own_look.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qv {

namespace {

// The padding and the line gap are used by the tile's layout as well as by heightFor, so changing
// them here keeps both in step.
constexpr int kPadding = 10;
constexpr int kLineGap = 4;
// This height, like those of the facts and the company line, is used only by heightFor; the layout
// does not enforce it. A larger font or badge needs the number changed as well.
constexpr int kHeadHeight = 24;
// The age (date over distance) at the left, the items over the pick-up date at the right.
constexpr int kFactsHeight = 36;
constexpr int kLineHeight = 20;

// The parent must not be null, as its pixel ratio is read for the pixmap. The fixed size keeps a
// layout from stretching the glyph.
QLabel* glyph(OrderGlyph g, int size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(orderGlyphPixmap(g, size, color, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// The italic is also what assigneeIsMuted reads back. A row may be bound to an assigned order
// after an unassigned one, so this is called for both cases, with an empty look for the plain one.
void setMuted(QLabel* label, bool muted) {
    setOwnLook(label, [muted](const AppTheme& t) {
        return muted ? OwnLook{.text = t.colors.onSurfaceVariant, .italic = true} : OwnLook{};
    });
}

// The reference number in the primary colour, or the text colour while `primary` is false.
void setReferenceInk(QLabel* label, bool primary) {
    setOwnLook(label, [primary](const AppTheme& t) {
        return OwnLook{.text = primary ? t.colors.primary : t.colors.onSurface};
    });
}

// Without a creation date the text is empty, and both bind methods then hide the age.
QString createdText(const RukOrderModel& order) {
    return order.createdDate ? order.createdDate->toIso8601() : QString();
}

} // namespace

QString orderItemsText(const RukOrderModel& order) {
    return QString::number(order.itemCount) + QStringLiteral(" items");
}

// Empty without a ship date; bind hides the label and its glyph in that case.
QString orderPickUpText(const RukOrderModel& order) {
    return order.shipDate ? QStringLiteral("Pick-up: ") + orderDayText(*order.shipDate) : QString();
}

// The clock and truck glyphs are kept as members because bind hides them along with their texts.
// The chevron and the box glyph show for every order, so they are only handed to the layout.
OrderListTile::OrderListTile(QWidget* parent)
    : QFrame(parent)
    , reference_(new ElidedLabel(this))
    , badge_(new OrderStatusBadge(this))
    , company_(new ElidedLabel(this))
    , createdGlyph_(glyph(OrderGlyph::clock, 14, AppTheme::current().colors.onSurfaceVariant, this))
    , created_(new TimeAgoWidget(QString(), this))
    , items_(new ElidedLabel(this))
    , pickUpGlyph_(glyph(OrderGlyph::truck, 14, AppTheme::current().colors.onSurfaceVariant, this))
    , pickUp_(new ElidedLabel(this))
    , fade_(this) {
    setObjectName(QStringLiteral("orderListTile"));
    setCursor(Qt::PointingHandCursor);
    const AppColorScheme& c = AppTheme::current().colors;
    reference_->setObjectName(QStringLiteral("orderTileReference"));
    reference_->setFont(AppFonts::font(Typeface::barlowCondensed, 16, 700));
    company_->setObjectName(QStringLiteral("orderTileCompany"));
    company_->setFont(AppFonts::font(Typeface::nunitoSans, 13));
    items_->setObjectName(QStringLiteral("orderTileItems"));
    items_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    pickUp_->setObjectName(QStringLiteral("orderTilePickUp"));
    pickUp_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    created_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    // The items and the pick-up day take their whole width; only a tile too narrow for them cuts
    // them, with an ellipsis.
    for (ElidedLabel* fact : {items_, pickUp_}) {
        fact->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    // The reference alone stretches, so a long one is cut while the badge and chevron keep their
    // widths.
    head->addWidget(reference_, 1);
    head->addWidget(badge_);
    head->addWidget(glyph(OrderGlyph::chevronRight, 16, c.onSurfaceVariant, this));

    // Every text sits in the tile's own layouts, with no widget of its own between: such a widget
    // passes a new text's width on to the tile only a turn of the event loop later, so a tile
    // rebound from the skeleton's texts was laid out with their widths and cut its own.
    auto* createdLine = new QHBoxLayout;
    createdLine->setSpacing(6);
    // Aligned to the top so that the clock stands beside the first line of the age, not between
    // its two lines.
    createdLine->addWidget(createdGlyph_, 0, Qt::AlignTop);
    createdLine->addWidget(created_, 1);
    // The pick-up date stands under the items, beside the two lines of the age, so a tile takes three
    // lines' height and a list shows more of them.
    auto* itemsLine = new QHBoxLayout;
    itemsLine->setSpacing(6);
    // The stretch pushes the glyph and text to the right edge; the pick-up line does the same, so
    // both end at the same x.
    itemsLine->addStretch(1);
    itemsLine->addWidget(glyph(OrderGlyph::box, 14, c.onSurfaceVariant, this));
    itemsLine->addWidget(items_);
    auto* pickUpLine = new QHBoxLayout;
    pickUpLine->setSpacing(6);
    pickUpLine->addStretch(1);
    pickUpLine->addWidget(pickUpGlyph_);
    pickUpLine->addWidget(pickUp_);
    auto* itemsAndPickUp = new QVBoxLayout;
    itemsAndPickUp->setSpacing(2);
    itemsAndPickUp->addLayout(itemsLine);
    itemsAndPickUp->addLayout(pickUpLine);
    // Keeps the items at the top when the pick-up line is hidden.
    itemsAndPickUp->addStretch(1);
    auto* facts = new QHBoxLayout;
    facts->setSpacing(6);
    facts->addLayout(createdLine, 1);
    facts->addLayout(itemsAndPickUp);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kLineGap);
    column->addLayout(head);
    column->addWidget(company_);
    column->addLayout(facts);
    column->addStretch(1);
}

// Without a customer the height is 2 * 10 + 24 + 4 + 36 = 84; the company line adds 20 + 4, giving
// 108. The condition must be the one by which bind shows company_, since a hidden widget takes
// neither height nor spacing in the layout.
int OrderListTile::heightFor(const RukOrderModel& order) {
    int height = 2 * kPadding + kHeadHeight + kLineGap + kFactsHeight;
    if (order.customerInfo) {
        height += kLineHeight + kLineGap;
    }
    return height;
}

void OrderListTile::bind(const RukOrderModel& order, bool selected) {
    reference_->setText(order.referenceNumber);
    // Only the selected tile has its reference in the primary colour. This is set on every bind,
    // because the tile may have shown a selected order before.
    setReferenceInk(reference_, selected);
    badge_->setStatus(RukOrderStatusType::fromId(order.orderStatus));
    company_->setText(order.customerInfo ? order.customerInfo->companyName : QString());
    company_->setVisible(order.customerInfo.has_value());
    created_->setDate(createdText(order));
    created_->setVisible(order.createdDate.has_value());
    createdGlyph_->setVisible(order.createdDate.has_value());
    items_->setText(orderItemsText(order));
    pickUp_->setText(orderPickUpText(order));
    pickUp_->setVisible(order.shipDate.has_value());
    pickUpGlyph_->setVisible(order.shipDate.has_value());
    // paintEvent draws the card from fade_, so it has to learn the order and its selection before
    // the repaint asked for below.
    fade_.bind(order.id, selected);
    update();
}

QString OrderListTile::referenceText() const { return reference_->text(); }
// isHidden() tells only whether the label itself was hidden, so the text can be read before the
// tile is on screen; isVisible() would be false until then.
QString OrderListTile::companyText() const { return company_->isHidden() ? QString() : company_->text(); }
QString OrderListTile::itemsText() const { return items_->text(); }
QString OrderListTile::pickUpText() const {
    return pickUp_->isHidden() ? QString() : pickUp_->text();
}

// The card fills the whole tile, and the labels, being child widgets, are painted over it.
void OrderListTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    fade_.paintCard(p, rect());
}

// The order here must match the cells given to setCells and the list from cellTexts, seven in
// each.
QList<TableColumn> orderTableColumns() {
    return {{QStringLiteral("Reference #"), 0, 2}, {QStringLiteral("Customer"), 0, 2},
            {QStringLiteral("Date Created"), 0, 2}, {QStringLiteral("Items"), 0, 1},
            {QStringLiteral("Pick-up Date"), 0, 2}, {QStringLiteral("Assigned To"), 0, 2},
            {QStringLiteral("Status"), 0, 2}};
}

OrderTableRow::OrderTableRow(QWidget* parent)
    : TableRow(parent)
    , reference_(new ElidedLabel)
    , customer_(new ElidedLabel)
    , created_(new TimeAgoWidget(QString()))
    , items_(new ElidedLabel)
    , pickUp_(new ElidedLabel)
    , assigned_(new ElidedLabel)
    , badge_(new OrderStatusBadge) {
    setObjectName(QStringLiteral("orderTableRow"));
    setCursor(Qt::PointingHandCursor);
    assigned_->setObjectName(QStringLiteral("orderTableAssignee"));
    reference_->setFont(AppFonts::font(Typeface::barlowCondensed, 15, 700));
    // Set once, as a row has no selected state that would change it, unlike a tile.
    setReferenceInk(reference_, true);
    for (QLabel* label : {static_cast<QLabel*>(customer_), static_cast<QLabel*>(items_),
                          static_cast<QLabel*>(pickUp_), static_cast<QLabel*>(assigned_)}) {
        label->setFont(AppFonts::font(Typeface::nunitoSans, 13));
    }
    created_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    setCellIndent(kCellIndent);
    // The badge sits in a cell of its own with a stretch behind it, so it keeps its width at the
    // left and does not fill the column.
    auto* badgeCell = new QWidget;
    auto* badgeLine = new QHBoxLayout(badgeCell);
    badgeLine->setContentsMargins(0, 0, 0, 0);
    badgeLine->addWidget(badge_);
    badgeLine->addStretch(1);
    setCells({reference_, customer_, created_, items_, pickUp_, assigned_, badgeCell});
}

// Where a tile hides a missing customer or pick-up date, a row shows a dash, so the cell does not
// look forgotten. A customer with an empty company name still gives an empty cell.
void OrderTableRow::bind(const RukOrderModel& order) {
    reference_->setText(order.referenceNumber);
    customer_->setText(order.customerInfo ? order.customerInfo->companyName : QStringLiteral("—"));
    created_->setDate(createdText(order));
    created_->setVisible(order.createdDate.has_value());
    items_->setText(QString::number(order.itemCount));
    pickUp_->setText(order.shipDate ? orderDayText(*order.shipDate) : QStringLiteral("—"));
    const bool unassigned = order.assignedToName.isEmpty();
    assigned_->setText(unassigned ? QStringLiteral("Not Assigned") : order.assignedToName);
    setMuted(assigned_, unassigned);
    badge_->setStatus(RukOrderStatusType::fromId(order.orderStatus));
}

// The age and the status have no text here, but keep their places as empty strings so that an
// index means the same column as in orderTableColumns: 3 is the items, 5 the assignee.
QStringList OrderTableRow::cellTexts() const {
    return {reference_->text(), customer_->text(), QString(), items_->text(), pickUp_->text(), assigned_->text(),
            QString()};
}

bool OrderTableRow::assigneeIsMuted() const { return assigned_->font().italic(); }

} // namespace qv
