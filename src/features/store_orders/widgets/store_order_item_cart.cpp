/*
 * Shows one cart line with picture, texts, quantity stepper and delete button, and reports edits
 * to its owner through two callbacks. The child widgets are built once and setProduct refills
 * them, so one widget can serve many lines in turn. Buttons, Enter and loss of focus share one
 * path: the field is read, clamped and passed to report, which calls back only if the number as
 * shown differs from the product's. A report leaves the stored product as it is; the owner answers
 * with a new setProduct. heightFor works from constants without a widget, so it has to follow the
 * layout made in build.
 */
#include "features/store_orders/widgets/store_order_item_cart.h"

#include "core/time/date_time.h"
#include "core/utils/ccommon.h"
#include "features/orders/widgets/order_colors.h"
#include "features/orders/widgets/order_glyphs.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/plain_label.h"
#include "widgets/images/network_picture.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int kThumbnailWidth = 50;
constexpr int kFieldWidth = 56;
// Measured to size the field; the limit itself is kMaxQuantity, applied in clampQuantity.
const QString kLargestQuantity = QStringLiteral("999999");
// A line edit keeps 2 on each side of its text, and 2 more for the cursor after it.
constexpr int kEditCursorRoom = 2 * 2 + 2;
constexpr int kDeleteSize = 50;
constexpr int kCartPadding = 8;
// From here on the heights are what heightFor allows for the texts and the stepper. They are not
// measured, so a larger font in build needs larger numbers here.
constexpr int kNameHeight = 20;
constexpr int kCartLineHeight = 18;
constexpr int kHintHeight = 16;
constexpr int kStepperHeight = 34;

// NaN is caught first because it compares false with both bounds, and std::clamp would hand it
// back unchanged.
double clampQuantity(double quantity) {
    return std::isnan(quantity)
               ? StoreOrderItemCart::kMinQuantity
               : std::clamp(quantity, StoreOrderItemCart::kMinQuantity, StoreOrderItemCart::kMaxQuantity);
}

QToolButton* stepButton(OrderGlyph glyph, const QString& name, const QString& tip, QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setIcon(orderGlyphIcon(glyph, 18, colors.primary));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(30, 30);
    button->setCursor(Qt::PointingHandCursor);
    // A click leaves the focus in the field, so it does not set off a commit of its own. With 12
    // typed over a 5, plus gives one report of 13 instead of a 12 and then a 13.
    button->setFocusPolicy(Qt::NoFocus);
    QColor hover = colors.primary;
    hover.setAlphaF(0.1);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 6px; background: transparent; }"
                       "QToolButton:hover { background: %1; }")
            .arg(hover.name(QColor::HexArgb)));
    return button;
}

// Elided when the line is narrow: a plain label asks for its whole text and the row, squeezed
// below that, lays the stepper over itself.
QLabel* hintLabel(const QString& name, QWidget* parent) {
    auto* label = new ElidedLabel(parent);
    label->setObjectName(name);
    label->setFont(AppFonts::font(Typeface::nunitoSans, 11));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(order_colors::blueGrey.name()));
    return label;
}

bool hasShipHintKind(qint64 kind) {
    return kind == 1 || kind == 3 || kind == 4;
}

} // namespace

// Leaves the widget without a product or callbacks; until setProduct is called, loss of focus
// commits nothing.
StoreOrderItemCart::StoreOrderItemCart(QWidget* parent)
    : QWidget(parent) {
    build();
}

StoreOrderItemCart::StoreOrderItemCart(const RUKStoreProductModel& product, OnRemove onRemove,
                                       OnQuantityChanged onQuantityChanged, QWidget* parent)
    : QWidget(parent)
    , onRemove_(std::move(onRemove))
    , onQuantityChanged_(std::move(onQuantityChanged)) {
    // Has to come before setProduct, which writes into the widgets made here.
    build();
    setProduct(product);
}

// Either callback may be empty, as both are tested before they are called.
void StoreOrderItemCart::setCallbacks(OnRemove onRemove, OnQuantityChanged onQuantityChanged) {
    onRemove_ = std::move(onRemove);
    onQuantityChanged_ = std::move(onQuantityChanged);
}

void StoreOrderItemCart::build() {
    setObjectName(QStringLiteral("storeOrderItemCart"));
    const AppColorScheme& colors = AppTheme::current().colors;

    // The box holds its fixed place in the row while draw swaps the picture inside it.
    thumbnailBox_ = new QWidget(this);
    thumbnailBox_->setObjectName(QStringLiteral("cartItemThumbnail"));
    thumbnailBox_->setFixedSize(kThumbnailWidth, kThumbnailWidth);
    auto* thumbnailLayout = new QVBoxLayout(thumbnailBox_);
    thumbnailLayout->setContentsMargins(0, 0, 0, 0);

    name_ = new ElidedLabel(this);
    name_->setObjectName(QStringLiteral("cartItemName"));
    name_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    packaging_ = new ElidedLabel(this);
    packaging_->setObjectName(QStringLiteral("cartItemPackaging"));
    packaging_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    nearest_ = hintLabel(QStringLiteral("cartItemNearestShip"), this);
    next_ = hintLabel(QStringLiteral("cartItemNextShip"), this);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    // Together with the stretch after the loop this centres the texts, however many of the hints
    // are hidden.
    texts->addStretch(1);
    // The casts give the list one element type, and its order is the order of the texts from top
    // to bottom.
    for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(packaging_),
                       static_cast<QWidget*>(nearest_), static_cast<QWidget*>(next_)}) {
        texts->addWidget(w);
    }
    texts->addStretch(1);

    minus_ = stepButton(OrderGlyph::minus, QStringLiteral("cartQtyMinus"), QStringLiteral("Less"), this);
    plus_ = stepButton(OrderGlyph::plus, QStringLiteral("cartQtyPlus"), QStringLiteral("More"), this);
    qtyField_ = new QLineEdit(this);
    qtyField_->setObjectName(QStringLiteral("cartQtyField"));
    qtyField_->setAlignment(Qt::AlignCenter);
    qtyField_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    // On focus the border grows by 1 and the padding shrinks by 1, so border and padding stay at 5
    // above and below and 3 at the sides, and the number does not jump.
    qtyField_->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 6px; padding: 4px 2px;"
                       " background: transparent; }"
                       "QLineEdit:focus { border: 2px solid %2; padding: 3px 1px; }")
            .arg(colors.outline.name(), colors.primary.name()));
    // Comes after the font and the style sheet, which both count in the width. The event filter
    // installed next repeats it when either changes.
    fitQuantityField();
    qtyField_->installEventFilter(this);
    caption_ = new PlainLabel(this);
    caption_->setObjectName(QStringLiteral("cartUnitCaption"));
    caption_->setFont(AppFonts::font(Typeface::nunitoSans, 11));
    caption_->setAlignment(Qt::AlignCenter);
    auto* stepperRow = new QHBoxLayout;
    stepperRow->setSpacing(2);
    stepperRow->addWidget(minus_);
    stepperRow->addWidget(qtyField_);
    stepperRow->addWidget(plus_);
    auto* stepper = new QVBoxLayout;
    stepper->setSpacing(0);
    stepper->addStretch(1);
    stepper->addLayout(stepperRow);
    stepper->addWidget(caption_);
    stepper->addStretch(1);

    delete_ = new QToolButton(this);
    delete_->setObjectName(QStringLiteral("cartItemDelete"));
    delete_->setToolTip(QStringLiteral("Remove"));
    delete_->setIcon(orderGlyphIcon(OrderGlyph::trash, 22, colors.error));
    delete_->setIconSize(QSize(22, 22));
    delete_->setFixedSize(kDeleteSize, kDeleteSize);
    delete_->setCursor(Qt::PointingHandCursor);
    // The radius of 25 is half of kDeleteSize, which makes the hover background a circle.
    delete_->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 25px; background: transparent; }"
                       "QToolButton:hover { background: %1; }")
            .arg(colors.errorContainer.name()));

    auto* row = new QHBoxLayout(this);
    // kCartPadding stands above and below the content, and heightFor counts it twice for that
    // reason.
    row->setContentsMargins(12, kCartPadding, 4, kCartPadding);
    row->setSpacing(10);
    row->addWidget(thumbnailBox_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addLayout(stepper);
    row->addWidget(delete_, 0, Qt::AlignVCenter);

    connect(minus_, &QToolButton::clicked, this, [this] { step(-1); });
    connect(plus_, &QToolButton::clicked, this, [this] { step(1); });
    // Enter completes the edit: it commits and leaves the field (which commits once more), so the
    // next redraw shows the quantity as the owner set it.
    connect(qtyField_, &QLineEdit::returnPressed, this, [this] {
        commit();
        qtyField_->clearFocus();
    });
    // textEdited is sent for the user's edits and not for setText, so the corrections this widget
    // writes into the field do not come back here.
    connect(qtyField_, &QLineEdit::textEdited, this, &StoreOrderItemCart::onTextEdited);
    connect(delete_, &QToolButton::clicked, this, [this] {
        if (onRemove_) {
            onRemove_(product_);
        }
    });
}

void StoreOrderItemCart::setProduct(const RUKStoreProductModel& product) {
    // Must be worked out before draw, which overwrites product_. While the user is typing in this
    // same line, a redraw leaves the text alone; another line's number replaces it even if the
    // field has the focus.
    const bool typing = hasProduct_ && product.orderUUID == product_.orderUUID && qtyField_->hasFocus();
    draw(product);
    // Also when the quantity stayed: a part of a split line may keep its quantity while the field
    // still shows the number just reported for it.
    const QString shown = formatQty(product.enteredQuantity, isIntegerUnit(product));
    if (!typing && qtyField_->text() != shown) {
        qtyField_->setText(shown);
    }
}

void StoreOrderItemCart::draw(const RUKStoreProductModel& product) {
    // The picture is made anew just when its address changes, so redrawing the same line does not
    // load it again. On the first call there is none yet, and deleting null does nothing.
    if (!thumbnail_ || thumbnail_->imageUrl() != product.prodImageThumbURL) {
        delete thumbnail_;
        thumbnail_ = new QvImageFromUrl(product.prodImageThumbURL, thumbnailBox_);
        thumbnailBox_->layout()->addWidget(thumbnail_);
    }
    product_ = product;
    hasProduct_ = true;
    name_->setText(product.name);
    packaging_->setText(packagingText(product));
    const bool hints = showsShipHints(product);
    nearest_->setText(QStringLiteral("Nearest ship: ") + formatShipDate(product.nearestAvailableShipDate));
    // Visibility depends on the raw date text, the same test heightFor uses to count hints.
    nearest_->setVisible(hints && !product.nearestAvailableShipDate.isEmpty());
    next_->setText(QStringLiteral("Next ship: ") + formatShipDate(product.nextAvailableShipDate));
    next_->setVisible(hints && !product.nextAvailableShipDate.isEmpty());
    const QString caption = unitCaption(product);
    caption_->setText(QStringLiteral("(") + caption + QStringLiteral(")"));
    // Tests the caption without its parentheses, since the label's own text is never empty.
    caption_->setVisible(!caption.isEmpty());
    const bool integer = isIntegerUnit(product);
    // A hint for on-screen keyboards; what may stay in the field is decided by allowedQtyText.
    qtyField_->setInputMethodHints(integer ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
}

bool StoreOrderItemCart::isIntegerUnit(const RUKStoreProductModel& product) {
    return CCommon::isRUKUnitInteger(product.productRUKUnitSymbol);
}

// Integer units drop the fraction, so 2.7 reads "2". Others show up to four decimals without
// trailing zeros: 3 reads "3" and 2.5 goes from "2.5000" to "2.5".
QString StoreOrderItemCart::formatQty(double quantity, bool integerUnit) {
    if (integerUnit) {
        return QString::number(static_cast<qint64>(std::trunc(quantity)));
    }
    if (quantity == std::floor(quantity)) {
        return QString::number(quantity, 'f', 0);
    }
    QString text = QString::number(quantity, 'f', 4);
    // The decimal point stops the loop, so zeros of the whole part are kept: "10.0000" ends as
    // "10.".
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    // Reached with a bare point when the fraction rounds away, as 3.00001 does: "3.0000", then
    // "3.", then "3".
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

// Integer units keep the digits wherever they stand, so "1a2" becomes "12". Other units keep the
// longest valid start: "12.34567" becomes "12.3456" and "1a2" becomes "1".
QString StoreOrderItemCart::allowedQtyText(const QString& typed, bool integerUnit) {
    if (integerUnit) {
        QString digits;
        for (const QChar c : typed) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                digits.append(c);
            }
        }
        return digits;
    }
    // Each piece is optional, so the match succeeds on any text and gives an empty one for "abc".
    // Half-typed input such as "12." is let through.
    static const QRegularExpression leading(QStringLiteral("^\\d*\\.?\\d{0,4}"));
    return leading.match(typed).captured(0);
}

// Without a scan option chosen this is the product's unit name; with one chosen but not loaded it
// is empty. A pack of several reads in the form "12 x 2lb bag per case", a single one "2lb per
// case".
QString StoreOrderItemCart::packagingText(const RUKStoreProductModel& product) {
    if (product.selectedScanOptionID < 1) {
        return product.productRUKUnitName;
    }
    if (!product.selectedScanOption) {
        return {};
    }
    const ProductScanOptionModel& option = *product.selectedScanOption;
    if (option.Quantity > 1) {
        return CCommon::formatNumber(option.Quantity, QStringLiteral("#,##0.####")) + QStringLiteral(" x ") +
               CCommon::formatNumber(option.PrePackedQty) + option.PrePackedUnitSymbol + QStringLiteral(" ") +
               option.PerQTYUnitSymbol + QStringLiteral(" per ") + option.OptionUnitName;
    }
    return CCommon::formatNumber(option.PrePackedQty) + option.PrePackedUnitSymbol + QStringLiteral(" per ") +
           option.OptionUnitName;
}

// The product's own unit is used when no scan option is chosen and the unit has an id; otherwise
// the option's unit, or nothing if there is no option. An empty result hides the caption and takes
// its height out of heightFor.
QString StoreOrderItemCart::unitCaption(const RUKStoreProductModel& product) {
    if (product.selectedScanOptionID == 0 && product.productRUKUnitId > 0) {
        return product.productRUKUnitName.toLower();
    }
    return product.selectedScanOption ? product.selectedScanOption->OptionUnitName.toLower() : QString();
}

// An empty date and one that cannot be parsed both give an empty text.
QString StoreOrderItemCart::formatShipDate(const QString& isoDate) {
    if (isoDate.isEmpty()) {
        return {};
    }
    const std::optional<DateTime> date = DateTime::parse(isoDate);
    return date ? QLocale::c().toString(date->date(), QStringLiteral("MMM d, yyyy")) : QString();
}

// draw and heightFor both ask this, so the room reserved matches the hints shown.
bool StoreOrderItemCart::showsShipHints(const RUKStoreProductModel& product) {
    return hasShipHintKind(product.isProcessedProduct);
}

// The tallest column decides. Two hints and a caption give texts of 20 + 18 + 32 = 70 against a
// stepper of 34 + 16 = 50 and the button's 50, so 16 + 70 = 86. Without hints the button's 50
// leads and the line takes 66.
int StoreOrderItemCart::heightFor(const RUKStoreProductModel& product) {
    int hints = 0;
    if (showsShipHints(product)) {
        hints =
            int(!product.nearestAvailableShipDate.isEmpty()) + int(!product.nextAvailableShipDate.isEmpty());
    }
    const int texts = kNameHeight + kCartLineHeight + hints * kHintHeight;
    const int stepper = kStepperHeight + (unitCaption(product).isEmpty() ? 0 : kHintHeight);
    return 2 * kCartPadding + std::max({kDeleteSize, texts, stepper});
}

// 56 wide, or wider where the largest quantity would not show whole: its text, the line edit's own
// margins and cursor, and what the style (the field's border and padding) puts around them.
void StoreOrderItemCart::fitQuantityField() {
    // Applies the style sheet first, so that the font and padding measured below are the final
    // ones.
    qtyField_->ensurePolished();
    const QMargins margins = qtyField_->textMargins();
    const int text = static_cast<int>(std::ceil(QFontMetricsF(qtyField_->font()).horizontalAdvance(kLargestQuantity)));
    const QSize contents(text + kEditCursorRoom + margins.left() + margins.right(),
                         qtyField_->fontMetrics().height());
    QStyleOptionFrame option;
    option.initFrom(qtyField_);
    option.lineWidth = qtyField_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, qtyField_);
    // Describes the frame as a line edit describes its own, so the style adds what it would add
    // when drawing the field.
    option.state |= QStyle::State_Sunken;
    const int width = qtyField_->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, qtyField_).width();
    // Without text margins a number 52 wide needs 58 before the style adds its share, and then 56
    // gives way to the larger width.
    qtyField_->setFixedWidth(std::max(kFieldWidth, width));
}

// The events are watched and passed on, so the field still handles them itself. Loss of focus is
// what commits a number typed without Enter.
bool StoreOrderItemCart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qtyField_ && event->type() == QEvent::FocusOut && hasProduct_) {
        commit();
    }
    if (watched == qtyField_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        fitQuantityField();
    }
    return QWidget::eventFilter(watched, event);
}

// Text that is no number, such as an empty field or a lone point, falls back to the product's
// quantity. Clearing the field and leaving it therefore restores the old number.
double StoreOrderItemCart::fieldValue() const {
    bool ok = false;
    const double typed = qtyField_->text().toDouble(&ok);
    return ok ? typed : product_.enteredQuantity;
}

// Counts from the field and not from the product, so quick clicks add up before the owner has
// answered, and 2.5 typed but not committed steps to 3.5.
void StoreOrderItemCart::step(double delta) {
    report(clampQuantity(fieldValue() + delta));
}

// Can run twice for one edit. A report carries the quantity itself and not a difference, so the
// second asks for the same value.
void StoreOrderItemCart::commit() {
    report(clampQuantity(fieldValue()));
}

void StoreOrderItemCart::report(double quantity) {
    const bool integer = isIntegerUnit(product_);
    const QString shown = formatQty(quantity, integer);
    // Written even when there is nothing to report, so "007" turns into "7" and a clamped number
    // shows its limit.
    qtyField_->setText(shown);
    // Compared as shown: a visit that leaves the number as it stood changes nothing, and on a part of a
    // split line it must not set the whole line to that part.
    if (shown == formatQty(product_.enteredQuantity, integer)) {
        return;
    }
    // The quantity is that of the part displayed here; for a split line StoreOrderAddCartList adds
    // the other part before it tells the session.
    if (onQuantityChanged_) {
        onQuantityChanged_(product_.orderUUID, quantity);
    }
}

void StoreOrderItemCart::onTextEdited(const QString& text) {
    const QString kept = allowedQtyText(text, isIntegerUnit(product_));
    // Untouched text is not written back, since setText would move the cursor to the end and clear
    // the undo history.
    if (kept != text) {
        // Puts the cursor back where it was, or at the end if the text became shorter: "12.34567"
        // with the cursor at 8 becomes "12.3456" with it at 7.
        const int cursor = std::min(qtyField_->cursorPosition(), static_cast<int>(kept.size()));
        qtyField_->setText(kept);
        qtyField_->setCursorPosition(cursor);
    }
}

} // namespace qv
