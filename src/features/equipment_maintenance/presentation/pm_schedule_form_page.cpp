/*
 * Builds the shared page around the schedule form and turns its contents into a record. The
 * constructor puts the context picker and the form's cards into one scrolling column and joins
 * their checks, then hangs the save strip and bottom bar below it. The first show starts the
 * picker's loading. Presses on the back arrow and the save button go to the virtual goBack() and
 * save() of the derived page, which calls recordOver() to collect what was entered.
 */
#include "features/equipment_maintenance/presentation/pm_schedule_form_page.h"

#include "core/async/spawn.h"
#include "features/equipment_maintenance/presentation/pm_schedule_form.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/em_titled_card.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/plain_label.h"
#include "widgets/layout/foot_bar.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kStripHeight = 64;
// The width limit of the card column. With the 16 px margins at both sides the cards stop growing
// once the scrolled content is wider than 912 px.
constexpr int kMaxColumn = 880;

// The bottom strip on the primary container colour.
class SaveStrip : public QWidget {
public:
    explicit SaveStrip(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("pmSaveStrip"));
        markFootBar(this);
        setFixedHeight(kStripHeight);
        // A plain child widget paints its Window palette colour only with auto fill on; without it
        // the colour set below would not show.
        setAutoFillBackground(true);
        followThemeColor(this, QPalette::Window, [](const AppTheme& t) { return t.colors.primaryContainer; });
    }
};

} // namespace

// The children belong to the page through their parents, so the member pointers only give access
// to them. The order of the addWidget calls on `column` is the order on screen, top to bottom.
PmScheduleFormPage::PmScheduleFormPage(const QString& objectName, const Texts& texts, EmContextPicker::Mode mode,
                                       const EmAssetValues& context, const EmPMScheduleModel& seed, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setAutoFillBackground(true);
    followThemeColor(this, QPalette::Window, [](const AppTheme& t) { return t.colors.surfaceContainerHighest; });
    back_ = emBarButton(QStringLiteral("pmFormBack"), EmGlyph::arrowBack, QStringLiteral("Back"));
    // Virtual and still pure here: it may be called from the click, when the derived page exists,
    // but not from this constructor. The same holds for save().
    connect(back_, &QToolButton::clicked, this, [this] { goBack(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(texts.title, texts.subtitle, {back_, {}, nullptr}, this));

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pmFormScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so the cards reflow with the window; the horizontal
    // bar can then stay off.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll_);
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(16, 16, 16, 24);
    auto* cardsBox = new QWidget(content);
    cardsBox->setMaximumWidth(kMaxColumn);
    auto* cards = new QVBoxLayout(cardsBox);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(16);
    auto* contextCard = new EmTitledCard(EmGlyph::info, QStringLiteral("Schedule Context"), texts.contextNote, 14,
                                         cardsBox);
    contextCard->setObjectName(QStringLiteral("pmContextCard"));
    picker_ = new EmContextPicker(mode, context, contextCard);
    contextCard->body()->addWidget(picker_);
    cards->addWidget(contextCard);
    // Appends its cards to the same layout, so the context card has to be added before this line
    // to stay on top.
    cards_ = new PmScheduleFormCards(seed, cardsBox, cards);
    // Needs both the picker and the form that cards_ owns, so it comes after both are created.
    emCheckContextWithForm(cards_->form(), picker_);
    cards->addStretch(1);
    outer->addWidget(cardsBox);
    scroll_->setWidget(content);
    // QScrollArea::setWidget turns auto fill on for its widget, so this has to follow it; set
    // earlier, it would be undone and the page's background colour covered.
    content->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);

    auto* strip = new SaveStrip(this);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(16, 0, 16, 0);
    stripRow->setSpacing(12);
    auto* note = new PlainLabel(texts.strip, strip);
    note->setObjectName(QStringLiteral("pmStripText"));
    note->setFont(AppFonts::font(Typeface::nunitoSans, 14, 600));
    followThemeColor(note, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onPrimaryContainer; });
    stripRow->addWidget(note, 1);
    save_ = new QPushButton(texts.saveButton, strip);
    save_->setObjectName(QStringLiteral("pmSaveButton"));
    save_->setCursor(Qt::PointingHandCursor);
    save_->setMinimumHeight(40);
    // The icon is a pixmap drawn in one colour and the style sheet holds colour names as text, so
    // neither follows the palette; both are made again from the current theme.
    followTheme(save_, [this] {
        const AppColorScheme& c = AppTheme::current().colors;
        save_->setIcon(QIcon(emGlyphPixmap(EmGlyph::save, 18, c.onPrimary, save_->devicePixelRatioF())));
        save_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                            " padding: 0 16px; font-weight: 700; }")
                                 .arg(c.primary.name(), c.onPrimary.name()));
    });
    // The click does not ask isSaving(). An override of save() has to call beginSave() and stop on
    // false, then finish with endSave() or endSaveFailed().
    connect(save_, &QPushButton::clicked, this, [this] { spawn(save()); });
    stripRow->addWidget(save_);
    column->addWidget(strip);
    navbar_ = new EMBottomNavbar({}, this);
    column->addWidget(navbar_);
}

void PmScheduleFormPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times, for instance after being hidden. The exchange sets the
    // flag and returns its old value, so only the first show goes on and the picker is started
    // once.
    if (std::exchange(shownOnce_, true)) {
        return;
    }
    autoHideLoadingModal(this);
    // The first fetches after the first frame, so the page is on screen before they start.
    QTimer::singleShot(0, picker_, &EmContextPicker::start);
}

// Layers three sources: `base`, over it the form's fields, and last the picker's context, which
// therefore wins for its six values. Ids and names are set together, so a record does not pair a
// new room id with the old room's name.
EmPMScheduleModel PmScheduleFormPage::recordOver(const EmPMScheduleModel& base) const {
    const EmAssetValues& context = picker_->context();
    EmPMScheduleModel::Changes changes;
    changes.equipmentId = context.equipmentId;
    changes.equipmentName = context.equipmentName;
    changes.locationID = context.locationId;
    changes.locationName = context.locationName;
    changes.roomID = context.roomId;
    changes.roomName = context.roomName;
    return cards_->record(base).copyWith(changes);
}

} // namespace qv
