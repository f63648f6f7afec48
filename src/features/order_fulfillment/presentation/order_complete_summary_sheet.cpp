/*
 * Builds and drives the sheet that reviews an order's lines and then marks the order as shipped,
 * saving a back-order for the short quantities first when one is asked for. The constructor lays
 * out the widgets; input then goes through toggleShortOrder(), setChosen() and
 * pickBackOrderDate(), which change the members and call refresh() to write that state into the
 * widgets. A back-order already held by the order view provider replaces the local choice and
 * locks it, as a running confirm() also does. confirm() is a coroutine that can outlive the sheet,
 * so it tests that the sheet is still on screen before touching it after a wait. The table must be
 * built before refresh() runs, while the back-order widgets exist only if some line is short.
 */
#include "features/order_fulfillment/presentation/order_complete_summary_sheet.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/time/date_time.h"
#include "features/order_fulfillment/providers/fulfillment_list_rows.h"
#include "features/order_fulfillment/widgets/of_chip_wrap.h"
#include "features/orders/model/build_quantity.h"
#include "features/orders/providers/ruk_order_view.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/orders/widgets/order_view_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/notices/snack_bar_service.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <cmath>

namespace qv {

namespace {

// Row tints and the matching colours of the Short figure, in three pairs: nothing built, partly
// built, nothing short. buildTable() picks one pair per line.
const QColor kUnbuiltBackground(0xFF, 0xEB, 0xEE);
const QColor kUnbuiltShort(0xD3, 0x2F, 0x2F);
const QColor kPartBackground(0xFF, 0xF8, 0xE1);
const QColor kPartShort(0xFF, 0x8F, 0x00);
const QColor kBuiltBackground(0xE8, 0xF5, 0xE9);
const QColor kBuiltGreen(0x38, 0x8E, 0x3C);
const QColor kSheetMuted(0x75, 0x75, 0x75);
constexpr int kRadius = 20;
// Shared by the heading row and the line rows of the table. Both must use the same widths, or the
// headings no longer stand over their columns.
constexpr int kLeadWidth = 32;
constexpr int kFigureWidth = 72;

// A company name wins over the person's name; without one, the non-empty parts of first and last
// name are joined by a space. An order without customer information gives an empty string, which
// makes chips() leave the chip out.
QString customerText(const RukOrderModel& order) {
    if (!order.customerInfo) {
        return {};
    }
    const RukOrderCustomerInformation& c = *order.customerInfo;
    if (!c.companyName.isEmpty()) {
        return c.companyName;
    }
    return joinNonEmpty({c.firstName, c.lastName}, QStringLiteral(" "));
}

// Drops the time of day and keeps "no date" as "no date", so the result can go straight to
// fmtDate() or into backOrderDate_.
std::optional<QDate> dayOf(const std::optional<DateTime>& at) {
    return at ? std::optional<QDate>(at->date()) : std::nullopt;
}

QWidget* chips(const RukOrderModel& order) {
    QList<QWidget*> list;
    const auto chip = [&](const QString& name, const QString& value) {
        PlainLabel* c =
            orderTextLabel(name + QStringLiteral(": ") + value, 12, 600, AppTheme::current().colors.onSurfaceVariant);
        c->setObjectName(QStringLiteral("completeSheetChip"));
        c->setStyleSheet(
            QStringLiteral("QLabel { background: #F2F4F7; border: 1px solid #E0E3E8; border-radius: 8px;"
                           " padding: 3px 10px; }"));
        list << c;
    };
    if (const QString customer = customerText(order); !customer.isEmpty()) {
        chip(QStringLiteral("Customer"), customer);
    }
    // value_or() treats a missing name like an empty one, so the dereference below is reached only
    // when there is a value.
    if (!order.createdBy.value_or(QString()).isEmpty()) {
        chip(QStringLiteral("Ordered by"), *order.createdBy);
    }
    // The actual ship date takes precedence over the planned one. Unlike the other chips this one
    // is added unconditionally; with neither date set it reads "Ship Date: —".
    chip(QStringLiteral("Ship Date"), OrderCompleteSummarySheet::fmtDate(dayOf(
                                          order.actualShipDate ? order.actualShipDate : order.shipDate)));
    if (!order.assignedToName.isEmpty()) {
        chip(QStringLiteral("Assigned to"), order.assignedToName);
    }
    if (order.createdDate) {
        chip(QStringLiteral("Order Date"), OrderCompleteSummarySheet::fmtDate(dayOf(order.createdDate)));
    }
    return new OFChipWrap(list);
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #E6E6E6;"));
    line->setFixedHeight(1);
    return line;
}

// One number of a table row, right-aligned in a fixed width so the figures of all rows line up
// under their heading.
QWidget* figureCell(const QString& text, const QColor& color, const QString& name) {
    PlainLabel* cell = orderTextLabel(text, 14, 700, color);
    cell->setObjectName(name);
    cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell->setFixedWidth(kFigureWidth);
    return cell;
}

// Keeps the list at its content's height up to the limit, then scrolls.
class CappedScrollArea : public QScrollArea {
public:
    explicit CappedScrollArea(int maxHeight)
        : maxHeight_(maxHeight) {}
    // With a limit of 280, content 120 high asks for 120 plus the frame, while content 500 high
    // asks for 280 and scrolls the rest. Before a widget is set the content counts as 0.
    QSize sizeHint() const override {
        const int content = widget() ? widget()->sizeHint().height() : 0;
        return {QScrollArea::sizeHint().width(), std::min(content + 2 * frameWidth(), maxHeight_)};
    }
    // The minimum height equals the preferred one, so a layout short of space cannot squeeze the
    // list below its content or the limit. The width may shrink freely.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

private:
    int maxHeight_;
};

// A check-box tile: a press anywhere on it toggles, not only on the box and its text.
class TileCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // QCheckBox by default accepts presses only on its indicator and text; taking the whole
    // rectangle makes the empty space to the right of the text count too.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Dismissing the sheet finishes its popup at once; the widgets go a little later.
bool onScreen(const QPointer<OrderCompleteSummarySheet>& sheet) {
    const ModalPopup* popup = sheet ? ModalPopup::of(sheet) : nullptr;
    return popup && !popup->isFinished();
}

} // namespace

// Takes the order by value, so the sheet shows the order as it was on opening, even if the
// provider's order changes later. Each child that refresh() touches is created here or in the two
// build functions.
OrderCompleteSummarySheet::OrderCompleteSummarySheet(RukOrderModel order, std::function<void()> onClose,
                                                     QWidget* parent)
    : QWidget(parent)
    , order_(std::move(order))
    , onClose_(std::move(onClose)) {
    setObjectName(QStringLiteral("orderCompleteSummarySheet"));
    const AppColorScheme& c = AppTheme::current().colors;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 10, 24, 20);
    column->setSpacing(12);

    auto* handle = new QWidget;
    handle->setObjectName(QStringLiteral("completeSheetHandle"));
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("#completeSheetHandle { background: %1; border-radius: 2px; }")
                              .arg(c.outlineVariant.name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    PlainLabel* title =
        orderTextLabel(QStringLiteral("Order Summary"), 22, 700, c.onSurface, Typeface::barlowCondensed);
    title->setObjectName(QStringLiteral("completeSheetTitle"));
    titles->addWidget(title);
    PlainLabel* subtitle =
        orderTextLabel(QStringLiteral("Review before marking as shipped · ") + order_.referenceNumber, 14, 600, kSheetMuted,
              Typeface::barlowCondensed);
    subtitle->setObjectName(QStringLiteral("completeSheetSubtitle"));
    titles->addWidget(subtitle);
    column->addLayout(titles);
    column->addWidget(chips(order_));
    column->addWidget(buildTable());
    // Without a short line there is nothing to back-order: the section is left out and option_ and
    // its companions stay null, which refresh() tests through option_.
    if (hasAnyShort()) {
        column->addWidget(buildBackOrderSection());
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("completeSheetCancel"));
    cancel_->setCursor(Qt::PointingHandCursor);
    cancel_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    cancel_->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                       " border-radius: 8px; min-height: 42px; padding: 0 18px; }"
                       "QPushButton:disabled { color: %3; border-color: %3; }")
            .arg(c.onSurface.name(), c.outline.name(), c.outlineVariant.name()));
    connect(cancel_, &QPushButton::clicked, this, &OrderCompleteSummarySheet::closeSheet);
    ship_ = new QPushButton;
    ship_->setObjectName(QStringLiteral("completeSheetShip"));
    ship_->setCursor(Qt::PointingHandCursor);
    ship_->setMinimumHeight(42);
    ship_->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 8px; }"
                                        "QPushButton:disabled { background: %2; }")
                             .arg(c.primary.name(), withAlpha(c.onSurface, 0.12).name(QColor::HexArgb)));
    // The button carries its icon, spinner and label as child widgets in a layout of its own, so
    // that refresh() can swap icon for spinner. The children let mouse events through, otherwise a
    // press on the label or icon would not reach the button.
    auto* inside = new QHBoxLayout(ship_);
    inside->setContentsMargins(18, 0, 18, 0);
    inside->setSpacing(8);
    inside->addStretch(1);
    shipIcon_ = new QLabel;
    shipIcon_->setPixmap(orderGlyphPixmap(OrderGlyph::truck, 18, c.onPrimary, devicePixelRatioF()));
    shipIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(shipIcon_);
    shipSpinner_ = new Spinner(c.onPrimary, 16);
    shipSpinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shipSpinner_->hide();
    inside->addWidget(shipSpinner_);
    shipLabel_ = orderTextLabel(QStringLiteral("Mark as Shipped"), 14, 700, c.onPrimary);
    shipLabel_->setObjectName(QStringLiteral("completeSheetShipLabel"));
    // On the button's own colour: the app's button rules would otherwise dye the label like the button text.
    shipLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(c.onPrimary.name()));
    shipLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(shipLabel_);
    inside->addStretch(1);
    // The condition is tested again at the click, not only through the enabled state set by
    // refresh(). confirm() gets the sheet as a guarded pointer, since it may still be running when
    // the sheet is gone.
    connect(ship_, &QPushButton::clicked, this, [this] {
        if (canConfirm()) {
            spawn(confirm(this));
        }
    });
    // Stretch factors 1 and 2 give the shipping button about two thirds of the width.
    buttons->addWidget(cancel_, 1);
    buttons->addWidget(ship_, 2);
    column->addLayout(buttons);
    // These two come last: the saved choice has to be in the members before refresh() shows it,
    // and refresh() needs the widgets built above.
    takeSavedBackOrder();
    refresh();
}

double OrderCompleteSummarySheet::fulfilledQty(const RUKStoreProductModel& line) {
    return BuildQuantity::built(line);
}

double OrderCompleteSummarySheet::shortQty(const RUKStoreProductModel& line) {
    return BuildQuantity::shortOf(line);
}

// A whole number gets no decimals and any other value exactly two, rounded: 2.999 is not whole and
// so becomes "3.00", not "3".
QString OrderCompleteSummarySheet::fmt(double value) {
    return QString::number(value, 'f', std::floor(value) == value ? 0 : 2);
}

// The English locale is fixed, so month names do not follow the system language.
QString OrderCompleteSummarySheet::fmtDate(const std::optional<QDate>& date) {
    return date ? QLocale(QLocale::English).toString(*date, QStringLiteral("MMM d, yyyy"))
                : QStringLiteral("—");
}

QDate OrderCompleteSummarySheet::pickerInitialDate(const std::optional<QDate>& chosen,
                                                   const std::optional<DateTime>& shipDate,
                                                   const QDate& today) {
    // A ship date in the past is raised to today: with today Jun 20 and a ship date of Jun 1, the
    // picker opens on Jun 20. A date more than kPickerDays ahead is lowered to the last day
    // allowed, which is also the end of the range pickBackOrderDate() offers.
    const QDate wanted = chosen ? *chosen : shipDate ? shipDate->date() : today;
    return std::clamp(wanted, today, today.addDays(kPickerDays));
}

bool OrderCompleteSummarySheet::hasAnyShort() const {
    return std::any_of(order_.products.begin(), order_.products.end(),
                       [](const RUKStoreProductModel& line) { return shortQty(line) > 0; });
}

// Asks the provider on each call instead of keeping a flag, so a back-order saved through another
// sheet for the same order locks this one as well at its next refresh().
bool OrderCompleteSummarySheet::isBackOrderSaved() const {
    return ProviderContainer::instance().read(rukOrderViewProvider).savedBackOrderOf(order_.id).has_value();
}

// Overwrites the whole choice: switch, lines and date. A back-order saved without a ship date
// therefore also clears backOrderDate_. With nothing saved the members stay as they are.
void OrderCompleteSummarySheet::takeSavedBackOrder() {
    const std::optional<RukOrderView::BackOrder> saved =
        ProviderContainer::instance().read(rukOrderViewProvider).savedBackOrderOf(order_.id);
    if (!saved) {
        return;
    }
    shortOrderEnabled_ = true;
    selected_ = saved->orderUUIDs;
    backOrderDate_ = dayOf(saved->shipDate);
}

// Shipping without a back-order is always allowed unless a request is running. With the back-order
// switched on, at least one line must be chosen, and refresh() shows the warning while none is.
bool OrderCompleteSummarySheet::canConfirm() const {
    return !processing_ && !(shortOrderEnabled_ && selected_.isEmpty());
}

// Builds the headings and one row per product, and records each row in rows_ so that refresh() and
// eventFilter() can find its widgets again. Must run once only, since rows_ is appended to and not
// cleared.
QWidget* OrderCompleteSummarySheet::buildTable() {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heads = new QHBoxLayout;
    heads->setContentsMargins(12, 0, 12, 0);
    heads->setSpacing(8);
    // An empty heading above the check boxes. It is shown and hidden together with the leads of
    // the rows, so the Product column keeps its alignment either way.
    leadHeading_ = new QWidget;
    leadHeading_->setFixedWidth(kLeadWidth);
    heads->addWidget(leadHeading_);
    heads->addWidget(orderTextLabel(QStringLiteral("Product"), 12, 700, kSheetMuted), 1);
    for (const QString& name : {QStringLiteral("Built"), QStringLiteral("Short")}) {
        PlainLabel* head = orderTextLabel(name, 12, 700, kSheetMuted);
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        head->setFixedWidth(kFigureWidth);
        heads->addWidget(head);
    }
    column->addLayout(heads);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("completeSheetLines"));
    auto* lines = new QVBoxLayout(list);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    for (qsizetype i = 0; i < order_.products.size(); ++i) {
        const RUKStoreProductModel& line = order_.products[i];
        if (i > 0) {
            lines->addWidget(divider());
        }
        const double built = fulfilledQty(line);
        const double missing = shortQty(line);
        // Nothing built outranks short. Built 0 and short 5 gives the unbuilt colours, built 4 and
        // short 6 the partly built ones, built 5 and short 0 the green ones. A line with built 0
        // and short 0 still counts as unbuilt.
        const bool unbuilt = built == 0;
        const bool isShort = missing > 0;
        const QColor background = unbuilt ? kUnbuiltBackground : isShort ? kPartBackground : kBuiltBackground;
        const QColor shortColor = unbuilt ? kUnbuiltShort : isShort ? kPartShort : kBuiltGreen;
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("completeSheetRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        // The rule names the row, so the tint applies to the row alone; without a selector the
        // style would also pass down to the labels and the check box inside it.
        row->setStyleSheet(QStringLiteral("#completeSheetRow { background: %1; }").arg(background.name()));
        row->setProperty("background", background);
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(12, 8, 12, 8);
        cells->setSpacing(8);
        LineRow entry{line.orderUUID, isShort, new QWidget, nullptr, row};
        entry.lead->setFixedWidth(kLeadWidth);
        auto* leadLayout = new QHBoxLayout(entry.lead);
        leadLayout->setContentsMargins(0, 0, 0, 0);
        // Only a short line gets a check box and the event filter. For other lines check stays
        // null, which the other methods read as "cannot be chosen", while the empty lead keeps
        // their text in line with the rest.
        if (isShort) {
            entry.check = new QCheckBox;
            entry.check->setObjectName(QStringLiteral("completeSheetLineCheck"));
            leadLayout->addWidget(entry.check);
            // Copied for the lambda, which outlives this loop and its reference to the line.
            const QString uuid = line.orderUUID;
            connect(entry.check, &QCheckBox::toggled, this, [this, uuid](bool on) { setChosen(uuid, on); });
            row->installEventFilter(this);
        }
        cells->addWidget(entry.lead);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        PlainLabel* name = orderTextLabel(line.name, 14, 700, c.onSurface);
        name->setObjectName(QStringLiteral("completeSheetLineName"));
        name->setWordWrap(true);
        texts->addWidget(name);
        QStringList under;
        if (!line.productRUKUnitSymbol.isEmpty()) {
            under << line.productRUKUnitSymbol;
        }
        under << QStringLiteral("Ordered: ") + fmt(line.enteredQuantity);
        PlainLabel* detail = orderTextLabel(under.join(QStringLiteral(" · ")), 12, 400, kSheetMuted);
        detail->setObjectName(QStringLiteral("completeSheetLineDetail"));
        texts->addWidget(detail);
        cells->addLayout(texts, 1);
        const bool fullyBuilt = !isShort && built > 0;
        cells->addWidget(figureCell(fmt(built), fullyBuilt ? kBuiltGreen : c.onSurface,
                                    QStringLiteral("completeSheetBuilt")));
        // The short figure is a number for a short or unbuilt line and a dash otherwise. An
        // unbuilt line with nothing missing thus shows "0" and not the dash.
        cells->addWidget(figureCell(isShort || unbuilt ? fmt(missing) : QStringLiteral("—"), shortColor,
                                    QStringLiteral("completeSheetShort")));
        lines->addWidget(row);
        // Appended after the check box has been set, because the list stores a copy of the entry.
        rows_.append(entry);
    }
    auto* scroll = new CappedScrollArea(kListMaxHeight);
    scroll->setObjectName(QStringLiteral("completeSheetList"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the list take the viewport's width, so long product names wrap instead of running out
    // to the right, where no scroll bar would reach them.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->setStyleSheet(
        QStringLiteral("#completeSheetList { border: 1px solid #E6E6E6; border-radius: 10px; }"));
    column->addWidget(scroll);
    return box;
}

// Creates the widgets without their state: texts, visibility and enabled flags are filled in by
// the refresh() at the end of the constructor. The hint is therefore created empty.
QWidget* OrderCompleteSummarySheet::buildBackOrderSection() {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("completeSheetBackOrder"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    option_ = new TileCheckBox(QStringLiteral("Create a back-order for unfulfilled items"));
    option_->setObjectName(QStringLiteral("completeSheetBackOrderOption"));
    option_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    connect(option_, &QCheckBox::toggled, this, [this](bool on) { toggleShortOrder(on); });
    column->addWidget(option_);
    optionHint_ = orderTextLabel(QString(), 12, 400, kSheetMuted);
    optionHint_->setObjectName(QStringLiteral("completeSheetBackOrderHint"));
    optionHint_->setContentsMargins(26, 0, 0, 0);
    optionHint_->setWordWrap(true);
    column->addWidget(optionHint_);

    dateRow_ = new QWidget;
    auto* dateLayout = new QHBoxLayout(dateRow_);
    dateLayout->setContentsMargins(26, 4, 0, 0);
    dateLayout->setSpacing(6);
    date_ = new QPushButton;
    date_->setObjectName(QStringLiteral("completeSheetDate"));
    date_->setCursor(Qt::PointingHandCursor);
    date_->setIcon(orderGlyphIcon(OrderGlyph::calendar, 16, c.onSurfaceVariant));
    date_->setFont(AppFonts::font(Typeface::nunitoSans, 13, 600));
    connect(date_, &QPushButton::clicked, this, [this] { spawn(pickBackOrderDate()); });
    dateLayout->addWidget(date_);
    clearDate_ = new QToolButton;
    clearDate_->setObjectName(QStringLiteral("completeSheetClearDate"));
    clearDate_->setToolTip(QStringLiteral("Clear date (use original)"));
    clearDate_->setAutoRaise(true);
    clearDate_->setIcon(orderGlyphIcon(OrderGlyph::close, 16, c.onSurfaceVariant));
    clearDate_->setCursor(Qt::PointingHandCursor);
    // Going back to no date means the order is sent without a ship date of its own for the
    // back-order; the button text then says that the original date applies.
    connect(clearDate_, &QToolButton::clicked, this, [this] {
        backOrderDate_.reset();
        refresh();
    });
    dateLayout->addWidget(clearDate_);
    dateLayout->addStretch(1);
    column->addWidget(dateRow_);

    warning_ = new QWidget;
    warning_->setObjectName(QStringLiteral("completeSheetWarning"));
    auto* warningLayout = new QHBoxLayout(warning_);
    warningLayout->setContentsMargins(26, 0, 0, 0);
    warningLayout->setSpacing(6);
    auto* icon = new QLabel;
    icon->setPixmap(orderGlyphPixmap(OrderGlyph::warning, 16, c.error, devicePixelRatioF()));
    warningLayout->addWidget(icon);
    PlainLabel* text = orderTextLabel(QStringLiteral("Select at least one item above to include in the back-order."),
                             12, 600, c.error);
    text->setObjectName(QStringLiteral("completeSheetWarningText"));
    text->setWordWrap(true);
    warningLayout->addWidget(text, 1);
    column->addWidget(warning_);
    return box;
}

// Switching on preselects every short line, so the user removes what is not wanted: of three lines
// with two short, those two are chosen. Switching off forgets both lines and date, so switching on
// again starts from the full set. A missing value counts as off.
void OrderCompleteSummarySheet::toggleShortOrder(std::optional<bool> on) {
    // The check box has already changed its own tick by the time this runs; refresh() sets it back
    // to the kept state.
    if (isLocked()) {
        refresh();
        return;
    }
    shortOrderEnabled_ = on.value_or(false);
    selected_.clear();
    if (shortOrderEnabled_) {
        for (const LineRow& row : rows_) {
            if (row.isShort) {
                selected_ << row.orderUUID;
            }
        }
    } else {
        backOrderDate_.reset();
    }
    refresh();
}

// Reached from a line's check box and from a click on its row. While the back-order is off or
// locked the choice is kept and refresh() undoes the tick. The list holds an id at most once when
// added here, so repeated calls with the same value change nothing.
void OrderCompleteSummarySheet::setChosen(const QString& orderUUID, bool chosen) {
    if (!shortOrderEnabled_ || isLocked()) {
        refresh();
        return;
    }
    if (chosen && !selected_.contains(orderUUID)) {
        selected_ << orderUUID;
    } else if (!chosen) {
        selected_.removeAll(orderUUID);
    }
    refresh();
}

// A tap anywhere on a short line's row flips its choice.
bool OrderCompleteSummarySheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const LineRow& row : rows_) {
            // Clicks that the check box handles itself arrive through its toggled signal instead.
            // For the rest of the row the choice is flipped here and the event is consumed;
            // setChosen() still refuses the change when the back-order is off or locked.
            if (row.row == watched && row.check) {
                setChosen(row.orderUUID, !selected_.contains(row.orderUUID));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Safe to call at any time after construction, as it derives everything from the members and the
// provider and changes neither. Each method that alters the state ends with it, so a new piece of
// state needs its display added here.
void OrderCompleteSummarySheet::refresh() {
    const AppColorScheme& c = AppTheme::current().colors;
    const bool locked = isLocked();
    leadHeading_->setVisible(shortOrderEnabled_);
    for (const LineRow& row : rows_) {
        row.lead->setVisible(shortOrderEnabled_);
        if (row.check) {
            // Without the blocker setChecked() would emit toggled, which leads to setChosen() and
            // from there into a nested refresh() in the middle of this loop. The same holds for
            // option_ below, whose signal would run toggleShortOrder() and rebuild the selection.
            const QSignalBlocker quiet(row.check);
            row.check->setChecked(selected_.contains(row.orderUUID));
            row.check->setEnabled(shortOrderEnabled_ && !locked);
        }
        row.row->setCursor(row.check && shortOrderEnabled_ && !locked ? Qt::PointingHandCursor
                                                                      : Qt::ArrowCursor);
    }
    if (option_) {
        const QSignalBlocker quiet(option_);
        option_->setChecked(shortOrderEnabled_);
        option_->setEnabled(!locked);
        optionHint_->setText(
            shortOrderEnabled_
                ? QStringLiteral("Select items above to include, then optionally set a ship date.")
                : QStringLiteral("A new submitted order will be created for the short quantities."));
        dateRow_->setVisible(shortOrderEnabled_);
        date_->setEnabled(!locked);
        date_->setText(backOrderDate_ ? QStringLiteral("Ship Date: ") + fmtDate(backOrderDate_)
                                      : QStringLiteral("Set Back-order Ship Date  (defaults to original)"));
        date_->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                           " border-radius: 8px; padding: 6px 12px; text-align: left; }"
                           "QPushButton:disabled { color: %3; }")
                .arg(backOrderDate_ ? c.primary.name() : c.onSurfaceVariant.name(),
                     backOrderDate_ ? c.primary.name() : c.outlineVariant.name(), c.outline.name()));
        // A saved back-order keeps its date, so there the clear button is hidden and not merely
        // disabled.
        clearDate_->setVisible(backOrderDate_.has_value() && !isBackOrderSaved());
        clearDate_->setEnabled(!locked);
        warning_->setVisible(shortOrderEnabled_ && selected_.isEmpty());
    }
    // Depends on processing_ and not on the wider lock: with a back-order already saved, the
    // choice is fixed but the user can still leave or ship.
    cancel_->setEnabled(!processing_);
    ship_->setEnabled(canConfirm());
    shipLabel_->setText(processing_ ? QStringLiteral("Processing...") : QStringLiteral("Mark as Shipped"));
    // The button has no text of its own, only a child label, so the label's text is handed to
    // screen readers as its name.
    ship_->setAccessibleName(shipLabel_->text());
    shipIcon_->setVisible(!processing_);
    shipSpinner_->setVisible(processing_);
}

// Finishes the popup without a result. Outside a popup it does nothing.
void OrderCompleteSummarySheet::closeSheet() {
    if (ModalPopup* popup = ModalPopup::of(this)) {
        popup->finish(std::nullopt);
    }
}

QCoro::Task<> OrderCompleteSummarySheet::pickBackOrderDate() {
    // The sheet can be deleted while the picker is open, so after the wait only this guarded
    // pointer is used and not the members directly.
    QPointer<OrderCompleteSummarySheet> self(this);
    RootWindow* root = RootWindow::of(this);
    if (!root || isLocked()) {
        co_return;
    }
    const QDate today = DateTime::now().date();
    DatePickerOptions spec;
    spec.helpText = QStringLiteral("Back-order Ship Date");
    spec.firstDate = today;
    spec.lastDate = today.addDays(kPickerDays);
    spec.initialDate = pickerInitialDate(backOrderDate_, order_.shipDate, today);
    const std::optional<QDate> picked = co_await root->dialogs().showDatePicker(std::move(spec));
    // The lock is tested a second time because a shipment may have started, or a back-order been
    // saved, during the wait. Cancelling the picker leaves the earlier date in place.
    if (!self || !picked || self->isLocked()) {
        co_return;
    }
    self->backOrderDate_ = *picked;
    self->refresh();
}

// Works on copies of what it needs, so both requests complete even when the sheet goes meanwhile;
// only what is shown afterwards depends on the sheet still being there.
QCoro::Task<> OrderCompleteSummarySheet::confirm(QPointer<OrderCompleteSummarySheet> self) {
    QPointer<RootWindow> root = RootWindow::of(self);
    if (!root) {
        co_return;
    }
    // Set before the first wait, so that canConfirm() turns down a second click while the requests
    // run.
    self->processing_ = true;
    self->refresh();
    const RukOrderModel order = self->order_;
    RukOrderView& view = ProviderContainer::instance().read(rukOrderViewProvider);
    // A back-order saved by an earlier attempt, in this sheet or an earlier one, is not made again.
    const bool backOrder =
        self->shortOrderEnabled_ && !self->selected_.isEmpty() && !view.savedBackOrderOf(self->order_.id);
    const QStringList chosen = self->selected_;
    const std::optional<DateTime> shipDate =
        self->backOrderDate_ ? std::optional<DateTime>(DateTime::fromDate(*self->backOrderDate_))
                             : std::nullopt;
    const std::function<void()> onClose = self->onClose_;
    root->loading().show(QStringLiteral("Completing order..."));
    // Ends the waiting state: takes the overlay away if the window still exists and makes the
    // sheet usable again if it is still shown. The lambdas capture by reference, which works
    // because the locals live in the coroutine's frame for as long as it runs.
    const auto settle = [&] {
        if (root) {
            root->loading().dismiss();
        }
        if (onScreen(self)) {
            self->processing_ = false;
            self->refresh();
        }
    };
    const auto fail = [&](const QString& message) {
        settle();
        if (onScreen(self) && root) {
            root->snackBars().showSnackBar(SnackBarOptions::error(message));
        }
    };
    try {
        if (backOrder) {
            const std::optional<ApiResult> saved = co_await view.createShortOrder(order, chosen, shipDate);
            // A failed back-order stops the shipment, so no short quantity is dropped unnoticed.
            if (saved && saved->bresp.status != 1) {
                fail(saved->bresp.message.isEmpty() ? QStringLiteral("Failed to create the back-order.")
                                                    : saved->bresp.message);
                co_return;
            }
            // Taken over before the shipment starts: should that fail, the sheet shows the
            // back-order as saved and locked, and a second attempt goes straight to the shipment.
            if (saved && onScreen(self)) {
                self->takeSavedBackOrder();
                self->refresh();
            }
        }
        const ApiResult shipped = co_await view.markAsShipped(order.id);
        if (root) {
            root->loading().dismiss();
        }
        // The view may have moved on to another order during the wait; the id check keeps that
        // other order from being shown in the lists as a result of this shipment. It stands before
        // the on-screen test, so the lists are updated even after the sheet was dismissed.
        if (shipped.bresp.status == 1 && view.order().id == order.id) {
            showInFulfillmentLists(view.order());
        }
        if (!onScreen(self)) {
            co_return;
        }
        if (shipped.bresp.status != 1) {
            fail(shipped.bresp.message.isEmpty() ? QStringLiteral("Failed to mark as shipped.")
                                                 : shipped.bresp.message);
            co_return;
        }
        // On success processing_ stays true, so the shipping button cannot start another run while
        // the finished popup is being taken down. The callback is the copy made at the start and
        // may be empty.
        self->closeSheet();
        if (onClose) {
            onClose();
        }
        if (SnackBarService* snacks = snackbarKey()) {
            SnackBarOptions done = SnackBarOptions::success(QStringLiteral("Order marked as shipped."));
            done.durationMs = 4000;
            snacks->showSnackBar(done);
        }
    } catch (...) {
        // An exception from either request ends up here, so the overlay does not stay up and the
        // sheet does not remain locked by processing_.
        settle();
    }
}

// Paints the surface with rounded top corners and square bottom ones. What lies outside the path
// is left unpainted, so the transparent sheet behind shows through at the corners.
void OrderCompleteSummarySheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath path;
    path.moveTo(r.left(), r.bottom() + 1);
    path.lineTo(r.left(), r.top() + kRadius);
    // Qt counts angles anticlockwise from three o'clock, so starting at 180 and sweeping -90 runs
    // clockwise from the left edge to the top. The second arc continues from 90 at the top down to
    // the right edge. The boxes are full circles, hence twice the radius: 40 for a radius of 20.
    path.arcTo(QRectF(r.left(), r.top(), 2 * kRadius, 2 * kRadius), 180, -90);
    path.lineTo(r.right() + 1 - kRadius, r.top());
    path.arcTo(QRectF(r.right() + 1 - 2 * kRadius, r.top(), 2 * kRadius, 2 * kRadius), 90, -90);
    path.lineTo(r.right() + 1, r.bottom() + 1);
    path.closeSubpath();
    painter.fillPath(path, AppTheme::current().colors.surface);
}

} // namespace qv
