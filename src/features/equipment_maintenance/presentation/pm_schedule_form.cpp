/*
 * Holds the input cards of a preventive maintenance schedule form and turns them back into a
 * schedule record. The constructor copies the seed into members, builds the cards into the
 * caller's layout and then fills the editors. From then on recurrence, dates and sections live in
 * members that the cards' callbacks update, while title, summary, priority and duration are read
 * from their editors when needed. Callers run validate() first and then record(), which lays the
 * form's values over a base schedule and does no checking of its own.
 */
#include "features/equipment_maintenance/presentation/pm_schedule_form.h"

#include "core/async/spawn.h"
#include "core/models/em_priority_level.h"
#include "features/equipment_maintenance/utils/em_numbers.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/em_titled_card.h"
#include "features/equipment_maintenance/widgets/pm_recurrence_card.h"
#include "features/equipment_maintenance/widgets/pm_section_builder_card.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/theme/app_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// A priority that is not among the labels, including one that differs only in case, is seeded as
// "Medium", and record() then writes "Medium" back.
QString seededPriority(const QString& priority) {
    return EMPriorityLevel::labels().contains(priority) ? priority : QStringLiteral("Medium");
}

// The model keeps these numbers as 64-bit values and the recurrence card works with int, so they
// are narrowed here; record() widens them again.
PmRecurrenceState recurrenceOf(const EmPMScheduleModel& schedule) {
    PmRecurrenceState state;
    state.type = schedule.recurrenceType;
    state.intervalValue = int(schedule.intervalValue);
    for (qint64 day : schedule.weekDays) {
        state.weekDays << int(day);
    }
    state.monthDay = int(schedule.monthDay);
    state.yearMonth = int(schedule.yearMonth);
    state.yearDay = int(schedule.yearDay);
    state.runOnWeekdays = schedule.runOnWeekdays;
    return state;
}

} // namespace

PmScheduleFormCards::PmScheduleFormCards(const EmPMScheduleModel& seed, QWidget* page, QVBoxLayout* cards)
    : QObject(page)
    , page_(page)
    , recurrence_(recurrenceOf(seed))
    , startDate_(seed.startDate)
    , endDate_(seed.endDate)
    , sections_(seed.sections) {
    // The cards have to exist before the seeding below, since each of these calls creates the
    // editors that it fills. Recurrence and sections are not seeded there: their cards receive the
    // members set in the initialiser list.
    cards->addWidget(infoCard(page));
    cards->addWidget(recurrenceCard(page));
    cards->addWidget(datesCard(page));
    cards->addWidget(sectionsCard(page));
    title_->setText(seed.title);
    summary_->setPlainText(seed.summary);
    duration_->setText(QString::number(seed.estimatedDurationMinutes));
    priority_->setCurrentText(seededPriority(seed.priority));
    // Ticking the box runs the toggled handler, which finds endDate_ already set and keeps it.
    // Without an end date the box does not change and no signal comes, so showDates() is called
    // explicitly afterwards.
    hasEnd_->setChecked(seed.endDate.has_value());
    showDates();
}

QWidget* PmScheduleFormCards::infoCard(QWidget* page) {
    auto* card = new EmTitledCard(EmGlyph::eventNote, QStringLiteral("Schedule Info"), {}, 14, page);
    card->setObjectName(QStringLiteral("pmInfoFormCard"));
    title_ = new QLineEdit(card);
    title_->setObjectName(QStringLiteral("pmTitleField"));
    LabeledField* title = emIconField(QStringLiteral("Title *"), EmGlyph::label, title_, card);
    // Text is trimmed before the test, so a title of spaces alone counts as missing, matching the
    // trimmed value record() stores.
    title->setCheck([this] { return title_->text().trimmed().isEmpty() ? QStringLiteral("Title is required") : QString(); });
    summary_ = new QPlainTextEdit(card);
    summary_->setObjectName(QStringLiteral("pmSummaryField"));
    summary_->setTabChangesFocus(true);
    // Room for four lines plus 16 pixels: a line spacing of 17 gives a height of 84.
    summary_->setFixedHeight(summary_->fontMetrics().lineSpacing() * 4 + 16);
    LabeledField* summary = emIconField(QStringLiteral("Maintenance Summary *"), EmGlyph::description, summary_, card);
    summary->setCheck([this] {
        return summary_->toPlainText().trimmed().isEmpty() ? QStringLiteral("Summary is required") : QString();
    });
    priority_ = new QComboBox(card);
    priority_->setObjectName(QStringLiteral("pmPriorityField"));
    priority_->addItems(EMPriorityLevel::labels());
    LabeledField* priority = emIconField(QStringLiteral("Priority"), EmGlyph::flag, priority_, card);
    duration_ = new QLineEdit(card);
    duration_->setObjectName(QStringLiteral("pmDurationField"));
    duration_->setInputMethodHints(Qt::ImhDigitsOnly);
    LabeledField* duration = emIconField(QStringLiteral("Estimated Duration (minutes)"), EmGlyph::timer, duration_, card);
    // Uses the same parser as record(), so a text that passes here does not fall back to 0 there.
    duration->setCheck([this] {
        return emWholeNumber(duration_->text()) ? QString() : QStringLiteral("Enter a valid number");
    });
    for (LabeledField* field : {title, summary, priority, duration}) {
        card->body()->addWidget(field);
        form_.add(field);
    }
    // The fields' own editors are inside a box: tell each field of its edits.
    connect(title_, &QLineEdit::textEdited, title, &LabeledField::markEdited);
    // textChanged also fires when the constructor seeds the text, unlike the line edits'
    // textEdited. The focus test keeps such programmatic changes from marking the field as edited.
    connect(summary_, &QPlainTextEdit::textChanged, summary, [summary, this] {
        if (summary_->hasFocus()) {
            summary->markEdited();
        }
    });
    connect(duration_, &QLineEdit::textEdited, duration, &LabeledField::markEdited);
    return card;
}

QWidget* PmScheduleFormCards::recurrenceCard(QWidget* page) {
    // The card reports every change with the whole rule; the form keeps it and hands it back.
    recurrenceCard_ = new PmRecurrenceCard(recurrence_, [this](const PmRecurrenceState& value) {
        recurrence_ = value;
        recurrenceCard_->setState(value);
    }, page);
    return recurrenceCard_;
}

QWidget* PmScheduleFormCards::sectionsCard(QWidget* page) {
    const QIcon icon = emGlyphIcon(EmGlyph::viewAgenda, 20, AppTheme::current().colors.onPrimaryContainer);
    // Each report replaces the whole list. Sequence numbers may be stale in the meantime, as
    // record() assigns them anew.
    sectionsCard_ = new PmSectionBuilderCard(
        sections_, [this](const QList<EmPMSectionModel>& sections) { sections_ = sections; },
        QStringLiteral("Maintenance Sections"), icon, page);
    return sectionsCard_;
}

QWidget* PmScheduleFormCards::datesCard(QWidget* page) {
    auto* card = new EmTitledCard(EmGlyph::dateRange, QStringLiteral("Schedule Dates"), {}, 14, page);
    card->setObjectName(QStringLiteral("pmDatesCard"));
    // The helper captures by reference because it is used only within this method. The click
    // handler outlives the method, so it copies `start`, which tells pickDate() which of the two
    // dates to change.
    const auto dateField = [&](const QString& name, const QString& label, EmGlyph icon, bool start) {
        auto* button = new QPushButton(card);
        button->setObjectName(name);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 10px;"));
        connect(button, &QPushButton::clicked, this, [this, start] { spawn(pickDate(start)); });
        LabeledField* field = emIconField(label, icon, button, card);
        card->body()->addWidget(field);
        return std::pair{button, field};
    };
    start_ = dateField(QStringLiteral("pmStartDateField"), QStringLiteral("Start Date *"), EmGlyph::event, true).first;
    hasEnd_ = new QCheckBox(QStringLiteral("Set End Date"), card);
    hasEnd_->setObjectName(QStringLiteral("pmEndDateSwitch"));
    card->body()->addWidget(hasEnd_);
    auto [end, endField] = dateField(QStringLiteral("pmEndDateField"), QStringLiteral("End Date"), EmGlyph::eventBusy,
                                     false);
    end_ = end;
    endRow_ = endField;
    connect(hasEnd_, &QCheckBox::toggled, this, [this](bool on) {
        // Only the first switch-on without an end date fills in the default. Switching off leaves
        // endDate_ in place, so switching on again brings back the date chosen before.
        if (on && !endDate_) {
            endDate_ = startDate_.addSecs(kYearSeconds);
        }
        showDates();
    });
    return card;
}

bool PmScheduleFormCards::endDateOn() const {
    return hasEnd_ && hasEnd_->isChecked();
}

// Copies the date members to the buttons and must run after every change to them. Dates are shown
// as local days: 20:00 UTC on 1 March reads as 2 March at UTC+8. Without a stored end the text
// shows the default counted from the start, but does not store it.
void PmScheduleFormCards::showDates() {
    start_->setText(startDate_.toLocal().date().toString(QStringLiteral("yyyy-MM-dd")));
    const DateTime end = endDate_.value_or(startDate_.addSecs(kYearSeconds));
    end_->setText(end.toLocal().date().toString(QStringLiteral("yyyy-MM-dd")));
    endRow_->setVisible(endDateOn());
}

QCoro::Task<> PmScheduleFormCards::pickDate(bool start) {
    // Allows one picker at a time: a second click while the dialog is open finds picking_ already
    // true and returns. Every exit below that leaves the form alive must set it back to false, or
    // the date buttons stop responding.
    if (std::exchange(picking_, true)) {
        co_return;
    }
    QPointer<PmScheduleFormCards> self(this);
    QPointer<RootWindow> root = RootWindow::of(page_);
    if (!root) {
        picking_ = false;
        co_return;
    }
    const DateTime shown = start ? startDate_ : endDate_.value_or(startDate_.addSecs(kYearSeconds));
    const std::optional<QDate> picked =
        co_await root->dialogs().showDatePicker({shown.toLocal().date(), kFirstDate, kLastDate, {}});
    // The form may be destroyed while the dialog is awaited, so no member may be touched before
    // this test.
    if (!self) {
        co_return;
    }
    picking_ = false;
    // No date was picked, so both dates stay as they were.
    if (!picked) {
        co_return;
    }
    if (start) {
        startDate_ = DateTime::fromDate(*picked);
    } else {
        endDate_ = DateTime::fromDate(*picked);
    }
    showDates();
}

bool PmScheduleFormCards::validate() {
    return form_.validateAndReveal();
}

// Values the form does not edit come from `base`. The form itself is left unchanged, so this can
// be called again, for example after a failed save.
EmPMScheduleModel PmScheduleFormCards::record(const EmPMScheduleModel& base) const {
    QList<EmPMSectionModel> numbered;
    for (qsizetype i = 0; i < sections_.size(); ++i) {
        // Sections are numbered from 1 by their position in the list, whatever they carried
        // before: 1, 2, 4 becomes 1, 2, 3.
        numbered << sections_[i].copyWith({.sequence = qint64(i + 1)});
    }
    EmPMScheduleModel::Changes changes;
    changes.title = title_->text().trimmed();
    changes.summary = summary_->toPlainText().trimmed();
    changes.priority = priority_->currentText();
    changes.estimatedDurationMinutes = emWholeNumber(duration_->text()).value_or(0);
    QList<qint64> weekDays;
    for (int day : recurrence_.weekDays) {
        weekDays << day;
    }
    changes.recurrenceType = recurrence_.type;
    changes.intervalValue = recurrence_.intervalValue;
    changes.weekDays = weekDays;
    changes.monthDay = recurrence_.monthDay;
    changes.yearMonth = recurrence_.yearMonth;
    changes.yearDay = recurrence_.yearDay;
    changes.runOnWeekdays = recurrence_.runOnWeekdays;
    changes.startDate = startDate_;
    // The box decides, not the stored date: an end date remembered from before the box was
    // switched off is not saved. Removing the base's end date takes the separate clearEndDate
    // flag.
    if (endDateOn() && endDate_) {
        changes.endDate = endDate_;
    } else {
        changes.clearEndDate = true;
    }
    changes.sections = numbered;
    return base.copyWith(changes);
}

} // namespace qv
