/*
 * Builds the widgets, styles and colours that order cards are put together from. Text starts in
 * orderTextLabel or orderRowValue; chips, facts and headings then add an object name and, where
 * needed, a style sheet. The summary card joins the status chips, a divider and a wrapping run of
 * facts, while other cards are begun with a frame, a titled head and rows. A row, head or chip
 * layout is returned without a parent, so the caller must add it to a layout of its own.
 */
#include "features/orders/widgets/order_view_parts.h"

#include "features/orders/model/ruk_order_model.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/orders/widgets/order_list_dates.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/plain_label.h"
#include "widgets/layout/flow_layout.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/follow_theme.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPalette>

namespace qv {

namespace {

const QColor kMuted(0x75, 0x75, 0x75);

} // namespace

// The colour goes into the palette, not a style sheet, so callers can still set a sheet on top. It
// is fixed when the label is built.
PlainLabel* orderTextLabel(const QString& value, int size, int weight, const QColor& color, Typeface face) {
    auto* label = new PlainLabel(value);
    label->setFont(AppFonts::font(face, size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// Picks the label by whether the text can break: "2 boxes" holds a blank and gets a word-wrapping
// label, while "A-1045" or an empty text goes to the eliding one. With oneLine, a text with blanks
// is elided too.
PlainLabel* orderRowValue(const QString& text, OrderRowFit fit) {
    if (fit == OrderRowFit::wrapped &&
        (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\n')))) {
        PlainLabel* value = orderTextLabel(text, 13, 600, AppTheme::current().colors.onSurface);
        value->setWordWrap(true);
        return value;
    }
    auto* value = new ElidedLabel(text);
    value->setFont(AppFonts::font(Typeface::nunitoSans, 13, 600));
    followThemeColor(value, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurface; });
    // The tooltip keeps the full text within reach when the label shows only the part that fits.
    value->setToolTip(text);
    return value;
}

PlainLabel* orderNamedRowValue(const QString& label, const QString& text, OrderRowFit fit) {
    PlainLabel* value = orderRowValue(text, fit);
    value->setObjectName(QStringLiteral("orderViewValue"));
    // Row values share one object name, so this property is what tells one row from another.
    value->setProperty("rowLabel", label);
    return value;
}

QHBoxLayout* orderRowLayout(const QString& label, int labelWidth, QWidget* value) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    PlainLabel* name = orderTextLabel(label, 13, 400, kMuted);
    name->setFixedWidth(labelWidth);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A wrapped value can be several lines tall; top alignment keeps the name level with its first
    // line.
    row->addWidget(name, 0, Qt::AlignTop);
    row->addWidget(value, 1);
    return row;
}

QFrame* orderCardFrame(const QString& name) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    // The #name selector keeps the border and fill on this frame. A rule for QFrame would also hit
    // the labels inside, as QLabel derives from it. The name has to be a valid selector, so
    // without blanks.
    frame->setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid #E0E0E0; border-radius: 12px; }")
            .arg(name));
    return frame;
}

// Colours are written with their alpha first, so opaque 1976D2 becomes "#ff1976d2"; the form
// without alpha would lose the see-through fill and border that orderStatusChip passes.
QString orderChipStyle(const QColor& text, const QColor& fill, const QColor& border, bool small) {
    return QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: %4px;"
                          " padding: %5; }")
        .arg(text.name(QColor::HexArgb), fill.name(QColor::HexArgb), border.name(QColor::HexArgb),
             small ? QStringLiteral("8") : QStringLiteral("10"),
             small ? QStringLiteral("1px 8px") : QStringLiteral("3px 12px"));
}

QLabel* orderStatusChip(const QString& label, const QColor& color, bool small, const QString& name) {
    PlainLabel* chip = orderTextLabel(label, small ? 11 : 13, 700, color);
    chip->setObjectName(name);
    chip->setStyleSheet(orderChipStyle(color, withAlpha(color, 0.10), withAlpha(color, 0.45), small));
    return chip;
}

// This QColor constructor ignores the leading FF and makes the colour opaque. Related states share
// a colour: assigned with reassigned, returned with cancelled. A value outside the cases gets the
// colour of draft.
QColor orderStatusChipColor(RukOrderStatusType status) {
    switch (status) {
    case RukOrderStatusType::draft:
        return QColor(0xFF607D8B);
    case RukOrderStatusType::submitted:
        return QColor(0xFF1976D2);
    case RukOrderStatusType::assigned:
    case RukOrderStatusType::reassigned:
        return QColor(0xFF7B1FA2);
    case RukOrderStatusType::processing:
        return QColor(0xFFE65100);
    case RukOrderStatusType::shipped:
        return QColor(0xFF00796B);
    case RukOrderStatusType::completed:
        return QColor(0xFF2E7D32);
    case RukOrderStatusType::returned:
    case RukOrderStatusType::cancelled:
        return QColor(0xFFC62828);
    }
    return QColor(0xFF607D8B);
}

// Matches the order colours for assigned, completed and cancelled, so change both together. A
// value outside the cases gets the colour of initial.
QColor fulfillmentStatusChipColor(RukOrderFullFillmentStatusType status) {
    switch (status) {
    case RukOrderFullFillmentStatusType::initial:
        return QColor(0xFF607D8B);
    case RukOrderFullFillmentStatusType::assigned:
        return QColor(0xFF7B1FA2);
    case RukOrderFullFillmentStatusType::started:
        return QColor(0xFFE65100);
    case RukOrderFullFillmentStatusType::ordercompleted:
    case RukOrderFullFillmentStatusType::forshipping:
        return QColor(0xFF00796B);
    case RukOrderFullFillmentStatusType::completed:
        return QColor(0xFF2E7D32);
    case RukOrderFullFillmentStatusType::cancelled:
        return QColor(0xFFC62828);
    }
    return QColor(0xFF607D8B);
}

// The order holds plain ids; these are turned into the status types that supply both label and
// colour. AlignRight keeps each chip at its own width instead of stretching it.
QVBoxLayout* orderStatusChips(const RukOrderModel& order) {
    auto* chips = new QVBoxLayout;
    chips->setSpacing(6);
    const RukOrderStatusType status = RukOrderStatusType::fromId(order.orderStatus);
    const RukOrderFullFillmentStatusType fulfillment =
        RukOrderFullFillmentStatusType::fromID(order.fulfillmentStatus);
    chips->addWidget(orderStatusChip(status.label(), orderStatusChipColor(status), false,
                                     QStringLiteral("orderViewStatus")),
                     0, Qt::AlignRight);
    chips->addWidget(orderStatusChip(fulfillment.label(), fulfillmentStatusChipColor(fulfillment), true,
                                     QStringLiteral("orderViewFulfillment")),
                     0, Qt::AlignRight);
    return chips;
}

PlainLabel* orderFactLabel(const QString& label, const QString& value) {
    PlainLabel* fact = orderTextLabel(label + QStringLiteral(": ") + value, 13, 600,
                                      AppTheme::current().colors.onSurfaceVariant);
    fact->setObjectName(QStringLiteral("orderViewFact"));
    fact->setStyleSheet(
        QStringLiteral("QLabel { background: #F5F5F5; border-radius: 8px; padding: 4px 10px; }"));
    return fact;
}

QFrame* orderCardDivider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #EEEEEE;"));
    return line;
}

QHBoxLayout* orderCardHead(OrderGlyph glyph, QLabel* heading, qreal pixelRatio) {
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(orderGlyphPixmap(glyph, 20, AppTheme::current().colors.primary, pixelRatio));
    head->addWidget(icon);
    head->addWidget(heading, 1);
    return head;
}

// Installs the column as the frame's layout, so the frame must not have one yet.
QVBoxLayout* orderTitledCard(QFrame* frame, OrderGlyph glyph, const QString& title) {
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    PlainLabel* heading =
        orderTextLabel(title, 17, 700, AppTheme::current().colors.onSurface, Typeface::barlowCondensed);
    heading->setObjectName(QStringLiteral("orderCardTitle"));
    QHBoxLayout* head = orderCardHead(glyph, heading, frame->devicePixelRatioF());
    head->setSpacing(8);
    column->addLayout(head);
    return column;
}

QFrame* orderSummaryCard(const RukOrderModel& order, OrderChannelFact channel) {
    const AppColorScheme& c = AppTheme::current().colors;
    QFrame* frame = orderCardFrame(QStringLiteral("orderViewSummary"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    auto* reference = new QVBoxLayout;
    reference->setSpacing(0);
    reference->addWidget(orderTextLabel(QStringLiteral("Reference #"), 12, 400, kMuted));
    PlainLabel* number =
        orderTextLabel(order.referenceNumber.isEmpty() ? QStringLiteral("—") : order.referenceNumber, 26, 700,
                       c.onSurface, Typeface::barlowCondensed);
    number->setObjectName(QStringLiteral("orderViewReference"));
    number->setTextInteractionFlags(Qt::TextSelectableByMouse);
    reference->addWidget(number);
    head->addLayout(reference, 1);
    head->addLayout(orderStatusChips(order));
    column->addLayout(head);
    column->addWidget(orderCardDivider());
    // The facts wrap to more lines in a narrow window.
    auto* facts = new FlowLayout(nullptr, 8);
    facts->setLineSpacing(4);
    // Adds a pill only for a value that is set and not empty, so an order without a creator gets
    // no "Created by: " with nothing after it.
    const auto fact = [facts](const QString& label, const std::optional<QString>& value) {
        if (!value.value_or(QString()).isEmpty()) {
            facts->addWidget(orderFactLabel(label, *value));
        }
    };
    if (order.createdDate) {
        fact(QStringLiteral("Placed"), orderDayText(*order.createdDate));
    }
    // A number is never an empty text, so this fact shows even for 0 items.
    fact(QStringLiteral("Items"), QString::number(order.itemCount));
    // A lambda, so that the same fact can go in at either place: beforeCreator gives Placed,
    // Items, Channel, Created by; afterCreator swaps the last two.
    const auto channelFact = [&] { fact(QStringLiteral("Channel"), order.createdChannel); };
    if (channel == OrderChannelFact::beforeCreator) {
        channelFact();
    }
    fact(QStringLiteral("Created by"), order.createdBy);
    if (channel == OrderChannelFact::afterCreator) {
        channelFact();
    }
    column->addLayout(facts);
    return frame;
}

// The inner joins make one line each, and an empty line is dropped by the outer join. City "Oslo"
// without a state gives "Oslo" with no comma; without both, the line disappears.
QString orderAddressText(const RukOrderCustomerAddresscontactInformation& a) {
    return joinNonEmpty({a.address1, a.address2, joinNonEmpty({a.city, a.state}, QStringLiteral(", ")),
                         joinNonEmpty({a.country, a.zipCode}, QStringLiteral(" "))},
                        QStringLiteral("\n"));
}

// Keeps the order of the parts: "a", "", "b" with ", " gives "a, b". With every part empty the
// result is empty; a part of blanks alone is kept.
QString joinNonEmpty(const QStringList& parts, const QString& separator) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            kept << part;
        }
    }
    return kept.join(separator);
}

} // namespace qv
