/*
 * Shows packaging options as chips that wrap over rows. A click on a chip only emits chosen; the
 * selection changes when setSelectedId is called, which passes it to the chips. Each chip then
 * animates look_ between 0 and 1, and paintEvent mixes its border, fill, glow and name colour from
 * that value. One method, arrange, both measures and places the chips, so the height reported for
 * a width is the height used.
 */
#include "features/store_orders/widgets/option_chooser.h"

#include "core/utils/ccommon.h"
#include "features/store_orders/widgets/product_view_glyphs.h"
#include "widgets/elements/text_fit.h"
#include "widgets/theme/app_fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qv {

namespace {

const QColor kOrange(0xFB, 0x8C, 0x00);
const QColor kDarkOrange(0xE6, 0x51, 0x00);
const QColor kAmber(0xFF, 0xF8, 0xE1);
const QColor kGreyBorder(0xBD, 0xBD, 0xBD);
const QColor kDarkText(0x21, 0x21, 0x21);
const QColor kGreyText(0x75, 0x75, 0x75);
constexpr int kChooserPadding = 12;
constexpr int kCheckSize = 18;
// The margin around a chip's box in which the glow rings are drawn. sizeHint adds it on both
// sides, and nameBox and paintEvent take it off again, so the three must stay in step.
constexpr int kGlow = 4;

// Blends each channel in a straight line, alpha included: t of 0 gives a, 1 gives b.
QColor mixed(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QFont nameFont() { return AppFonts::font(Typeface::nunitoSans, 14, 800); }
QFont subtitleFont() { return AppFonts::font(Typeface::nunitoSans, 12); }

} // namespace

QString optionChipSubtitle(const ProductScanOptionModel& option) {
    return CCommon::formatNumber(option.Quantity) + QStringLiteral(" × ") + CCommon::formatNumber(option.PrePackedQty) +
           option.PrePackedUnitSymbol + QStringLiteral(" / ") + option.PerQTYUnitSymbol;
}

// subtitle_ is built from the member option_, as the parameter has been moved from by then. This
// needs option_ to be declared before subtitle_ in the class.
OptionChip::OptionChip(ProductScanOptionModel option, QWidget* parent)
    : QAbstractButton(parent)
    , option_(std::move(option))
    , subtitle_(optionChipSubtitle(option_)) {
    setObjectName(QStringLiteral("optionChip"));
    setText(option_.Name);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(option_.Name);
    change_.setDuration(kChangeMs);
    connect(&change_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        look_ = value.toReal();
        update();
    });
}

// The same state again is ignored, so a repeated setSelectedId does not restart the animation. A
// change starts from the look reached so far: a chip deselected at 0.4 runs from 0.4 to 0 without
// a jump. isSelected() gives the new state at once, ahead of the look.
void OptionChip::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    change_.stop();
    change_.setStartValue(look_);
    change_.setEndValue(selected ? 1.0 : 0.0);
    change_.start();
}

// The faces as the painter draws them: what they leave open comes from the chip's own font (the
// application's style may give it letter spacing, say), so the chip is measured in them too.
QFont OptionChip::shownNameFont() const { return nameFont().resolve(font()); }
QFont OptionChip::shownSubtitleFont() const { return subtitleFont().resolve(font()); }

QRect OptionChip::nameBox() const {
    const QRectF box = QRectF(rect()).adjusted(kGlow, kGlow, -kGlow, -kGlow);
    int x = int(box.left()) + kChooserPadding;
    // The name moves aside at the halfway point, the same limit at which paintEvent draws the
    // check, so the check lands in the gap left here. The name starts at x 4 + 12 = 16, or at 16 +
    // 18 + 6 = 40 with the check.
    if (look_ > 0.5) {
        x += kCheckSize + 6;
    }
    const int right = int(box.right()) - kChooserPadding;
    return {x, int(box.top()) + kChooserPadding, right - x, QFontMetrics(shownNameFont()).height()};
}

QString OptionChip::shownName() const {
    return textInWidth(shownNameFont(), text(), nameBox().width());
}

// Room for the check is counted whether or not it shows, so selecting a chip never moves its
// neighbours. A name 100 wide over a subtitle of 120 gives max(124, 120) + 24 + 8 = 156, which
// lies within the limits of 110 and 260.
QSize OptionChip::sizeHint() const {
    const QFontMetrics names(shownNameFont());
    const QFontMetrics subtitles(shownSubtitleFont());
    const int name = fittedTextWidth(shownNameFont(), text()) + kCheckSize + 6;
    const int sub = fittedTextWidth(shownSubtitleFont(), subtitle_);
    const int width = std::clamp(std::max(name, sub) + 2 * kChooserPadding + 2 * kGlow, kMinWidth, kMaxWidth);
    const int height = names.height() + subtitles.height() + 2 * kChooserPadding + 2 * kGlow;
    return {width, height};
}

void OptionChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kGlow, kGlow, -kGlow, -kGlow);
    if (look_ > 0) {
        for (int ring = kGlow; ring >= 1; --ring) {
            QColor glow = kOrange;
            // The rings grow stronger towards the box: at full look the outermost has an alpha of
            // 0.07 and the innermost 0.28.
            glow.setAlphaF(float(0.07 * look_ * (kGlow - ring + 1)));
            p.setPen(QPen(glow, 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box.adjusted(-ring, -ring, ring, ring), 10 + ring, 10 + ring);
        }
    }
    const qreal border = 1.0 + look_;
    p.setPen(QPen(mixed(kGreyBorder, kOrange, look_), border));
    p.setBrush(mixed(Qt::white, kAmber, look_));
    // A pen is centred on its path, so moving in by half its width keeps the border inside the box
    // while it grows from 1 to 2.
    p.drawRoundedRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2), 10, 10);

    const QRect name = nameBox();
    if (look_ > 0.5) {
        p.drawPixmap(name.left() - kCheckSize - 6, name.top() + (name.height() - kCheckSize) / 2,
                     productGlyphPixmap(ProductGlyph::checkCircle, kCheckSize, kOrange));
    }
    p.setFont(shownNameFont());
    p.setPen(mixed(kDarkText, kDarkOrange, look_));
    p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, shownName());
    const int y = name.top();
    const int nameHeight = name.height();
    // QRect::right() is left + width - 1, hence the added 1. The subtitle starts at the box's
    // padding, not at the name, so the check does not shift it.
    const int right = name.right() + 1;
    p.setFont(shownSubtitleFont());
    p.setPen(kGreyText);
    const int left = int(box.left()) + kChooserPadding;
    p.drawText(QRect(left, y + nameHeight, right - left, QFontMetrics(shownSubtitleFont()).height()),
               Qt::AlignLeft | Qt::AlignVCenter, textInWidth(shownSubtitleFont(), subtitle_, right - left));
}

OptionChooser::OptionChooser(const QList<ProductScanOptionModel>& options, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("optionChooser"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const ProductScanOptionModel& option : options) {
        auto* chip = new OptionChip(option, this);
        connect(chip, &QAbstractButton::clicked, this, [this, chip] { emit chosen(chip->option()); });
        chips_ << chip;
    }
}

// An id that no chip has clears the selection; chips that share an id are all selected.
void OptionChooser::setSelectedId(qint64 optionId) {
    for (OptionChip* chip : chips_) {
        chip->setSelected(chip->option().ID == optionId);
    }
}

// A chip goes to a new row when it would pass the width, but never from the start of a row, so no
// row stays empty. For a width of 300 and chips 120, 120 and 110 wide, all 60 high, the first two
// stand at x 0 and 130; the third would end at 370 and goes to y 70, giving a height of 130. Chips
// shrink to a narrow width, though not below kMinWidth. No chips give 0.
int OptionChooser::arrange(int width, bool move) const {
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (OptionChip* chip : chips_) {
        QSize size = chip->sizeHint();
        size.setWidth(std::min(size.width(), std::max(width, OptionChip::kMinWidth)));
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += lineHeight + kGap;
            lineHeight = 0;
        }
        if (move) {
            chip->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + kGap;
        lineHeight = std::max(lineHeight, size.height());
    }
    return y + lineHeight;
}

int OptionChooser::heightForWidth(int width) const { return arrange(width, false); }

QSize OptionChooser::sizeHint() const {
    // At least 300, so a chooser not yet given a useful width does not ask for the height of one
    // chip per row.
    const int width = std::max(this->width(), 300);
    return {width, arrange(width, false)};
}

QSize OptionChooser::minimumSizeHint() const { return {OptionChip::kMinWidth, heightForWidth(std::max(width(), 1))}; }

void OptionChooser::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

} // namespace qv
