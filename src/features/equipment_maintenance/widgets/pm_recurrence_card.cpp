/*
 * Keeps one recurrence value, state_, and turns user actions into changed copies of it. The
 * constructor builds the option boxes for four of the kinds, and later changes only show, hide and
 * fill these widgets. A user action builds a new value and passes it to _update, which stores it,
 * redraws through refresh and then calls the callback; setState takes the outside route and does
 * not call back. refill writes the number fields and runs only at construction and on a new kind,
 * while refresh covers the chips, radios, month box and visibility and leaves number texts alone.
 */
#include "features/equipment_maintenance/widgets/pm_recurrence_card.h"

#include "features/equipment_maintenance/widgets/em_card_header.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/pm_section_icons.h"
#include "widgets/elements/plain_label.h"
#include "widgets/layout/flow_layout.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/theme_kind.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// A small outlined field with centred text that reports only whole numbers above 0.
QLineEdit* smallNumberField(const QString& name, std::function<void(int)> onNumber, QWidget* parent) {
    // textEdited fires for typing but not for setText, so refill can write the fields without
    // reporting a change. It fires on each edit: typing 12 into an empty field reports 1 and then
    // 12.
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setFixedWidth(72);
    emFitInputHeight(field);
    QObject::connect(field, &QLineEdit::textEdited, field, [onNumber = std::move(onNumber)](const QString& text) {
        bool ok = false;
        const int number = text.toInt(&ok);
        // Empty text, letters, 0 and numbers too large for an int stop here. The field then shows
        // text that differs from the state, which keeps the last accepted number.
        if (ok && number > 0) {
            onNumber(number);
        }
    });
    return field;
}

PlainLabel* word(const QString& text, QWidget* parent) {
    return new PlainLabel(text, parent);
}

// Hands back two things: the box as the result and its layout through the reference, so that the
// caller can fill it.
QWidget* column(QWidget* parent, QVBoxLayout*& layout) {
    auto* box = new QWidget(parent);
    layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return box;
}

QPushButton* chip(const QString& label, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    setThemeKind(button, ThemeKind::chip);
    return button;
}

} // namespace

// The callback is not called during construction; the first report comes from a user action.
PmRecurrenceCard::PmRecurrenceCard(PmRecurrenceState state, OnChanged onChanged, QWidget* parent)
    : QFrame(parent)
    , state_(std::move(state))
    , onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("pmRecurrenceCard"));
    setThemeKind(this, ThemeKind::card);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new EmCardHeader(
        QStringLiteral("_CardHeader"),
        [](const QColor& color, qreal dpr) { return QPixmap::fromImage(pmIcon(PmIcon::Repeat, 20, color, dpr)); },
        QStringLiteral("Recurrence"), nullptr, emEditorCardHeaderLook(), this));

    auto* body = new QWidget(this);
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(16, 12, 16, 16);
    content->setSpacing(12);
    auto* chips = new QWidget(body);
    auto* chipRow = new FlowLayout(chips);
    for (const QString& type : kTypes) {
        QPushButton* button = chip(type, QStringLiteral("recurrenceType_") + type, chips);
        // The type is captured by value, because the loop's reference is gone by the time a chip
        // is clicked.
        connect(button, &QPushButton::clicked, this, [this, type] { chooseType(type); });
        chipRow->addWidget(button);
        typeChips_.append(button);
    }
    content->addWidget(chips);

    // Members exist before any of their callbacks can run.
    _intervalCtrl = smallNumberField(QStringLiteral("recurrenceInterval"), [this](int n) {
        // For the daily kind, typing an interval also switches from the weekday option to "Every",
        // since the number has meaning only there. For the other kinds nullopt leaves
        // runOnWeekdays as it was.
        _update(state_.copyWith({.intervalValue = n,
                                 .runOnWeekdays = state_.type == u"Daily" ? std::optional(false) : std::nullopt}));
    }, body);
    _monthDayCtrl = smallNumberField(QStringLiteral("recurrenceMonthDay"), [this](int n) {
        // The value is capped but the field is not rewritten: typing 45 reports 31 while 45 stays
        // visible until the next refill.
        _update(state_.copyWith({.monthDay = qMin(n, 31)}));
    }, body);
    _yearDayCtrl = smallNumberField(QStringLiteral("recurrenceYearDay"), [this](int n) {
        _update(state_.copyWith({.yearDay = qMin(n, 31)}));
    }, body);
    // The month day and year day fields must exist by now, because buildMonthly and buildYearly
    // put them into their rows. The interval field is placed later, by refresh.
    daily_ = buildDaily();
    weekly_ = buildWeekly();
    monthly_ = buildMonthly();
    yearly_ = buildYearly();
    // The builders create their boxes as children of the card; here they move into the body, whose
    // layout holds them.
    for (QWidget* options : {daily_, weekly_, monthly_, yearly_}) {
        options->setParent(body);
        content->addWidget(options);
    }
    outer->addWidget(body);
    // refill goes first so the fields hold the numbers of the given state when refresh shows the
    // matching options.
    refill();
    refresh();
}

QWidget* PmRecurrenceCard::buildDaily() {
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(this, layout);
    box->setObjectName(QStringLiteral("recurrenceDaily"));
    dailyChoice_ = new QButtonGroup(box);
    auto* every = new QRadioButton(box);
    every->setObjectName(QStringLiteral("recurrenceEveryDays"));
    auto* weekdays = new QRadioButton(QStringLiteral("Every weekday (Mon–Fri)"), box);
    weekdays->setObjectName(QStringLiteral("recurrenceWeekdaysOnly"));
    dailyChoice_->addButton(every, 0);
    dailyChoice_->addButton(weekdays, 1);
    // idClicked comes from user clicks alone, so the setChecked call in refresh does not come back
    // here as a change.
    connect(dailyChoice_, &QButtonGroup::idClicked, this,
            [this](int id) { _update(state_.copyWith({.runOnWeekdays = id == 1})); });
    // The row is built without its number field. It has to end with one word and then the stretch,
    // because refresh finds the insertion place by counting back two items from the end.
    dailyIntervalRow_ = new QHBoxLayout;
    dailyIntervalRow_->setSpacing(8);
    dailyIntervalRow_->addWidget(every);
    dailyIntervalRow_->addWidget(word(QStringLiteral("Every"), box));
    dailyIntervalRow_->addWidget(word(QStringLiteral("day(s)"), box));
    dailyIntervalRow_->addStretch();
    layout->addLayout(dailyIntervalRow_);
    layout->addWidget(weekdays);
    return box;
}

QWidget* PmRecurrenceCard::buildWeekly() {
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(this, layout);
    box->setObjectName(QStringLiteral("recurrenceWeekly"));
    weeklyIntervalRow_ = new QHBoxLayout;
    weeklyIntervalRow_->setSpacing(8);
    weeklyIntervalRow_->addWidget(word(QStringLiteral("Recur every"), box));
    weeklyIntervalRow_->addWidget(word(QStringLiteral("week(s) on:"), box));
    weeklyIntervalRow_->addStretch();
    layout->addLayout(weeklyIntervalRow_);
    auto* days = new QWidget(box);
    auto* dayRow = new FlowLayout(days);
    for (int i = 0; i < kWeekdays.size(); ++i) {
        QPushButton* button = chip(kWeekdays[i], QStringLiteral("recurrenceDay_") + kWeekdays[i], days);
        // Day numbers start at 1 while chip positions start at 0; refresh uses the same shift when
        // it checks the chips.
        const int number = i + 1;
        connect(button, &QPushButton::clicked, this, [this, number](bool checked) {
            // Works on a copy, so state_ changes only in _update. A new day goes to the end:
            // choosing Wed and then Mon gives {3, 1}, which compares unequal to {1, 3}.
            QList<int> days = state_.weekDays;
            if (checked) {
                days.append(number);
            } else {
                days.removeAll(number);
            }
            _update(state_.copyWith({.weekDays = days}));
        });
        dayRow->addWidget(button);
        dayChips_.append(button);
    }
    layout->addWidget(days);
    return box;
}

QWidget* PmRecurrenceCard::buildMonthly() {
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(this, layout);
    box->setObjectName(QStringLiteral("recurrenceMonthly"));
    monthlyIntervalRow_ = new QHBoxLayout;
    monthlyIntervalRow_->setSpacing(8);
    monthlyIntervalRow_->addWidget(word(QStringLiteral("Day"), box));
    monthlyIntervalRow_->addWidget(_monthDayCtrl);
    monthlyIntervalRow_->addWidget(word(QStringLiteral("of every"), box));
    monthlyIntervalRow_->addWidget(word(QStringLiteral("month(s)"), box));
    monthlyIntervalRow_->addStretch();
    layout->addLayout(monthlyIntervalRow_);
    return box;
}

QWidget* PmRecurrenceCard::buildYearly() {
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(this, layout);
    box->setObjectName(QStringLiteral("recurrenceYearly"));
    month_ = new QComboBox(box);
    month_->setObjectName(QStringLiteral("recurrenceMonth"));
    emFitInputHeight(month_);
    // The C locale gives English month names on every system. The month number is stored as item
    // data, and the item's position is that number minus 1, which refresh relies on.
    for (int m = 1; m <= 12; ++m) {
        month_->addItem(QLocale::c().standaloneMonthName(m), m);
    }
    // activated reports only a choice by the user, so setCurrentIndex in refresh causes no report.
    connect(month_, &QComboBox::activated, this,
            [this](int index) { _update(state_.copyWith({.yearMonth = month_->itemData(index).toInt()})); });
    // Builds a cell with a small caption above its field. The inner layout variable hides the
    // outer one, so the tighter spacing applies to this cell only.
    const auto captioned = [box](const QString& caption, QWidget* field) {
        QVBoxLayout* layout = nullptr;
        QWidget* cell = column(box, layout);
        layout->setSpacing(4);
        auto* label = word(caption, cell);
        label->setFont(AppFonts::font(Typeface::nunitoSans, 12));
        layout->addWidget(label);
        layout->addWidget(field);
        return cell;
    };
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // Bottom alignment puts the word level with the fields instead of the captions above them.
    row->addWidget(word(QStringLiteral("On"), box), 0, Qt::AlignBottom);
    row->addWidget(captioned(QStringLiteral("Month"), month_), 0, Qt::AlignBottom);
    row->addWidget(captioned(QStringLiteral("Day"), _yearDayCtrl), 0, Qt::AlignBottom);
    row->addStretch();
    layout->addLayout(row);
    return box;
}

void PmRecurrenceCard::setState(const PmRecurrenceState& state) {
    // An equal value coming back after a report ends here, so handing the state back while the
    // user types disturbs nothing.
    if (state == state_) {
        return;
    }
    // The kinds must be compared before state_ is overwritten. With the same kind, a changed
    // number updates the state but not the text in its field.
    const bool newKind = state.type != state_.type;
    state_ = state;
    if (newKind) {
        refill();
    }
    refresh();
}

// State and widgets are up to date before the callback runs, so a callback that calls setState or
// reads state() meets the new value.
void PmRecurrenceCard::_update(const PmRecurrenceState& state) {
    state_ = state;
    refresh();
    if (onChanged_) {
        onChanged_(state_);
    }
}

// Starts from defaults, so options set for the previous kind are dropped. Tapping the current chip
// does the same, and refresh checks it again after the click has unchecked it.
void PmRecurrenceCard::chooseType(const QString& type) {
    state_ = PmRecurrenceState::ofType(type);
    refill();
    _update(state_);
}

void PmRecurrenceCard::refill() {
    _intervalCtrl->setText(QString::number(state_.intervalValue));
    _monthDayCtrl->setText(QString::number(state_.monthDay));
    _yearDayCtrl->setText(QString::number(state_.yearDay));
}

void PmRecurrenceCard::refresh() {
    // Chips are matched by their label, so the texts in kTypes serve both as captions and as the
    // stored kind. A kind outside that list checks no chip and shows no options.
    for (QPushButton* button : typeChips_) {
        button->setChecked(button->text() == state_.type);
    }
    daily_->setVisible(state_.type == u"Daily");
    weekly_->setVisible(state_.type == u"Weekly");
    monthly_->setVisible(state_.type == u"Monthly");
    yearly_->setVisible(state_.type == u"Yearly");

    // The one interval field stands in the row of the kind shown: before its last word.
    QHBoxLayout* row = state_.type == u"Daily"    ? dailyIntervalRow_
                       : state_.type == u"Weekly" ? weeklyIntervalRow_
                       : state_.type == u"Monthly" ? monthlyIntervalRow_
                                                   : nullptr;
    // When the field already stands in the right row it is left alone, because reparenting hides a
    // widget and would take the focus away in the middle of typing. For "Once" and "Yearly" there
    // is no row, so the field is taken out and hidden.
    if (!row || row->indexOf(_intervalCtrl) < 0) {
        for (QHBoxLayout* other : {dailyIntervalRow_, weeklyIntervalRow_, monthlyIntervalRow_}) {
            other->removeWidget(_intervalCtrl);
        }
        _intervalCtrl->setVisible(row != nullptr);
        if (row) {
            // setParent hides the widget, hence the show() below. The index is taken after the
            // removal: the daily row then has four items, so the field goes to position 2, between
            // "Every" and "day(s)".
            _intervalCtrl->setParent(row->parentWidget());
            row->insertWidget(row->count() - 2, _intervalCtrl);
            _intervalCtrl->show();
        }
    }

    dailyChoice_->button(state_.runOnWeekdays ? 1 : 0)->setChecked(true);
    for (int i = 0; i < dayChips_.size(); ++i) {
        dayChips_[i]->setChecked(state_.weekDays.contains(i + 1));
    }
    // A month outside 1 to 12 is shown as January; the state itself is not corrected.
    const int month = state_.yearMonth >= 1 && state_.yearMonth <= 12 ? state_.yearMonth : 1;
    month_->setCurrentIndex(month - 1);
}

} // namespace qv
