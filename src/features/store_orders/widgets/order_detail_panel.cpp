/*
 * Builds the whole panel for one order in its constructor: a strip with the two buttons, and under
 * it a scroll area with the reference, status, company, chips and details card. Of the order only
 * the id is kept and no method refills the panel, so another order, or a change to this one, needs
 * a new panel. The card's rows come from orderDetailRows, which decides what is left out. Colours
 * are taken from the current theme while building.
 */
#include "features/store_orders/widgets/order_detail_panel.h"

#include "features/orders/widgets/order_glyphs.h"
#include "features/orders/widgets/order_list_dates.h"
#include "features/store_orders/widgets/order_list_tile.h"
#include "features/store_orders/widgets/order_status_badge.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// The fixed width of the label in a details row, so that the values of all rows start at the same
// x.
constexpr int kLabelColumn = 100;

QPushButton* panelButton(OrderGlyph glyph, const QString& label, const QString& name, QWidget* parent) {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* button = new QPushButton(orderGlyphIcon(glyph, 18, c.primary), label, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    // The border and hover colours are translucent, so they are written as HexArgb; a plain name()
    // would drop the alpha and paint them solid.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                                         " border-radius: 8px; padding: 6px 12px; font-weight: 600; }"
                                         "QPushButton:hover { background: %4; }")
                              .arg(c.primary.name(), c.surface.name(), withAlpha(c.primary, 0.35).name(QColor::HexArgb),
                                   withAlpha(c.primary, 0.08).name(QColor::HexArgb)));
    return button;
}

// The rule selects by object name, which keeps the background off the icon and text inside, so the
// name must be usable as a style sheet id. The text label is found under the same name with "Text"
// added. The chip has no parent until it is added to a layout.
QWidget* statChip(OrderGlyph glyph, const QString& label, const QString& name) {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* chip = new QFrame;
    chip->setObjectName(name);
    chip->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }")
                            .arg(name, c.surfaceContainerHighest.name()));
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(8, 4, 10, 4);
    line->setSpacing(6);
    auto* icon = new QLabel;
    icon->setPixmap(orderGlyphPixmap(glyph, 16, c.onSurfaceVariant, chip->devicePixelRatioF()));
    line->addWidget(icon);
    auto* text = new PlainLabel(label);
    text->setObjectName(name + QStringLiteral("Text"));
    text->setFont(AppFonts::font(Typeface::nunitoSans, 13, 600));
    line->addWidget(text);
    return chip;
}

} // namespace

// An absent creator and an empty one are dropped alike, while the assignee's row is there for
// every order because an empty name becomes "Not Assigned". An order with no creation date,
// created by "Ann" and assigned to no one, thus starts with "Created By" and then "Assigned To".
QList<std::pair<QString, QString>> orderDetailRows(const RukOrderModel& order) {
    QList<std::pair<QString, QString>> rows;
    const auto add = [&rows](const QString& label, const QString& value) {
        if (!value.isEmpty()) {
            rows.append({label, value});
        }
    };
    add(QStringLiteral("Created"), order.createdDate ? orderDayTimeText(*order.createdDate) : QString());
    add(QStringLiteral("Created By"), order.createdBy.value_or(QString()));
    add(QStringLiteral("Assigned To"),
        order.assignedToName.isEmpty() ? QStringLiteral("Not Assigned") : order.assignedToName);
    add(QStringLiteral("Pick-up Date"), orderDayText(order.shipDate));
    return rows;
}

OrderDetailPanel::OrderDetailPanel(const RukOrderModel& order, std::function<void()> onClose,
                                   std::function<void()> onOpenFull, QWidget* parent)
    : QFrame(parent)
    , orderId_(order.id)
    , close_(panelButton(OrderGlyph::close, QStringLiteral("Close"), QStringLiteral("orderPanelClose"), this))
    , openFull_(panelButton(OrderGlyph::openInNew, QStringLiteral("View Full"), QStringLiteral("orderPanelViewFull"),
                            this)) {
    setObjectName(QStringLiteral("orderDetailPanel"));
    const AppColorScheme& c = AppTheme::current().colors;
    // Both callbacks must be set: they are called without a check, and an empty std::function
    // throws. They run while the button is still delivering its click, so a callback that removes
    // the panel has to use deleteLater rather than delete it at once.
    connect(close_, &QPushButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
    connect(openFull_, &QPushButton::clicked, this, [onOpenFull = std::move(onOpenFull)] { onOpenFull(); });

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("orderPanelStrip"));
    strip->setStyleSheet(QStringLiteral("#orderPanelStrip { background: %1; }").arg(mix(c.surface, c.primary, 0.06).name()));
    auto* stripLine = new QHBoxLayout(strip);
    stripLine->setContentsMargins(12, 6, 12, 6);
    // The buttons were made as children of the panel; adding them to the strip's layout makes the
    // strip their parent.
    stripLine->addWidget(close_);
    stripLine->addStretch(1);
    stripLine->addWidget(openFull_);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("orderPanelContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* reference = new PlainLabel(order.referenceNumber);
    reference->setObjectName(QStringLiteral("orderPanelReference"));
    reference->setFont(AppFonts::font(Typeface::barlowCondensed, 22, 700));
    // The palette is copied, changed in one role and set back, so the label's other colours stay
    // as they were.
    QPalette palette = reference->palette();
    palette.setColor(QPalette::WindowText, c.primary);
    reference->setPalette(palette);
    head->addWidget(reference);
    auto* badge = new OrderStatusBadge;
    badge->setStatus(RukOrderStatusType::fromId(order.orderStatus));
    head->addWidget(badge);
    head->addStretch(1);
    column->addLayout(head);
    // An order without customer information gets no company line at all, so no gap is left for it.
    if (order.customerInfo) {
        auto* company = new PlainLabel(order.customerInfo->companyName);
        company->setObjectName(QStringLiteral("orderPanelCompany"));
        company->setFont(AppFonts::font(Typeface::nunitoSans, 15, 600));
        column->addWidget(company);
    }
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addWidget(statChip(OrderGlyph::box, orderItemsText(order), QStringLiteral("orderPanelItems")));
    if (order.shipDate) {
        chips->addWidget(statChip(OrderGlyph::truck, orderDayText(*order.shipDate), QStringLiteral("orderPanelShipDate")));
    }
    chips->addStretch(1);
    column->addLayout(chips);
    auto* header = new PlainLabel(QStringLiteral("Order Details"));
    header->setObjectName(QStringLiteral("orderPanelSection"));
    header->setFont(AppFonts::font(Typeface::barlowCondensed, 17, 700));
    column->addWidget(header);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("orderPanelDetails"));
    // Selecting by id keeps the border and background on the card; a rule without a selector would
    // reach the labels in it too.
    card->setStyleSheet(QStringLiteral("#orderPanelDetails { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(c.surface.name(), c.outlineVariant.name()));
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(16, 12, 16, 12);
    rows->setSpacing(10);
    for (const auto& [label, value] : orderDetailRows(order)) {
        auto* line = new QHBoxLayout;
        auto* name = new PlainLabel(label);
        name->setFixedWidth(kLabelColumn);
        name->setFont(AppFonts::font(Typeface::nunitoSans, 13));
        QPalette faint = name->palette();
        faint.setColor(QPalette::WindowText, c.onSurfaceVariant);
        name->setPalette(faint);
        auto* shown = new PlainLabel(value);
        shown->setObjectName(QStringLiteral("orderPanelValue"));
        // The value labels share one object name, so this property tells which row a value belongs
        // to.
        shown->setProperty("rowLabel", label);
        shown->setWordWrap(true);
        shown->setFont(AppFonts::font(Typeface::nunitoSans, 13, 600));
        line->addWidget(name);
        // The value takes all the width the label column leaves and wraps within it.
        line->addWidget(shown, 1);
        rows->addLayout(line);
    }
    column->addWidget(card);
    // Takes up spare height, so the content stays at the top of a tall panel.
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("orderPanelScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which is what lets long values wrap; otherwise it
    // would keep its own size.
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the content here. The layout has to be on the content
    // before this call, or the content would not show.
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(strip);
    // Only the scroll area stretches, so the strip with the buttons keeps its height and stays in
    // view while the details scroll.
    outer->addWidget(scroll, 1);
}

} // namespace qv
