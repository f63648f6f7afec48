#pragma once

#include "features/orders/model/r_u_k_order_enum.h"
#include "widgets/theme/app_fonts.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace qv {

enum class OrderGlyph;
class PlainLabel;
struct RukOrderCustomerAddresscontactInformation;
struct RukOrderModel;

// Pieces of the order views of the stores and of the plant.

// A plain-text label in the order screens' type and colour.
PlainLabel* orderTextLabel(const QString& value, int size, int weight, const QColor& color,
                           Typeface face = Typeface::nunitoSans);

// A white card with a light border and round corners, named `name`.
QFrame* orderCardFrame(const QString& name);

// A status chip: `text` on `fill` inside `border`; small ones for rows, the larger for headings.
QString orderChipStyle(const QColor& text, const QColor& fill, const QColor& border, bool small);
QLabel* orderStatusChip(const QString& label, const QColor& color, bool small, const QString& name);

// The chip colours of the order and fulfillment statuses.
QColor orderStatusChipColor(RukOrderStatusType status);
QColor fulfillmentStatusChipColor(RukOrderFullFillmentStatusType status);
// The order's status chip over its fulfillment chip, both on the right.
QVBoxLayout* orderStatusChips(const RukOrderModel& order);

// How a card row's value takes a narrow card: `wrapped`, a text with blanks or line breaks wraps and
// one word (an e-mail address, a number), which cannot, is cut with "…"; `oneLine`, every text keeps
// to one line and is cut with "…" (a text that ends in an address, such as "phone • e-mail"). A cut
// value is whole in its tooltip.
enum class OrderRowFit { wrapped, oneLine };
// The value of a card's row in the card's value type.
PlainLabel* orderRowValue(const QString& text, OrderRowFit fit = OrderRowFit::wrapped);
// A card row's value as above, named "orderViewValue" with its row's label in "rowLabel".
PlainLabel* orderNamedRowValue(const QString& label, const QString& text,
                               OrderRowFit fit = OrderRowFit::wrapped);
// A card row: the label in grey, `labelWidth` wide at the top of the row, and the value beside it.
QHBoxLayout* orderRowLayout(const QString& label, int labelWidth, QWidget* value);

// A "Label: value" fact on a grey pill, for the summary card.
PlainLabel* orderFactLabel(const QString& label, const QString& value);
// The thin line under a card's head.
QFrame* orderCardDivider();

// A card's head: the glyph in the primary colour (drawn for `pixelRatio`) and the heading after it,
// taking the spare width; the caller adds what stands at the right.
QHBoxLayout* orderCardHead(OrderGlyph glyph, QLabel* heading, qreal pixelRatio);
// Lays out a card with its glyph and title ("orderCardTitle"); the caller fills the returned column
// under the title.
QVBoxLayout* orderTitledCard(QFrame* frame, OrderGlyph glyph, const QString& title);

// Where the summary card's "Channel" fact stands: the stores name it before "Created by", the plant
// after.
enum class OrderChannelFact { beforeCreator, afterCreator };
// The summary card "orderViewSummary": "Reference #" over the reference ("—" without one) with the
// status chips at the right; below a divider the facts "Placed", "Items", "Channel" and "Created by"
// (each only when set, "Items" always) in lines that wrap.
QFrame* orderSummaryCard(const RukOrderModel& order, OrderChannelFact channel);
// An address on up to four lines: street lines, "city, state", "country zip".
QString orderAddressText(const RukOrderCustomerAddresscontactInformation& address);

// The parts that are not empty, joined by `separator`.
QString joinNonEmpty(const QStringList& parts, const QString& separator);

} // namespace qv
