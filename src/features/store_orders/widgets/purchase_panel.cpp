/*
 * Holds the quantity and date rules of the product view and the panel that shows them. The
 * constructor picks a stepper, a plain quantity field or neither from the product type and its
 * scan options. User input leaves the panel only as signals; the owner works out the new quantity
 * and, for the stepper, passes it back through showSelection. Nothing here changes the quantity by
 * itself.
 */
#include "features/store_orders/widgets/purchase_panel.h"

#include "core/time/date_time.h"
#include "core/utils/ccommon.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/store_orders/widgets/product_view_glyphs.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

namespace {

const QColor kTeal(0x00, 0x79, 0x6B);
const QColor kPanelGrey(0x75, 0x75, 0x75);
const QColor kDark(0x21, 0x21, 0x21);
const QColor kGreen(0x2E, 0x7D, 0x32);

QLabel* iconLabel(const QPixmap& pixmap, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(pixmap);
    // The size is in logical pixels: a pixmap made for 20 at a ratio of 2 holds 40 × 40 device
    // pixels but must take up only 20 × 20 in the layout.
    icon->setFixedSize(pixmap.deviceIndependentSize().toSize());
    return icon;
}

PlainLabel* textLabel(const QString& text, int size, int weight, const QColor& color, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(AppFonts::font(Typeface::nunitoSans, size, weight));
    QPalette palette = label->palette();
    // WindowText is the palette role a label draws its text with.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E0E0E0; border: none;"));
    return line;
}

QToolButton* stepButton(OrderGlyph glyph, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(orderGlyphIcon(glyph, 20, kDark));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(44, 44);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: #F1F3F4; border: 1px solid #CFD8DC; border-radius: 8px; }"
                                         "QToolButton:hover { background: #E3E7EA; }"));
    return button;
}

QLineEdit* quantityEdit(const QString& name, const QString& pattern, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFont(AppFonts::font(Typeface::nunitoSans, 16, 700));
    edit->setMinimumHeight(44);
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // The validator limits what the user can type, not what setText puts in. The edit is its
    // parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #CFD8DC; border-radius: 8px;"
                                       " padding: 0 8px; } QLineEdit:focus { border-color: #00796B; }"));
    return edit;
}

// Units counted in whole numbers accept digits only. Others accept an optional point with up to
// four decimals, so "12.", ".5" and "0.1234" can be typed but "0.12345" cannot. The empty text
// passes both patterns, so the field can be cleared.
QString unitPattern(const QString& unitName) {
    return CCommon::isRUKUnitInteger(unitName) ? QStringLiteral("\\d*") : QStringLiteral("(\\d+)?\\.?\\d{0,4}");
}

} // namespace

// The sum is truncated before it is clamped. A step of +1 turns "" into 2, "2.7" into 3 and "abc"
// into 1; a step of -1 turns both "" and "0" into 0.
double steppedQuantity(const QString& text, int step) {
    double value = 1.0;
    if (!text.isEmpty()) {
        bool ok = false;
        value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            value = 0.0;
        }
    }
    return std::clamp(std::trunc(value + step), 0.0, kMaxQuantity);
}

// Unlike steppedQuantity this keeps the fraction and reads an empty text as 0: "2.75" stays 2.75,
// "1000000" becomes 999999, and a lone "." that the field lets through gives 0.
double typedQuantity(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::clamp(value, 0.0, kMaxQuantity) : 0.0;
}

// Type 1 takes the unit from the inventory record, which may be missing, and type 2 from the order
// line. The result serves both as the label text and as the key for whole or fractional input in
// quantitySection.
QString quantityUnitName(const RUKOrderItemDetailModel& detail, const RUKStoreProductModel& line) {
    if (detail.productTypeID == 1) {
        const auto& inventory = detail.inventoryProductInfo;
        return inventory && inventory->RUKUnitName ? inventory->RUKUnitName->toLower() : QString();
    }
    if (detail.productTypeID == 2) {
        return line.productRUKUnitName.toLower();
    }
    return {};
}

QString shipDateText(const QString& isoText) {
    const std::optional<DateTime> at = DateTime::parse(isoText.trimmed());
    if (!at || !at->isValid()) {
        return QStringLiteral("—");
    }
    // The C locale keeps the month names English on every system, and "dd" pads the day to two
    // digits.
    return QLocale::c().toString(at->date(), QStringLiteral("MMM dd, yyyy"));
}

// The two buttons are created without a parent; adding them to the panel's layout makes the panel
// their owner. The fields of a section that is not built stay null, so callers of stepperField,
// quantityField, plusButton, minusButton and stepperBox must expect null.
PurchasePanel::PurchasePanel(const RUKOrderItemDetailModel& detail, const RUKStoreProductModel& line, bool loaded,
                             QWidget* parent)
    : QFrame(parent)
    , add_(new QPushButton(QStringLiteral("Add to Cart")))
    , continue_(new QPushButton(QStringLiteral("Continue Shopping"))) {
    setObjectName(QStringLiteral("purchasePanel"));
    setStyleSheet(QStringLiteral("QFrame#purchasePanel { background: white; border: 1px solid #E0E0E0; border-radius: 12px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 36));
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // An absent option list and an empty one are treated alike.
    const bool hasOptions = detail.scanOptionList && !detail.scanOptionList->isEmpty();
    if (loaded) {
        column->addWidget(shipSummary(detail));
        column->addWidget(divider(this));
        if (detail.productTypeID == 1 && hasOptions) {
            // showSelection relies on this flag to know that the stepper's widgets exist, so it
            // must be set only together with the call to stepperSection.
            withStepper_ = true;
            column->addWidget(stepperSection());
        } else if (!hasOptions && (detail.productTypeID == 1 || detail.productTypeID == 2)) {
            column->addWidget(quantitySection(quantityUnitName(detail, line)));
        }
    }

    add_->setObjectName(QStringLiteral("addToCartButton"));
    add_->setIcon(orderGlyphIcon(OrderGlyph::cart, 20, kDark));
    add_->setIconSize(QSize(20, 20));
    add_->setMinimumHeight(48);
    add_->setCursor(Qt::PointingHandCursor);
    add_->setFont(AppFonts::font(Typeface::nunitoSans, 15, 800));
    add_->setStyleSheet(QStringLiteral("QPushButton { background: #FFD54F; color: #212121; border: none; border-radius: 10px; }"
                                       "QPushButton:hover { background: #FFCA28; }"));
    // The click is forwarded as the panel's own signal; adding to the cart is left to whoever is
    // connected.
    connect(add_, &QPushButton::clicked, this, &PurchasePanel::addToCartPressed);
    continue_->setObjectName(QStringLiteral("continueShoppingButton"));
    continue_->setMinimumHeight(44);
    continue_->setCursor(Qt::PointingHandCursor);
    continue_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    continue_->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #37474F; border: 1px solid #90A4AE;"
                                            " border-radius: 10px; } QPushButton:hover { background: #F5F7F8; }"));
    connect(continue_, &QPushButton::clicked, this, &PurchasePanel::continuePressed);
    column->addWidget(add_);
    column->addWidget(continue_);

    // The stretches on both sides centre the lock and its text. Like the buttons, this row is
    // added whether or not the data is loaded.
    auto* secure = new QWidget(this);
    auto* secureRow = new QHBoxLayout(secure);
    secureRow->setContentsMargins(0, 0, 0, 0);
    secureRow->setSpacing(6);
    secureRow->addStretch();
    secureRow->addWidget(iconLabel(productGlyphPixmap(ProductGlyph::lock, 14, kPanelGrey), secure));
    secureRow->addWidget(textLabel(QStringLiteral("Secure Transaction"), 12, 400, kPanelGrey, secure));
    secureRow->addStretch();
    column->addWidget(secure);
}

QWidget* PurchasePanel::shipSummary(const RUKOrderItemDetailModel& detail) {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("shipSummary"));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    // Adds one line of icon, caption and date. The labels are children of box from the start,
    // while the line layout gets its owner only from addLayout. The object name lets the date
    // label be found from outside.
    const auto row = [&](const QPixmap& icon, const QString& caption, const QString& date, const QString& name) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(iconLabel(icon, box));
        line->addWidget(textLabel(caption, 13, 400, kDark, box));
        PlainLabel* value = textLabel(shipDateText(date), 13, 800, kTeal, box);
        value->setObjectName(name);
        line->addWidget(value);
        line->addStretch();
        rows->addLayout(line);
    };
    row(orderGlyphPixmap(OrderGlyph::truck, 18, kTeal, 2.0), QStringLiteral("Nearest ship: "),
        detail.nearestAvailableShipDate, QStringLiteral("nearestShipValue"));
    row(productGlyphPixmap(ProductGlyph::calendar, 18, kPanelGrey), QStringLiteral("Next ship: "),
        detail.nextAvailableShipDate, QStringLiteral("nextShipValue"));
    return box;
}

// Creates the stepper's widgets and stores them in members for showSelection to fill. The option
// texts start empty and the whole section starts hidden, until a selection with an option id above
// 0 arrives.
QWidget* PurchasePanel::stepperSection() {
    stepper_ = new QWidget(this);
    stepper_->setObjectName(QStringLiteral("quantityStepper"));
    auto* column = new QVBoxLayout(stepper_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    optionBox_ = new QWidget(stepper_);
    optionBox_->setObjectName(QStringLiteral("selectedOptionBox"));
    // Asks Qt to paint this plain widget's background from its style sheet.
    optionBox_->setAttribute(Qt::WA_StyledBackground);
    optionBox_->setStyleSheet(QStringLiteral("QWidget#selectedOptionBox { background: #F3F4F6; border-radius: 8px; }"));
    auto* box = new QVBoxLayout(optionBox_);
    box->setContentsMargins(12, 10, 12, 10);
    box->setSpacing(4);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(iconLabel(productGlyphPixmap(ProductGlyph::checkCircle, 16, kGreen), optionBox_));
    optionName_ = textLabel(QString(), 14, 800, kDark, optionBox_);
    optionName_->setObjectName(QStringLiteral("selectedOptionName"));
    title->addWidget(optionName_, 1);
    box->addLayout(title);
    totalUnits_ = textLabel(QString(), 13, 600, kDark, optionBox_);
    totalUnits_->setObjectName(QStringLiteral("totalUnits"));
    totalAmount_ = textLabel(QString(), 13, 600, kDark, optionBox_);
    totalAmount_->setObjectName(QStringLiteral("totalAmount"));
    box->addWidget(totalUnits_);
    box->addWidget(totalAmount_);
    column->addWidget(optionBox_);

    column->addWidget(textLabel(QStringLiteral("Quantity"), 13, 700, kDark, stepper_));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    minus_ = stepButton(OrderGlyph::minus, QStringLiteral("quantityMinus"), stepper_);
    plus_ = stepButton(OrderGlyph::plus, QStringLiteral("quantityPlus"), stepper_);
    stepperField_ = quantityEdit(QStringLiteral("stepperQuantity"), QStringLiteral("\\d*"), stepper_);
    stepperField_->setAlignment(Qt::AlignCenter);
    row->addWidget(minus_);
    row->addWidget(stepperField_, 1);
    row->addWidget(plus_);
    column->addLayout(row);
    // The buttons only report the direction and leave the field as it is. The new text appears
    // when the owner calls showSelection.
    connect(minus_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
    connect(plus_, &QToolButton::clicked, this, [this] { emit stepped(1); });
    // textEdited fires for the user's edits only. With textChanged, the setText in showSelection
    // would come back as if it had been typed.
    connect(stepperField_, &QLineEdit::textEdited, this, &PurchasePanel::stepperTyped);
    stepper_->hide();
    return stepper_;
}

// Used for products without scan options. showSelection does not touch this field, so it keeps
// what the user typed.
QWidget* PurchasePanel::quantitySection(const QString& unitName) {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("quantityEntry"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    PlainLabel* label = textLabel(QStringLiteral("Enter quantity in ") + unitName, 13, 700, kDark, box);
    label->setObjectName(QStringLiteral("quantityEntryLabel"));
    column->addWidget(label);
    quantityField_ = quantityEdit(QStringLiteral("quantityEntryField"), unitPattern(unitName), box);
    quantityField_->setPlaceholderText(QStringLiteral("0.00"));
    // quantityEdit asks for a digits-only keyboard. Units that allow fractions need a decimal
    // point as well, so the hint is replaced here.
    if (!CCommon::isRUKUnitInteger(unitName)) {
        quantityField_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    column->addWidget(quantityField_);
    connect(quantityField_, &QLineEdit::textEdited, this, &PurchasePanel::quantityTyped);
    return box;
}

void PurchasePanel::showSelection(const RUKProductViewSession& selection, const QString& quantityText) {
    // Without the stepper the widgets used below are null.
    if (!withStepper_) {
        return;
    }
    stepper_->setVisible(selection.selectedScanOptionID > 0);
    // The stepper depends on the option id and this box on the option record, so an id that comes
    // without its record shows the stepper alone. The texts in the box then keep their last
    // values, out of sight.
    optionBox_->setVisible(selection.selectedScanOption.has_value());
    if (const auto& option = selection.selectedScanOption) {
        optionName_->setText(option->Name);
        // The count is rounded for display only, with halves going away from zero: 2.5 is shown as
        // 3.
        totalUnits_->setText(QStringLiteral("Total ") + option->OptionUnitName + QStringLiteral(": ") +
                             QString::number(qint64(std::llround(selection.enteredQuantity))));
        // The amount uses the quantity before rounding. A quantity of 3 with 12 pieces per option
        // and 0.5 per piece gives 3 * 12 * 0.5 = 18.
        totalAmount_->setText(QStringLiteral("Total ") + option->PrePackedUnitSymbol + QStringLiteral(": ") +
                              CCommon::formatNumber(selection.enteredQuantity * option->Quantity * option->PrePackedQty));
    }
    // setText moves the cursor to the end, which would disturb someone typing in the middle of the
    // number, so an unchanged text is not set again.
    if (stepperField_->text() != quantityText) {
        stepperField_->setText(quantityText);
    }
}

// Both texts are empty when the panel was built without the stepper, since the labels do not exist
// then.
QString PurchasePanel::totalUnitsText() const { return totalUnits_ ? totalUnits_->text() : QString(); }
QString PurchasePanel::totalAmountText() const { return totalAmount_ ? totalAmount_->text() : QString(); }

} // namespace qv
