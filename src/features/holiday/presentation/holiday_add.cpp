/*
 * Builds the page that adds one holiday: a scrolling card with name, date and notes above a footer
 * with the save button. The chosen date lives in selected_, which the date button merely displays,
 * while name and notes are read from their inputs when the payload is built. Saving checks the
 * name, takes the busy state, shows the window's loading overlay and awaits the holiday list
 * provider; success returns to the back page, failure shows the message and stays. The dialog and
 * the request are awaited, so the page may be gone when they finish.
 */
#include "features/holiday/presentation/holiday_add.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/time/date_time.h"
#include "core/utils/ccommon.h"
#include "features/holiday/presentation/holiday_dates.h"
#include "features/holiday/presentation/holiday_icons.h"
#include "features/holiday/presentation/holiday_pages.h"
#include "features/holiday/providers/holiday_list.h"
#include "features/home/menu/menu_icon.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/empty_placeholder_page.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/form_footer.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The earliest and latest day handed to the date picker.
const QDate kFirstDate(2020, 1, 1);
const QDate kLastDate(2100, 1, 1);
constexpr int kIconSize = 20;

// The pixmap is drawn for the parent's pixel ratio to stay sharp on scaled screens, while the
// label keeps a fixed size of 20 logical pixels. The parent owns the label.
QLabel* iconLabel(HolidayGlyph glyph, const QColor& color, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(holidayPixmap(glyph, kIconSize, color, parent->devicePixelRatioF()));
    icon->setFixedSize(kIconSize, kIconSize);
    return icon;
}

// A field's label with its icon; `top` keeps the label at the first line of a taller field.
QWidget* labelled(HolidayGlyph glyph, const QString& text, QWidget* field, QWidget* parent, bool top = false) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(iconLabel(glyph, colors.primary, box), 0, top ? Qt::AlignTop : Qt::AlignVCenter);
    auto* label = new PlainLabel(text, box);
    label->setFont(AppFonts::font(Typeface::nunitoSans, 14, 600));
    head->addWidget(label, 1);
    column->addLayout(head);
    column->addWidget(field);
    return box;
}

} // namespace

// selected_ starts as today and has to be set before buildCard(), which writes it on the date
// button. back_ is made without a parent because the app bar that receives it is built further
// down.
HolidayAdd::HolidayAdd(PageDescriptor backPage, QWidget* parent)
    : QWidget(parent)
    , backPage_(std::move(backPage))
    , selected_(DateTime::now().date())
    , back_(new QToolButton) {
    setObjectName(QStringLiteral("holidayAdd"));
    back_->setObjectName(QStringLiteral("holidayAddBackButton"));
    back_->setIcon(QIcon(glyphPixmap(MenuGlyph::arrowBack, 24, Qt::white, devicePixelRatioF())));
    back_->setIconSize(QSize(24, 24));
    back_->setAutoRaise(true);
    back_->setToolTip(QStringLiteral("Back"));
    connect(back_, &QToolButton::clicked, this, &HolidayAdd::leave);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Holiday Calendar"), QStringLiteral("Add Holiday"),
                                        {back_, {}, nullptr}, this));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport; otherwise it would stay at its own size.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(16, 16, 16, 16);
    contentColumn->addWidget(buildCard());
    // Takes up the spare height, so the card stays at the top instead of stretching.
    contentColumn->addStretch(1);
    // The scroll area takes ownership of the content, which was created without a parent.
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    column->addWidget(buildBottomBar());
}

PageDescriptor HolidayAdd::descriptor(const QString& returnTo) {
    QVariantMap arguments;
    // With no return page the key is left out altogether, rather than stored as an empty text.
    if (!returnTo.isEmpty()) {
        arguments.insert(PageKinds::kReturnTo, returnTo);
    }
    return PageDescriptor(PageKinds::HolidayAdd, arguments);
}

QWidget* HolidayAdd::buildCard() {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("holidayDetailsCard"));
    // The rules select by object name, so the border and background do not spread to the inputs
    // inside the card. Renaming either object means changing its selector too.
    card->setStyleSheet(QStringLiteral("#holidayDetailsCard { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                       "#holidayDetailsHeader { background: %3; border-top-left-radius: 12px;"
                                       " border-top-right-radius: 12px; }")
                            .arg(colors.surface.name(), colors.outlineVariant.name(), colors.primaryContainer.name()));
    auto* column = new QVBoxLayout(card);
    // No side margins here, so that the header band reaches the card's edges; the fields' layout
    // brings its own 16 pixels.
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);

    auto* header = new QWidget(card);
    header->setObjectName(QStringLiteral("holidayDetailsHeader"));
    // A plain QWidget does not paint a style sheet background without this attribute, and the band
    // would have no colour.
    header->setAttribute(Qt::WA_StyledBackground);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 12);
    headerRow->setSpacing(8);
    headerRow->addWidget(iconLabel(HolidayGlyph::beach, colors.onPrimaryContainer, header));
    auto* heading = new PlainLabel(QStringLiteral("Holiday Details"), header);
    heading->setObjectName(QStringLiteral("holidayDetailsTitle"));
    heading->setFont(AppFonts::font(Typeface::barlowCondensed, 18, 700));
    QPalette onBand = heading->palette();
    onBand.setColor(QPalette::WindowText, colors.onPrimaryContainer);
    heading->setPalette(onBand);
    headerRow->addWidget(heading, 1);
    column->addWidget(header);

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(16, 16, 16, 0);
    fields->setSpacing(14);

    auto* nameBox = new QWidget(card);
    auto* nameColumn = new QVBoxLayout(nameBox);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(4);
    name_ = new QLineEdit(nameBox);
    name_->setObjectName(QStringLiteral("holidayNameField"));
    name_->setPlaceholderText(QStringLiteral("e.g. Christmas Day"));
    name_->setMinimumHeight(40);
    nameError_ = new PlainLabel(nameBox);
    nameError_->setObjectName(QStringLiteral("holidayNameError"));
    QPalette red = nameError_->palette();
    red.setColor(QPalette::WindowText, colors.error);
    nameError_->setPalette(red);
    // Starts hidden because nameError() reads a hidden label as no error.
    nameError_->hide();
    nameColumn->addWidget(name_);
    nameColumn->addWidget(nameError_);
    // From the first edit on the name is checked at every change.
    connect(name_, &QLineEdit::textEdited, this, &HolidayAdd::validateName);
    // The box is passed rather than the input, which keeps the error text directly below the name
    // under the same label.
    fields->addWidget(labelled(HolidayGlyph::label, QStringLiteral("Holiday Name *"), nameBox, card));

    date_ = new QPushButton(card);
    date_->setObjectName(QStringLiteral("holidayDateField"));
    date_->setMinimumHeight(40);
    date_->setCursor(Qt::PointingHandCursor);
    date_->setIcon(QIcon(holidayPixmap(HolidayGlyph::editCalendar, kIconSize, colors.primary, devicePixelRatioF())));
    date_->setLayoutDirection(Qt::RightToLeft); // the edit-calendar icon after the text
    date_->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 0 12px; border: 1px solid %1;"
                                        " border-radius: 8px; background: transparent; color: %2; }")
                             .arg(colors.outline.name(), colors.onSurface.name()));
    date_->setText(holiday_dates::fieldText(selected_));
    // A click handler cannot await, so spawn runs the coroutine; the save button does the same.
    connect(date_, &QPushButton::clicked, this, [this] { spawn(pickDate()); });
    fields->addWidget(labelled(HolidayGlyph::calendar, QStringLiteral("Holiday Date *"), date_, card));

    notes_ = new QPlainTextEdit(card);
    notes_->setObjectName(QStringLiteral("holidayNotesField"));
    // Tab moves on to the next control instead of putting a tab character into the notes.
    notes_->setTabChangesFocus(true);
    const int lineHeight = notes_->fontMetrics().lineSpacing();
    // Room for three lines, the document margin above and below, and 6 pixels extra. With a line
    // spacing of 17 and a margin of 4 that is 51 + 8 + 6 = 65.
    notes_->setFixedHeight(3 * lineHeight + 2 * int(notes_->document()->documentMargin()) + 6);
    fields->addWidget(labelled(HolidayGlyph::notes, QStringLiteral("Notes (optional)"), notes_, card, true));

    column->addLayout(fields);
    return card;
}

QWidget* HolidayAdd::buildBottomBar() {
    const AppColorScheme& colors = AppTheme::current().colors;
    QHBoxLayout* row = nullptr;
    // The bar's layout comes back through row, which the widgets below are added to.
    QWidget* bar = formFooterBar(QStringLiteral("holidayAddBottomBar"), row, this);
    auto* note = new PlainLabel(QStringLiteral("Holiday will block work order generation on this date."), bar);
    note->setObjectName(QStringLiteral("holidayAddNote"));
    note->setWordWrap(true);
    row->addWidget(note, 1);
    // Without the create right no save button is made and nothing on the page starts save(), so
    // code that touches save_ must depend on the same right.
    if (holidayRights().canCreate()) {
        save_ = formFooterButton(QStringLiteral("Save Holiday"), QStringLiteral("holidaySaveButton"), colors.primary,
                                 colors.onPrimary, bar);
        save_->setIcon(QIcon(holidayPixmap(HolidayGlyph::save, kIconSize, colors.onPrimary, devicePixelRatioF())));
        connect(save_, &QPushButton::clicked, this, [this] { spawn(save()); });
        row->addWidget(save_);
    }
    return bar;
}

// Uses isHidden() rather than isVisible(), since a label counts as not visible while its page is
// not shown, even when it holds an error.
QString HolidayAdd::nameError() const {
    return nameError_->isHidden() ? QString() : nameError_->text();
}

// Blanks do not count as a name: "   " trims to an empty text and is refused. Label text, label
// visibility and the input's mark are set together, so a corrected name clears all three.
bool HolidayAdd::validateName() {
    const bool valid = !name_->text().trimmed().isEmpty();
    nameError_->setText(valid ? QString() : kNameRequired);
    nameError_->setVisible(!valid);
    markInputInvalid(name_, !valid);
    return valid;
}

void HolidayAdd::leave() {
    // Falls back to the placeholder page when no back page was given.
    spawn(selectedAppDrawerMenu().moveToWidget(backPage_.isNull() ? emptyPlaceholderPage() : backPage_));
}

QCoro::Task<> HolidayAdd::pickDate() {
    QPointer<HolidayAdd> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    if (!root) {
        co_return;
    }
    const std::optional<QDate> picked =
        co_await root->dialogs().showDatePicker({selected_, kFirstDate, kLastDate, {}});
    // The page may have been destroyed while the dialog was open, so self is tested before any
    // member is touched. A dialog closed without a choice leaves the date as it was.
    if (!self || !picked) {
        co_return;
    }
    selected_ = *picked;
    date_->setText(holiday_dates::fieldText(selected_));
}

// The date comes from selected_, not from the button's text, which is formatted for display. The
// title is trimmed just as in validateName(), so a name that passed cannot arrive blank.
ordered_json HolidayAdd::payload() const {
    return {{"title", name_->text().trimmed()},
            {"holiday_date", holiday_dates::payloadText(selected_)},
            {"description", notes_->toPlainText().trimmed()},
            {"created_by", CCommon::currentUserFullName()}};
}

QCoro::Task<> HolidayAdd::save() {
    // The order matters: a click during a running save stops at once, and the name is checked
    // before tryBegin(), so a refused name does not leave the page busy.
    if (busy_.isBusy() || !validateName() || !busy_.tryBegin()) {
        co_return;
    }
    QPointer<HolidayAdd> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    if (root) {
        root->loading().show(QStringLiteral("Saving..."));
    }
    // The payload is built before the coroutine suspends, so edits made during the request do not
    // change what is sent.
    const BaseResult result = co_await ProviderContainer::instance().read(holidayListProvider).addHoliday(payload());
    // The overlay belongs to the window, so it is dismissed before the test for self; the other
    // way round it would stay up when the page has gone.
    if (root) {
        root->loading().dismiss();
    }
    if (!self) {
        co_return;
    }
    // Any status other than 1 counts as a failure, transport errors with status 0 included. The
    // page then stays open with its inputs untouched.
    if (result.status == 1) {
        busy_.succeeded();
        leave();
    } else {
        busy_.failed([this, message = result.message] { CCNotifiers(this).showErrorMessage(message); });
    }
}

} // namespace qv
