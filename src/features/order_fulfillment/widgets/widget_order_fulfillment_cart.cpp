/*
 * Shows one ordered product line with its built rows, quantity warnings and, when permitted, a
 * button that opens the Build List dialog. The constructor reads the current order once and
 * derives the built quantity, the error state and the button's availability, which both layouts
 * then use. A ResponsiveBuilder calls either the card or the table-row builder, and these assemble
 * the same blocks inside a coloured frame. Pressing the button starts a coroutine that waits for
 * the user data, loads copies of the rows into the shared provider and then shows the dialog, in
 * that order.
 */
#include "features/order_fulfillment/widgets/widget_order_fulfillment_cart.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/order_fulfillment/providers/widget_p_cart_build_list.h"
#include "features/order_fulfillment/widgets/widget_order_cart_build.h"
#include "features/order_fulfillment/widgets/widget_order_cart_build_parts.h"
#include "features/orders/model/build_quantity.h"
#include "features/orders/providers/ruk_order_view.h"
#include "features/orders/widgets/order_glyphs.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/plain_label.h"
#include "widgets/images/network_picture.h"
#include "widgets/layout/responsive_builder.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/css_color.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

constexpr qint64 kProcessing = 4;
// Serves as the fixed width of the table row's quantity column and as the upper limit for the
// minimum width of the quantity labels in both layouts.
constexpr int kQuantityColumnWidth = 90;

QLabel* textLabel(const QString& text, const QString& name, const QFont& font, QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    return label;
}

QWidget* thumbnail(const QString& url, int size, QWidget* parent) {
    auto* picture = new QvImageFromUrl(url, parent);
    picture->setObjectName(QStringLiteral("fulfillmentCartThumbnail"));
    picture->setFixedSize(size, size);
    return picture;
}

// Copies of the rows for the dialog. Rows are told apart by uuid while they are edited, so a row
// without one, or with one an earlier row has, gets a new one.
BuildRowList dialogRows(const QList<RUKBuildProductOrder>& rows) {
    // Working on copies keeps new uuids and later edits in the dialog away from the line's own
    // rows.
    BuildRowList copies = WidgetPCartBuildList::copiesOf(rows);
    QSet<QString> seen;
    for (const BuildRow& row : copies) {
        // For the uuids "a", "" and "a", the first row keeps its own and the other two get new
        // ones. The test runs in row order, so the earliest holder of a duplicated uuid is the one
        // that keeps it.
        if (row->uuid.isEmpty() || seen.contains(row->uuid)) {
            row->uuid = WidgetPCartBuildList::newRow()->uuid;
        }
        // Inserted after any replacement, so a newly given uuid also counts as taken for the rows
        // that follow.
        seen.insert(row->uuid);
    }
    return copies;
}

} // namespace

WidgetOrderFulfillmentCart::WidgetOrderFulfillmentCart(RUKStoreProductModel productLine, QWidget* parent)
    : QWidget(parent)
    , line_(std::move(productLine)) {
    setObjectName(QStringLiteral("fulfillmentCartLine"));
    // As high as its content: a list of lines never stretches one.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    const RukOrderModel& order = ProviderContainer::instance().read(rukOrderViewProvider).order();
    // These three values must be set before the ResponsiveBuilder is created, since the widgets it
    // asks for read them. buildError_ in turn depends on built_, and is true for too much as well
    // as too little.
    built_ = buildCount(order, line_);
    buildError_ = BuildQuantity::difference(built_, line_.enteredQuantity) != 0.0;
    // Both conditions are needed: an order in the right status but assigned to someone else shows
    // its rows without the button.
    offered_ = isAssignedToMe(order) && order.orderStatus == kProcessing;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    const auto tableRowBuilder = [this](ResponsiveBuilder&, QSize) { return tableRow(); };
    const auto cardBuilder = [this](ResponsiveBuilder&, QSize) { return card(); };
    // The four slots hold builders by size: the card for the first two, the table row for the last
    // two. The builders capture this, and the ResponsiveBuilder that stores them is a child of
    // this widget.
    layouts_ = new ResponsiveBuilder({cardBuilder, cardBuilder, tableRowBuilder, tableRowBuilder}, this);
    column->addWidget(layouts_);
}

QString WidgetOrderFulfillmentCart::unitDescription(const RUKStoreProductModel& line) {
    // A line that names an option it does not carry is described by its product's unit.
    if (line.selectedScanOptionID < 1 || !line.selectedScanOption) {
        return line.productRUKUnitName;
    }
    const ProductScanOptionModel& option = *line.selectedScanOption;
    const QString pack = CCommon::formatNumber(option.PrePackedQty) + option.PrePackedUnitSymbol;
    // A Quantity above 1 puts the count in front, roughly "4 x 10 lb bag per Case". At 1 or below,
    // both the count and PerQTYUnitSymbol are dropped, leaving roughly "10 lb per Case".
    if (option.Quantity > 1.0) {
        return CCommon::formatNumber(option.Quantity, QStringLiteral("#,##0.####")) + QStringLiteral(" x ") +
               pack + QLatin1Char(' ') + option.PerQTYUnitSymbol + QStringLiteral(" per ") +
               option.OptionUnitName;
    }
    return pack + QStringLiteral(" per ") + option.OptionUnitName;
}

// The quantity comes from the product in the given order that has the same orderUUID, not from the
// rows held by the line argument. The first match wins. Without a match the result is 0, which a
// positive ordered quantity then reports as nothing built.
double WidgetOrderFulfillmentCart::buildCount(const RukOrderModel& order, const RUKStoreProductModel& line) {
    for (const RUKStoreProductModel& product : order.products) {
        if (product.orderUUID == line.orderUUID) {
            return BuildQuantity::built(product);
        }
    }
    return 0.0;
}

// The difference is positive when more is built than ordered. Built 3 of 5 gives the "lower"
// warning and 6 of 5 the "exceeds" one. Built 0 of 5 gives just the "zero" warning, because the
// second test excludes a built quantity of 0.
QStringList WidgetOrderFulfillmentCart::buildWarnings(double built, double ordered) {
    const double difference = BuildQuantity::difference(built, ordered);
    QStringList warnings;
    if (built == 0.0 && ordered > 0.0) {
        warnings << QStringLiteral("Build quantity is zero.");
    }
    if (built != 0.0 && difference < 0.0) {
        warnings << QStringLiteral("Build quantity is lower than ordered quantity.");
    }
    if (difference > 0.0) {
        warnings << QStringLiteral("Build quantity exceeds ordered quantity.");
    }
    return warnings;
}

QString WidgetOrderFulfillmentCart::productionCodeText(const ProductProductionCodeModel& code) {
    if (code.productCode.isEmpty()) {
        return QStringLiteral("—");
    }
    // join keeps empty parts, so the positions stay recognisable: "P7", "03", "" and "12" become
    // "P7-03--12". Only a missing productCode replaces the whole text with a dash.
    return QStringList{code.productCode, code.month, code.day, code.batchNumber}.join(QLatin1Char('-'));
}

// The assignee is stored as text and must parse completely as a whole number: " 42 " matches user
// 42, while "42a" matches nobody. Without a current user, me is -1, and the test for a positive
// assignee keeps an unassigned order from matching it or a user ID of 0.
bool WidgetOrderFulfillmentCart::isAssignedToMe(const RukOrderModel& order) {
    bool ok = false;
    const qint64 assignee = order.assignedTo.trimmed().toLongLong(&ok);
    const qint64 me = CCommon::currentUser ? CCommon::currentUser->ID : -1;
    return ok && assignee > 0 && assignee == me;
}

// The frame has no parent and belongs to the caller through the unique_ptr. The layouts create
// their children with frame.get() as parent, so these are deleted along with it.
std::unique_ptr<QWidget> WidgetOrderFulfillmentCart::framed() {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto frame = std::make_unique<QWidget>();
    frame->setObjectName(QStringLiteral("fulfillmentCart"));
    frame->setAttribute(Qt::WA_StyledBackground);
    // A theme may leave the container colours unset; the stronger base colour then stands in for
    // them.
    const QColor fill =
        buildError_ ? (colors.errorContainer.isValid() ? colors.errorContainer : colors.error)
                    : (colors.secondaryContainer.isValid() ? colors.secondaryContainer : colors.secondary);
    const QColor border = buildError_ ? colors.error : colors.secondary;
    frame->setProperty("fillColor", fill);
    // The object name in the selector confines the border and background to the frame. A rule
    // without it would pass down to each label inside.
    frame->setStyleSheet(
        QStringLiteral("#fulfillmentCart { background: %1; border: 1px solid %2; border-radius: 10px; }")
            .arg(fill.name(QColor::HexArgb), cssArgb(border, 100)));
    return frame;
}

QWidget* WidgetOrderFulfillmentCart::nameBlock(int weight, QWidget* parent) const {
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(textLabel(line_.name, QStringLiteral("fulfillmentCartName"),
                                AppFonts::font(Typeface::nunitoSans, 15, weight), block));
    QLabel* description = textLabel(unitDescription(line_), QStringLiteral("fulfillmentCartUnitDescription"),
                                    AppFonts::font(Typeface::nunitoSans, 13), block);
    description->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppTheme::current().colors.onSurfaceVariant.name()));
    column->addWidget(description);
    return block;
}

// With nothing to warn about, this still returns a block, just an empty one, so callers can add it
// without a null check.
QWidget* WidgetOrderFulfillmentCart::warnings(QWidget* parent) const {
    const QColor error = AppTheme::current().colors.error;
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const QString& warning : buildWarnings(built_, line_.enteredQuantity)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        auto* icon = new QLabel(block);
        icon->setPixmap(orderGlyphPixmap(OrderGlyph::warning, 14, error, devicePixelRatioF()));
        line->addWidget(icon);
        QLabel* text = textLabel(warning, QStringLiteral("fulfillmentCartWarning"),
                                 AppFonts::font(Typeface::nunitoSans, 12), block);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(error.name()));
        // The stretch gives the text all the width beside the icon.
        line->addWidget(text, 1);
        column->addLayout(line);
    }
    return block;
}

// Captions and cells are built separately but under the same three flags in the same order. A
// column added to one and not the other would shift the values under the wrong headings.
QWidget* WidgetOrderFulfillmentCart::rowsTable(QWidget* parent) const {
    const bool multiUnit = WidgetPCartBuildList::isMultiUnitOption(line_);
    const bool weighed = WidgetPCartBuildList::hasWeightUnits(line_);
    // Only kind 1 has a column here, whereas editorColumns in the dialog also gives one to kinds
    // 2, 3 and 4.
    const bool coded = line_.isProcessedProduct == 1;
    QStringList captions{QStringLiteral("Unit")};
    if (multiUnit) {
        captions << QStringLiteral("No. of Units");
    }
    if (weighed) {
        captions << QStringLiteral("Weight (lbs)") << QStringLiteral("Weight (kgs)");
    }
    captions << QStringLiteral("Box #") << QStringLiteral("Pallet #");
    if (coded) {
        captions << QStringLiteral("Prod. Code");
    }

    auto* table = new QWidget(parent);
    table->setObjectName(QStringLiteral("fulfillmentCartRows"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (int c = 0; c < captions.size(); ++c) {
        QLabel* caption = build_parts::caption(captions.at(c), table);
        caption->setObjectName(QStringLiteral("fulfillmentCartRowsHeader"));
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, c);
        grid->setColumnStretch(c, 1);
    }
    // The headings occupy grid row 0 and the divider spans all columns in row 1, which is why the
    // data starts at row 2.
    grid->addWidget(build_parts::divider(table), 1, 0, 1, int(captions.size()));
    int r = 2;
    // A line without a build list is treated like one with an empty list, leaving the headings and
    // divider on their own.
    for (const RUKBuildProductOrder& row : line_.productOrderBuild.value_or(QList<RUKBuildProductOrder>{})) {
        QStringList cells{CCommon::formatNumber(row.perUnitQty)};
        if (multiUnit) {
            cells << CCommon::formatNumber(row.unitQuantity);
        }
        if (weighed) {
            cells << CCommon::formatNumber(row.weightInLbs) + QStringLiteral(" lbs")
                  << CCommon::formatNumber(row.weightInKgs) + QStringLiteral(" kgs");
        }
        cells << QString::number(row.boxNumber) << QString::number(row.palletNumber);
        if (coded) {
            cells << productionCodeText(row.buildItemProductionCode);
        }
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new PlainLabel(cells.at(c), table);
            cell->setObjectName(QStringLiteral("fulfillmentCartCell"));
            cell->setAlignment(Qt::AlignCenter);
            grid->addWidget(cell, r, c);
        }
        ++r;
    }
    return table;
}

QWidget* WidgetOrderFulfillmentCart::buildListButton(bool fullWidth, QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* button = new QPushButton(
        build_parts::glyphIcon(build_parts::Glyph::build, fullWidth ? 18 : 16, colors.onPrimary),
        QStringLiteral("Build List"), parent);
    button->setObjectName(QStringLiteral("fulfillmentCartBuildList"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(fullWidth ? 40 : 32);
    button->setFont(AppFonts::font(Typeface::nunitoSans, fullWidth ? 14 : 12, 600));
    // The card's button fills its row, while the one in the table row grows no wider than its
    // content.
    button->setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    if (!fullWidth) {
        button->setStyleSheet(
            QStringLiteral("QPushButton { min-height: 30px; padding: 0 12px; border-radius: 8px; }"));
    }
    QPointer<WidgetOrderFulfillmentCart> self(this);
    // A clicked slot cannot await a coroutine, so the task is handed to spawn. Naming this as the
    // context object also ends the connection when the widget is destroyed.
    connect(button, &QPushButton::clicked, this, [self] {
        if (self) {
            spawn(self->openBuildList());
        }
    });
    return button;
}

void WidgetOrderFulfillmentCart::addOrdered(QVBoxLayout* column, int size, Qt::Alignment alignment,
                                            QWidget* parent) const {
    QLabel* ordered =
        textLabel(CCommon::formatNumber(line_.enteredQuantity), QStringLiteral("fulfillmentCartOrdered"),
                  AppFonts::font(Typeface::nunitoSans, size, 700), parent);
    ordered->setAlignment(alignment);
    column->addWidget(ordered);
    // Kept readable beside a long product name; the table row gives the column a fixed width.
    QLabel* unit =
        textLabel(WidgetPCartBuildList::displayUnitName(line_), QStringLiteral("fulfillmentCartUnit"),
                  AppFonts::font(Typeface::nunitoSans, 12), parent);
    unit->setAlignment(alignment);
    column->addWidget(unit);
    for (QLabel* label : {ordered, unit}) {
        // A label that would like 40 gets a minimum of 40, and one that would like 130 gets 90.
        // The cap means a very long number cannot push the column beyond its width.
        label->setMinimumWidth(std::min(label->sizeHint().width(), kQuantityColumnWidth));
    }
}

std::unique_ptr<QWidget> WidgetOrderFulfillmentCart::tableRow() {
    std::unique_ptr<QWidget> frame = framed();
    auto* row = new QHBoxLayout(frame.get());
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    row->addWidget(thumbnail(line_.prodImageThumbURL, 72, frame.get()), 0, Qt::AlignTop);

    auto* about = new QVBoxLayout;
    about->setSpacing(4);
    about->addWidget(nameBlock(700, frame.get()));
    about->addWidget(warnings(frame.get()));
    // Takes up the spare height so that the name and warnings stay at the top when the rows beside
    // them are taller.
    about->addStretch();
    row->addLayout(about, 2);

    auto* built = new QVBoxLayout;
    built->setSpacing(6);
    built->addWidget(rowsTable(frame.get()));
    if (offered_) {
        built->addWidget(buildListButton(false, frame.get()), 0, Qt::AlignLeft);
    }
    built->addStretch();
    // The text and the rows share the leftover width 2 to 4. In a frame 800 wide, taking off
    // margins of 16, three gaps of 10, the picture's 72 and the quantity's 90 leaves 592, or about
    // 197 and 395, as far as minimum widths allow.
    row->addLayout(built, 4);

    auto* quantity = new QVBoxLayout;
    quantity->setSpacing(2);
    QLabel* caption = build_parts::caption(QStringLiteral("Order Qty"), frame.get());
    caption->setAlignment(Qt::AlignCenter);
    quantity->addWidget(caption);
    quantity->addWidget(build_parts::divider(frame.get()));
    addOrdered(quantity, 18, Qt::AlignCenter, frame.get());
    quantity->addStretch();
    // A layout cannot have a fixed width, so a widget carries it. The labels were created as
    // children of the frame, and setLayout moves them under this box.
    auto* quantityBox = new QWidget(frame.get());
    quantityBox->setLayout(quantity);
    quantityBox->setFixedWidth(kQuantityColumnWidth);
    row->addWidget(quantityBox);
    return frame;
}

std::unique_ptr<QWidget> WidgetOrderFulfillmentCart::card() {
    std::unique_ptr<QWidget> frame = framed();
    auto* column = new QVBoxLayout(frame.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(10, 10, 10, 10);
    top->setSpacing(10);
    top->addWidget(thumbnail(line_.prodImageThumbURL, 50, frame.get()));
    top->addWidget(nameBlock(600, frame.get()), 1);
    auto* quantity = new QVBoxLayout;
    quantity->setSpacing(0);
    addOrdered(quantity, 16, Qt::AlignRight, frame.get());
    top->addLayout(quantity);
    column->addLayout(top);

    // The same warnings as the table row, with the rows once there are any.
    const bool hasRows = !line_.productOrderBuild.value_or(QList<RUKBuildProductOrder>{}).isEmpty();
    // Rows can exist without warnings and warnings without rows, so either one opens the section.
    // With neither, for example 0 built of 0 ordered, the divider is left out as well.
    if (hasRows || !buildWarnings(built_, line_.enteredQuantity).isEmpty()) {
        column->addWidget(build_parts::divider(frame.get()));
        auto* built = new QVBoxLayout;
        built->setContentsMargins(10, 8, 10, 10);
        built->setSpacing(6);
        built->addWidget(warnings(frame.get()));
        if (hasRows) {
            built->addWidget(rowsTable(frame.get()));
        }
        column->addLayout(built);
    }
    if (offered_) {
        column->addWidget(build_parts::divider(frame.get()));
        auto* action = new QHBoxLayout;
        action->setContentsMargins(10, 8, 10, 10);
        action->addWidget(buildListButton(true, frame.get()));
        column->addLayout(action);
    }
    return frame;
}

QCoro::Task<> WidgetOrderFulfillmentCart::openBuildList() {
    if (opening_) {
        co_return; // a second press while the user is read opens no second dialog
    }
    opening_ = true;
    // Taken before the wait, because the widget can be destroyed while the coroutine is suspended,
    // and this would then dangle.
    QPointer<WidgetOrderFulfillmentCart> self(this);
    // Discards the provider's state from an earlier dialog before the rows of this line are
    // loaded.
    ProviderContainer::instance().invalidate(widgetPCartBuildListProvider);
    co_await CCommon::getUserInfo();
    // After the wait, members are reached through self, and only once this check has passed.
    if (!self) {
        co_return;
    }
    // Nothing below suspends, so the guard can be lifted here without a second press getting in
    // before the dialog is shown.
    self->opening_ = false;
    QList<RUKBuildProductOrder> rows = self->line_.productOrderBuild.value_or(QList<RUKBuildProductOrder>{});
    if (rows.isEmpty()) {
        // The default row lives in the dialog only; the line keeps no rows until a save.
        if (std::optional<RUKBuildProductOrder> first = WidgetPCartBuildList::defaultBuildRow(self->line_)) {
            rows << *first;
        }
    }
    // The rows must be in the provider before the dialog is shown, since the dialog takes its row
    // list from there. show receives the line by value, so the dialog works on its own copy.
    ProviderContainer::instance().read(widgetPCartBuildListProvider).loadList(dialogRows(rows));
    WidgetOrderCartBuild::show(self, self->line_);
}

} // namespace qv
