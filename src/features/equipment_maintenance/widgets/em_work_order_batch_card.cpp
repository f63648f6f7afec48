/*
 * Shows one planned schedule as a painted card with no child widgets. bindItem turns the item into
 * ready texts, and paintEvent lays them out from the fixed heights below and the current width.
 * heightFor answers from an item alone, without a card, so a list can size a row before binding
 * it. Both go through chipRects, which keeps the measured height and the painted chips in
 * agreement as long as the width is the same.
 */
#include "features/equipment_maintenance/widgets/em_work_order_batch_card.h"

#include "widgets/elements/text_fit.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qv {

namespace {

constexpr int kPadding = 12;
constexpr int kTitleHeight = 24;
constexpr int kAssetHeight = 20;
// 12 + 24 + 4 + 20 + 8 = 68: the padding, the title line, a gap, the asset line and a gap.
// paintEvent places the title and asset line by the same numbers, so change them together.
constexpr int kChipsTop = kPadding + kTitleHeight + 4 + kAssetHeight + 8;
constexpr int kChipHeight = 26;
constexpr int kChipGap = 6;
constexpr int kChipInset = 10;
constexpr int kBadgeInset = 8;

QFont titleFont() { return AppFonts::font(Typeface::barlowCondensed, 18, 700); }
QFont assetFont() { return AppFonts::font(Typeface::nunitoSans, 13); }
QFont chipFont() { return AppFonts::font(Typeface::nunitoSans, 12, 600); }
QFont badgeFont() { return AppFonts::font(Typeface::nunitoSans, 12, 700); }

// The chips' rectangles, flowed left to right over lines within the width.
QList<QRect> chipRects(const QStringList& chips, int width) {
    // At least 1, so a width smaller than the two paddings still gives chips a positive width.
    const int inner = std::max(width - 2 * kPadding, 1);
    QList<QRect> rects;
    int x = 0;
    int y = kChipsTop;
    for (const QString& chip : chips) {
        // Capped at the line's width, so an overlong chip takes a line of its own and stays inside
        // the card.
        const int w = std::min(fittedTextWidth(chipFont(), chip) + 2 * kChipInset, inner);
        // At width 224 a line holds 200. Chips 70 wide start at x 0 and 76; the third would end at
        // 152 + 70 = 222, so it moves to the next line, at y 68 + 32 = 100.
        if (x > 0 && x + w > inner) {
            x = 0;
            y += kChipHeight + kChipGap;
        }
        rects.append(QRect(kPadding + x, y, w, kChipHeight));
        x += w + kChipGap;
    }
    return rects;
}

QStringList chipsOf(const PmWeekPlan::Item& item) {
    QStringList chips;
    for (const DateTime& day : item.days) {
        chips.append(PmWeekPlan::dayChip(day));
    }
    return chips;
}

int badgeWidth(const QString& badge) {
    return fittedTextWidth(badgeFont(), badge) + 2 * kBadgeInset;
}

} // namespace

EmWorkOrderBatchCard::EmWorkOrderBatchCard(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("emWorkOrderBatchCard"));
}

void EmWorkOrderBatchCard::bindItem(const PmWeekPlan::Item& item) {
    title_ = PmWeekPlan::title(item.schedule);
    badge_ = PmWeekPlan::badge(int(item.days.size()));
    assets_ = PmWeekPlan::assetLine(item.schedule);
    chips_ = chipsOf(item);
    update();
}

int EmWorkOrderBatchCard::heightFor(const PmWeekPlan::Item& item, int width) {
    const QList<QRect> rects = chipRects(chipsOf(item), width);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A last chip at y 100
    // gives 125 + 1 + 12 = 138; an item without days gives 68 + 12 = 80.
    return (rects.isEmpty() ? kChipsTop : rects.last().bottom() + 1) + kPadding;
}

QString EmWorkOrderBatchCard::shownTitle() const {
    // The same room as the title's rectangle in paintEvent: for a card 300 wide with a badge of
    // 50, 300 - 24 - 50 - 8 = 218 here, and 238 - 8 - 12 = 218 there. If only one changes, the
    // title is cut too early or runs past its rectangle.
    const int room = width() - 2 * kPadding - badgeWidth(badge_) - 8;
    return textInWidth(titleFont(), title_, std::max(room, 0));
}

void EmWorkOrderBatchCard::paintEvent(QPaintEvent*) {
    const AppColorScheme& colors = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colors.outlineVariant, 1));
    p.setBrush(colors.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    const int bw = badgeWidth(badge_);
    const QRect badge(width() - kPadding - bw, kPadding + 2, bw, kTitleHeight - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(colors.secondaryContainer);
    p.drawRoundedRect(badge, badge.height() / 2.0, badge.height() / 2.0);
    p.setFont(badgeFont());
    p.setPen(colors.onSecondaryContainer);
    p.drawText(badge, Qt::AlignCenter, badge_);

    p.setFont(titleFont());
    p.setPen(colors.onSurface);
    p.drawText(QRect(kPadding, kPadding, badge.left() - 8 - kPadding, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               shownTitle());

    p.setFont(assetFont());
    p.setPen(colors.onSurfaceVariant);
    const QRect assets(kPadding, kPadding + kTitleHeight + 4, width() - 2 * kPadding, kAssetHeight);
    p.drawText(assets, Qt::AlignLeft | Qt::AlignVCenter,
               textInWidth(assetFont(), assets_, assets.width()));

    p.setFont(chipFont());
    // One rectangle per chip in the same order, so the index serves both lists.
    const QList<QRect> rects = chipRects(chips_, width());
    for (int i = 0; i < rects.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(colors.primaryContainer);
        p.drawRoundedRect(rects[i], 8, 8);
        p.setPen(colors.onPrimaryContainer);
        p.drawText(rects[i], Qt::AlignCenter, chips_[i]);
    }
}

} // namespace qv
