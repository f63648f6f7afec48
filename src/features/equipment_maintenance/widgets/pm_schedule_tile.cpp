/*
 * Paints a schedule row straight from a stored copy of the schedule, without child widgets. bind
 * replaces the copy and asks for a repaint; paintEvent then works out all positions again.
 * heightFor computes the height without a tile, so a list can size rows in advance. It shares
 * chipsOf, chipRects and textWidth with paintEvent, and the two must stay in step or the chips
 * would no longer fit the row.
 */
#include "features/equipment_maintenance/widgets/pm_schedule_tile.h"

#include "features/equipment_maintenance/utils/pm_schedule_format.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/pm_schedule_look.h"
#include "widgets/elements/text_fit.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

namespace {

constexpr int kTilePad = 7;
constexpr int kBar = 4;
constexpr int kChevron = 20;
constexpr int kTitleLine = 19;
constexpr int kLine = 17;
constexpr int kChipHeight = 20;
constexpr int kChipGap = 4;
constexpr int kIcon = 14;

QFont titleFont() {
    return AppFonts::font(Typeface::nunitoSans, 15, 700);
}
QFont textFont() {
    return AppFonts::font(Typeface::nunitoSans, 13);
}
QFont chipFont() {
    return AppFonts::font(Typeface::nunitoSans, 12, 600);
}
QFont badgeFont() {
    return AppFonts::font(Typeface::nunitoSans, 11, 700);
}

struct Chip {
    EmGlyph icon;
    QString text;
};

// Measuring, painting and chipTexts all take the chips from here, so they agree on whether the
// duration chip is present.
QList<Chip> chipsOf(const EmPMScheduleModel& schedule) {
    QList<Chip> chips{{EmGlyph::repeat, pmRecurrenceSummary(schedule)}, {EmGlyph::event, pmShortDate(schedule.startDate)}};
    if (schedule.estimatedDurationMinutes > 0) {
        chips << Chip{EmGlyph::clock, pmDurationLabel(schedule.estimatedDurationMinutes)};
    }
    return chips;
}

int chipWidth(const Chip& chip) {
    // Padding 8, icon, gap 4, text, padding 8: a text 50 wide gives 84. The text inset in
    // paintEvent repeats these numbers.
    return 8 + kIcon + 4 + fittedTextWidth(chipFont(), chip.text) + 8;
}

// The chips' rectangles, wrapped within the width, from the top-left corner given.
QList<QRect> chipRects(const QList<Chip>& chips, int left, int top, int width) {
    QList<QRect> rects;
    int x = left;
    int y = top;
    for (const Chip& chip : chips) {
        // A chip wider than the whole line is cut down to it.
        const int w = std::min(chipWidth(chip), width);
        // The first chip of a line does not wrap, which avoids an empty line above a wide one.
        // With left 0, width 200 and chips of 84, 90 and 60, the second starts at 88 and ends at
        // 178; the third would end at 242, so it moves to x 0, y 24.
        if (x > left && x + w > left + width) {
            x = left;
            y += kChipHeight + kChipGap;
        }
        rects << QRect(x, y, w, kChipHeight);
        x += w + kChipGap;
    }
    return rects;
}

int textWidth(int width) {
    // What remains beside the bar, both pads, the chevron and a gap of 8: a tile 300 wide leaves
    // 254. The floor of 40 keeps the width positive in very narrow tiles.
    return std::max(40, width - kBar - 2 * kTilePad - kChevron - 8);
}

} // namespace

PmScheduleTile::PmScheduleTile(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pmScheduleTile"));
    setCursor(Qt::PointingHandCursor);
}

void PmScheduleTile::bind(const EmPMScheduleModel& schedule, bool selected) {
    // Only the content changes here. The caller has to size the tile through heightFor, since
    // another schedule may need more chip lines.
    schedule_ = schedule;
    selected_ = selected;
    update();
}

int PmScheduleTile::heightFor(const EmPMScheduleModel& schedule, int width) {
    // Wrapping depends only on the width, so measuring from 0, 0 gives the same lines as painting
    // at the real position.
    const QList<QRect> chips = chipRects(chipsOf(schedule), 0, 0, textWidth(width));
    // QRect::bottom() is top + height - 1, hence the 1. One chip line makes the tile 76 high, and
    // a further line adds 24.
    const int chipsHeight = chips.isEmpty() ? 0 : chips.last().bottom() + 1;
    return kTilePad + kTitleLine + 2 + kLine + 4 + chipsHeight + kTilePad;
}

QString PmScheduleTile::titleText() const {
    return pmTitleText(schedule_.title);
}

QString PmScheduleTile::equipmentText() const {
    return pmNameOrDash(schedule_.equipmentName);
}

QString PmScheduleTile::badgeText() const {
    return pmPriorityText(schedule_.priority);
}

QStringList PmScheduleTile::chipTexts() const {
    QStringList texts;
    for (const Chip& chip : chipsOf(schedule_)) {
        texts << chip.text;
    }
    return texts;
}

void PmScheduleTile::paintEvent(QPaintEvent*) {
    const AppColorScheme& colors = AppTheme::current().colors;
    const QColor accent = pmPriorityColor(schedule_.priority, colors);
    const qreal dpr = devicePixelRatioF();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath outline;
    outline.addRoundedRect(frame, 10, 10);
    QColor fill = colors.surface;
    if (selected_) {
        fill = colors.primary;
        fill.setAlphaF(0.08);
        // The selection tint is only 8 % opaque, so the surface colour goes beneath it; otherwise
        // whatever lies behind the tile would show through.
        p.fillPath(outline, colors.surface);
    }
    p.fillPath(outline, fill);
    p.save();
    // The clip gives the bar the rounded corners of the frame. The restore ends it before the
    // outline is drawn, which would otherwise lose the outer half of its stroke.
    p.setClipPath(outline);
    p.fillRect(QRectF(frame.left(), frame.top(), kBar, frame.height()), accent);
    p.restore();
    p.setPen(selected_ ? QPen(colors.primary, 1.5) : QPen(colors.outlineVariant, 0.5));
    p.drawPath(outline);

    const int left = kBar + kTilePad;
    const int width = textWidth(this->width());
    // Title and the priority chip at its right.
    const QSizeF badge = PmPriorityBadge::sizeFor(badgeText(), badgeFont());
    // The title gives way to the badge and a gap of 8: from 254 with a badge 60 wide, 186 remain.
    const int titleWidth = std::max(20, width - int(badge.width()) - 8);
    p.setFont(titleFont());
    p.setPen(colors.onSurface);
    const QRect titleRect(left, kTilePad, titleWidth, kTitleLine);
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
               textInWidth(titleFont(), titleText(), titleWidth));
    // The badge is centred on the title line; one taller than 19 sticks out equally above and
    // below. Its paint restores the painter, so the settings made here survive it.
    PmPriorityBadge::paint(p, QRectF(QPointF(left + width - badge.width(), kTilePad + (kTitleLine - badge.height()) / 2),
                                     badge),
                           badgeText(), accent, badgeFont());
    // The equipment.
    const int equipmentTop = kTilePad + kTitleLine + 2;
    p.drawPixmap(left, equipmentTop + (kLine - kIcon) / 2,
                 emGlyphPixmap(EmGlyph::equipment, kIcon, colors.onSurfaceVariant, dpr));
    p.setFont(textFont());
    p.setPen(colors.onSurfaceVariant);
    const int equipmentWidth = width - kIcon - 6;
    p.drawText(QRect(left + kIcon + 6, equipmentTop, equipmentWidth, kLine), Qt::AlignLeft | Qt::AlignVCenter,
               textInWidth(textFont(), equipmentText(), equipmentWidth));
    // The chips.
    const QList<Chip> chips = chipsOf(schedule_);
    // The same width as in heightFor is needed here, or the chips could wrap differently from what
    // was measured.
    const QList<QRect> rects = chipRects(chips, left, equipmentTop + kLine + 4, width);
    p.setFont(chipFont());
    QColor chipFill = colors.onSurface;
    chipFill.setAlphaF(0.05);
    for (qsizetype i = 0; i < chips.size(); ++i) {
        const QRect r = rects[i];
        p.setPen(Qt::NoPen);
        p.setBrush(chipFill);
        p.drawRoundedRect(r, 6, 6);
        p.drawPixmap(r.left() + 8, r.top() + (kChipHeight - kIcon) / 2,
                     emGlyphPixmap(chips[i].icon, kIcon, colors.onSurfaceVariant, dpr));
        p.setPen(colors.onSurfaceVariant);
        // Takes off the padding and icon that chipWidth added, so an uncut chip has exactly its
        // text's width left, and a cut one has less.
        const QRect textRect = r.adjusted(8 + kIcon + 4, 0, -8, 0);
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                   textInWidth(chipFont(), chips[i].text, textRect.width()));
    }
    p.drawPixmap(this->width() - kTilePad - kChevron, (height() - kChevron) / 2,
                 emGlyphPixmap(EmGlyph::chevronRight, kChevron, colors.onSurfaceVariant, dpr));
}

} // namespace qv
