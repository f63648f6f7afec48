/*
 * Shows one schedule as three stacked cards in a scrolling column. The constructor builds the
 * cards once from its own copy of the schedule, so a changed record needs a new body. Afterwards
 * only the layout moves: each resize and each change of the end room runs the same placement step,
 * which picks between a centred column of fixed width and one that fills the viewport. Rows and
 * cards without a value are left out while building, not hidden later.
 */
#include "features/equipment_maintenance/presentation/em_pm_schedule_detail_body.h"

#include "features/equipment_maintenance/utils/pm_schedule_format.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/em_titled_card.h"
#include "features/equipment_maintenance/widgets/pm_schedule_look.h"
#include "features/equipment_maintenance/widgets/pm_section_render.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace qv {

namespace {

// The header card: a frame with a bar in the priority colour along its left edge.
class HeaderFrame : public QWidget {
public:
    HeaderFrame(QColor accent, QWidget* parent)
        : QWidget(parent)
        , accent_(std::move(accent)) {
        setObjectName(QStringLiteral("pmHeaderCard"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppColorScheme& colors = AppTheme::current().colors;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        // The half pixel inset puts the 1 pixel border on pixel centres, so it is drawn crisp and
        // isn't cut at the widget's edge.
        outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.fillPath(outline, colors.surface);
        // The clip makes the square bar follow the rounded corners. It is undone before the border
        // is drawn, or the outer half of the border's stroke would be clipped away.
        p.save();
        p.setClipPath(outline);
        p.fillRect(QRectF(0, 0, 5, height()), accent_);
        p.restore();
        p.setPen(QPen(colors.outlineVariant, 1));
        p.drawPath(outline);
    }

private:
    QColor accent_;
};

PlainLabel* textLabel(const QString& text, const QFont& font, QWidget* parent, bool muted = false) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(font);
    // The colour is given as a function of the theme, not as a fixed value, so the label can take
    // its colour from whichever theme is current. The flag is captured by value because the
    // function may run after this one has returned.
    followThemeColor(label, QPalette::WindowText, [muted](const AppTheme& t) {
        return muted ? t.colors.onSurfaceVariant : t.colors.onSurface;
    });
    return label;
}

// Gives "0 blocks", "1 block", "2 blocks": only exactly one is singular.
QString blockCount(qsizetype n) {
    return QString::number(n) + QStringLiteral(" block") + (n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// The cards are built from schedule_, which is already set by then, and are children of column_,
// so column_ and cards_ must exist before the three card methods are called.
EmPMScheduleDetailBody::EmPMScheduleDetailBody(EmPMScheduleModel schedule, QWidget* parent)
    : QScrollArea(parent)
    , schedule_(std::move(schedule)) {
    setObjectName(QStringLiteral("pmScheduleDetailBody"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("pmDetailContent"));
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(16, 16, 16, 24);
    column_ = new QWidget(content);
    column_->setObjectName(QStringLiteral("pmDetailColumn"));
    cards_ = new QVBoxLayout(column_);
    cards_->setContentsMargins(0, 0, 0, 0);
    cards_->setSpacing(16);
    cards_->addWidget(headerCard());
    cards_->addWidget(infoCard());
    cards_->addWidget(sectionsCard());
    // The stretch takes up spare height when the cards are shorter than the viewport, so they stay
    // at the top at their own height.
    cards_->addStretch(1);
    outer->addWidget(column_);
    setWidget(content);
    // Without a filled background in the viewport and the content, whatever lies behind the scroll
    // area shows between the cards.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

void EmPMScheduleDetailBody::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeColumn();
}

// The room is kept in endRoom_, because placeColumn() sets the margins anew on each resize and
// would otherwise lose it.
void EmPMScheduleDetailBody::setEndRoom(int room) {
    endRoom_ = room;
    placeColumn();
}

// The column becomes the parent and so the owner of the widget. Inserting at index 0 means that a
// second call would put its widget above the first.
void EmPMScheduleDetailBody::setLead(QWidget* lead) {
    lead->setParent(column_);
    cards_->insertWidget(0, lead);
}

// Both branches set everything the other one changes, so the layout can cross the threshold in
// either direction. With 901 available the column is 880 wide and 21 are left to share between the
// sides; with 900 it fills the width less two margins of 16, which is 868.
void EmPMScheduleDetailBody::placeColumn() {
    const int available = viewport()->width();
    auto* outer = static_cast<QHBoxLayout*>(widget()->layout());
    if (available > kCenteredAbove) {
        outer->setContentsMargins(0, 16, 0, 24 + endRoom_);
        column_->setFixedWidth(kMaxColumn);
        outer->setAlignment(column_, Qt::AlignHCenter);
    } else {
        outer->setContentsMargins(16, 16, 16, 24 + endRoom_);
        // setFixedWidth() sets the minimum and the maximum together, so both have to be released
        // here; with only one released the column could not follow a narrower or a wider viewport.
        column_->setMinimumWidth(0);
        column_->setMaximumWidth(QWIDGETSIZE_MAX);
        outer->setAlignment(column_, {});
    }
}

QWidget* EmPMScheduleDetailBody::headerCard() {
    const QColor accent = pmPriorityColor(schedule_.priority, AppTheme::current().colors);
    auto* card = new HeaderFrame(accent, column_);
    auto* column = new QVBoxLayout(card);
    // The left margin is the bar's 5 plus the 16 used on the other sides, so the text keeps the
    // same distance from the bar as from the right edge.
    column->setContentsMargins(21, 16, 16, 16);
    column->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    PlainLabel* title =
        textLabel(pmTitleText(schedule_.title), AppFonts::font(Typeface::nunitoSans, 22, 800), card);
    title->setObjectName(QStringLiteral("pmDetailTitle"));
    title->setWordWrap(true);
    // The title takes the spare width and wraps, while the badge keeps its own width and stays
    // level with the first line.
    titleRow->addWidget(title, 1);
    auto* badge = new PmPriorityBadge(12, card);
    badge->setPriority(schedule_.priority);
    titleRow->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    auto* equipmentRow = new QHBoxLayout;
    equipmentRow->setSpacing(6);
    equipmentRow->addWidget(new EmGlyphIcon(
        EmGlyph::equipment, 16, [](const AppTheme& t) { return t.colors.onSurfaceVariant; }, card));
    PlainLabel* equipment = textLabel(pmNameOrDash(schedule_.equipmentName),
                                      AppFonts::font(Typeface::nunitoSans, 14), card, true);
    equipment->setObjectName(QStringLiteral("pmDetailEquipment"));
    equipmentRow->addWidget(equipment, 1);
    column->addLayout(equipmentRow);
    // A summary of blanks only counts as none, so it leaves no empty line in the card.
    if (!schedule_.summary.trimmed().isEmpty()) {
        PlainLabel* summary = textLabel(schedule_.summary, AppFonts::font(Typeface::nunitoSans, 14), card);
        summary->setObjectName(QStringLiteral("pmDetailSummary"));
        summary->setWordWrap(true);
        column->addWidget(summary);
    }
    return card;
}

QWidget* EmPMScheduleDetailBody::infoCard() {
    auto* card = new EmTitledCard(EmGlyph::info, QStringLiteral("Schedule Information"), {}, 10, column_);
    card->setObjectName(QStringLiteral("pmInfoCard"));
    // Adds one line to the card and records its label and value, so infoLabels_ and infoValues_
    // stay the same length and match the rows by index. The order of the calls below is the order
    // on screen.
    const auto row = [&](EmGlyph icon, const QString& label, const QString& value) {
        infoLabels_ << label;
        infoValues_ << value;
        auto* line = new QWidget(card);
        line->setObjectName(QStringLiteral("pmInfoRow"));
        auto* cells = new QHBoxLayout(line);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setSpacing(10);
        cells->addWidget(new EmGlyphIcon(
                             icon, 18, [](const AppTheme& t) { return t.colors.onSurfaceVariant; }, line),
                         0, Qt::AlignTop);
        PlainLabel* name = textLabel(label, AppFonts::font(Typeface::nunitoSans, 13), line, true);
        // One fixed width for the names makes the values of the separate rows start at the same x,
        // though each row has its own layout.
        name->setFixedWidth(130);
        cells->addWidget(name, 0, Qt::AlignTop);
        PlainLabel* shown = textLabel(value, AppFonts::font(Typeface::nunitoSans, 14, 600), line);
        shown->setObjectName(QStringLiteral("pmInfoValue"));
        shown->setWordWrap(true);
        cells->addWidget(shown, 1);
        card->body()->addWidget(line);
    };
    if (!schedule_.locationName.trimmed().isEmpty()) {
        row(EmGlyph::location, QStringLiteral("Location"), schedule_.locationName);
    }
    if (!schedule_.roomName.trimmed().isEmpty()) {
        row(EmGlyph::room, QStringLiteral("Room"), schedule_.roomName);
    }
    // Recurrence, start date and creation date are added without a condition, so the card has at
    // least these three rows.
    row(EmGlyph::repeat, QStringLiteral("Recurrence"), pmRecurrenceSummary(schedule_));
    row(EmGlyph::event, QStringLiteral("Start date"), pmLongDate(schedule_.startDate));
    if (schedule_.endDate) {
        row(EmGlyph::eventBusy, QStringLiteral("End date"), pmLongDate(*schedule_.endDate));
    }
    // Zero or a negative number of minutes means no duration is shown.
    if (schedule_.estimatedDurationMinutes > 0) {
        row(EmGlyph::timer, QStringLiteral("Estimated duration"),
            pmDurationLabel(schedule_.estimatedDurationMinutes));
    }
    if (!schedule_.createdBy.trimmed().isEmpty()) {
        row(EmGlyph::label, QStringLiteral("Created by"), schedule_.createdBy);
    }
    row(EmGlyph::eventNote, QStringLiteral("Created"), pmLongDate(schedule_.createdDate));
    return card;
}

QWidget* EmPMScheduleDetailBody::sectionsCard() {
    auto* card = new EmTitledCard(EmGlyph::agenda, QStringLiteral("Maintenance Procedure"),
                                  blockCount(schedule_.sections.size()), 12, column_);
    card->setObjectName(QStringLiteral("pmSectionsCard"));
    // Without sections the card still appears, with "0 blocks" in its head and a centred line in
    // place of the blocks.
    if (schedule_.sections.isEmpty()) {
        PlainLabel* none = textLabel(QStringLiteral("No procedure sections defined."),
                                     AppFonts::font(Typeface::nunitoSans, 14), card, true);
        none->setObjectName(QStringLiteral("pmNoSections"));
        none->setAlignment(Qt::AlignCenter);
        card->body()->addWidget(none);
        return card;
    }
    for (const EmPMSectionModel& section : schedule_.sections) {
        card->body()->addWidget(new PmSectionRender(section, card));
    }
    return card;
}

} // namespace qv
