/*
 * Edits an existing work order and sends the changed copy as an update. The constructor keeps the
 * record in workOrder_ and copies its dates and section lists into members that the cards change;
 * the other inputs hold their values in their own widgets. record() lays all of these over
 * workOrder_ without altering it, so goBack() can still show the order as it was opened. save()
 * validates first, builds the copy, waits for the update and on success moves to the view of that
 * copy, even if this page has been destroyed meanwhile.
 */
#include "features/equipment_maintenance/presentation/em_work_order_edit.h"

#include "core/async/spawn.h"
#include "core/models/em_priority_level.h"
#include "core/state/provider_container.h"
#include "features/equipment_maintenance/presentation/em_work_order_view.h"
#include "features/equipment_maintenance/providers/work_order_update.h"
#include "features/equipment_maintenance/utils/em_numbers.h"
#include "features/equipment_maintenance/widgets/em_titled_card.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_work_order_parts.h"
#include "features/equipment_maintenance/widgets/pm_section_builder_card.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Compared as text with the entries of EMRequestType::labels(), so it must stay equal to the
// preventive label there, or _detailsCard() would no longer remove that entry.
const QString kPreventive = QStringLiteral("Preventive");

// A value outside the allowed list, an empty one included, is replaced by the fallback, whereas
// withOwn() keeps it as an extra entry.
QString oneOf(const QString& value, const QStringList& allowed, const QString& fallback) {
    return allowed.contains(value) ? value : fallback;
}

// The entries offered with the record's own value among them: a value the client does not know is
// offered as itself, after the known ones, so it is shown and kept until the user picks another.
QStringList withOwn(QStringList entries, const QString& own) {
    // An empty value adds no blank entry and a known one no duplicate. The list was taken by
    // value, so the caller's own list is unchanged.
    if (!own.isEmpty() && !entries.contains(own)) {
        entries << own;
    }
    return entries;
}

// Empty editor: none, so the stored value stays; otherwise the trimmed text.
std::optional<ordered_json> optionalText(const QString& text) {
    // Tested before trimming: a text of spaces only is not empty here and becomes an empty JSON
    // string, which is a value to store and not "none".
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return ordered_json(text.trimmed().toStdString());
}

// The values are matched by position, so they must follow the order in which EmAssetValues takes
// them.
EmAssetValues contextOf(const EMWorkOrderModel& w) {
    return {w.equipmentId, QString(), w.locationId, w.locationName, w.roomId, w.roomName};
}

QPlainTextEdit* linesEditor(const QString& name, int lines, const QString& text, QWidget* parent) {
    auto* editor = new QPlainTextEdit(parent);
    editor->setObjectName(name);
    // Tab moves on to the next field instead of putting a tab character into the text.
    editor->setTabChangesFocus(true);
    // The height comes from the font as it is now: with a line spacing of 15 pixels, 3 lines give
    // 15 * 3 + 16 = 61 pixels. Longer text scrolls.
    editor->setFixedHeight(editor->fontMetrics().lineSpacing() * lines + 16);
    editor->setPlainText(text);
    return editor;
}

} // namespace

// The base class reads the number and the context from the parameter before it is moved. The later
// initializers read workOrder_ instead, and since members are initialized in the order of their
// declaration, workOrder_ must be declared before _isPreventive and the four section lists.
EmWorkOrderEdit::EmWorkOrderEdit(PageDescriptor returnPage, EMWorkOrderModel workOrder, QWidget* parent)
    : EmWorkOrderFormPage(QStringLiteral("emWorkOrderEdit"),
                          {QStringLiteral("Edit Work Order"), workOrder.workOrderNumber, QStringLiteral("Save Changes")},
                          EmContextPicker::Mode::edit, contextOf(workOrder), true, parent)
    , returnPage_(std::move(returnPage))
    , workOrder_(std::move(workOrder))
    , _isPreventive(workOrder_.requestType() == EMRequestType::preventive)
    , _sections(workOrder_.sections)
    , _issueDetailSections(workOrder_.issueDetailSections)
    , _rootCauseSections(workOrder_.rootCauseSections)
    , _correctiveActionSections(workOrder_.correctiveActionSections) {
    contextPicker()->setEditLocationLabel(QStringLiteral("Location"));
    // Index 0 is the scheduled start, 1 the actual start and 2 the actual end; _schedulingCard()
    // and record() use the same numbers. The values must be in place before the scheduling card is
    // built, because each date button shows its value as it is created.
    dates_[0].value = workOrder_.scheduledStart;
    dates_[1].value = workOrder_.actualStart;
    dates_[2].value = workOrder_.actualEnd;
    setAssignedNames(workOrder_.assignedToStaged);
    QWidget* details = _detailsCard();
    QWidget* issue = _issueDetailCard();
    QWidget* scheduling = _schedulingCard();
    QWidget* resolution = _resolutionCard();
    QWidget* rootCause = blocksCard(QStringLiteral("Detailed Root Cause"), EmGlyph::search, _rootCauseSections);
    QWidget* corrective =
        blocksCard(QStringLiteral("Detailed Corrective Action"), EmGlyph::wrench, _correctiveActionSections);
    QWidget* checklist = blocksCard(QStringLiteral("Maintenance Sections"), EmGlyph::viewAgenda, _sections);
    // The same seven cards are listed twice, once split over left, right and under, and once in a
    // single order. A new card has to be added to both.
    EmWorkOrderCardFlow::Cards cards;
    cards.left = {details, issue};
    cards.right = {scheduling, resolution, rootCause, corrective};
    cards.under = {checklist};
    cards.oneColumn = {details, issue, scheduling, resolution, rootCause, corrective, checklist};
    cardFlow()->setCards(std::move(cards));
}

PageDescriptor EmWorkOrderEdit::descriptor(PageDescriptor returnPage, EMWorkOrderModel workOrder) {
    // The captured values are constant inside the lambda, so each call copies them. A page built
    // again from the same descriptor therefore starts from the unedited record.
    return PageDescriptor(PageKinds::EmWorkOrderEdit, {},
                          [returnPage = std::move(returnPage), workOrder = std::move(workOrder)](const PageDescriptor&) {
                              return std::make_unique<EmWorkOrderEdit>(returnPage, workOrder);
                          });
}

QWidget* EmWorkOrderEdit::_detailsCard() {
    auto* card = new EmTitledCard(EmGlyph::eventNote, QStringLiteral("Work Order Details"), {}, 14, this);
    card->setObjectName(QStringLiteral("woDetailsCard"));
    QVBoxLayout* body = card->body();
    body->addWidget(contextPicker());
    // A preventive order gets the full list with its type fixed. For another order the preventive
    // entry is removed and the order's own type is added if it is missing. A blank type name, for
    // example, becomes "Corrective", which is already offered, so the list does not grow.
    QStringList types = EMRequestType::labels();
    if (!_isPreventive) {
        types.removeAll(kPreventive);
    }
    const QString requestType =
        _isPreventive ? kPreventive
                      : (workOrder_.requestTypeName.isEmpty() ? QStringLiteral("Corrective") : workOrder_.requestTypeName);
    if (!_isPreventive) {
        types = withOwn(types, requestType);
    }
    body->addWidget(choiceField(QStringLiteral("woRequestTypeField"), QStringLiteral("Request Type"), EmGlyph::label,
                                types, requestType, card, &requestType_));
    // A preventive work order stays preventive.
    requestType_->setEnabled(!_isPreventive);
    body->addWidget(choiceField(QStringLiteral("woPriorityField"), QStringLiteral("Priority"), EmGlyph::flag,
                                EMPriorityLevel::labels(),
                                oneOf(workOrder_.priorityName, EMPriorityLevel::labels(), QStringLiteral("Medium")),
                                card, &priority_));
    // A blank status is shown as "Open" and is saved as such, because record() reads the box.
    const QString status = workOrder_.status.isEmpty() ? QStringLiteral("Open") : workOrder_.status;
    body->addWidget(choiceField(QStringLiteral("woStatusField"), QStringLiteral("Status"), EmGlyph::info,
                                withOwn(EMWorkOrderModel::statuses(), status), status, card, &status_));
    body->addWidget(issueField(card, workOrder_.issueDescription));
    requestedBy_ = new QLineEdit(workOrder_.requestedBy, card);
    requestedBy_->setObjectName(QStringLiteral("woRequestedByField"));
    LabeledField* requestedBy = emIconField(QStringLiteral("Requested By"), EmGlyph::label, requestedBy_, card);
    // An empty string means the field is valid. Spaces alone count as missing, which matches the
    // trimming in record().
    requestedBy->setCheck(
        [this] { return requestedBy_->text().trimmed().isEmpty() ? QStringLiteral("Required") : QString(); });
    // textEdited reports typing by the user only, so text set from code does not mark the field as
    // edited.
    connect(requestedBy_, &QLineEdit::textEdited, requestedBy, &LabeledField::markEdited);
    // Joining the form is what makes save() check this field.
    form().add(requestedBy);
    body->addWidget(requestedBy);
    body->addWidget(technicianSlot(card));
    // Called once directly, because the signal connected below reports only later changes of the
    // status.
    showTechnicians(status_->currentText(), true);
    // Who may assign themselves only may do so while the work order is open.
    connect(status_, &QComboBox::currentTextChanged, this, [this](const QString& status) {
        showTechnicians(status, true);
    });
    return card;
}

// The callback keeps a reference to the list and writes to it long after this method has returned,
// so the argument must be a member of the page and not a local list.
QWidget* EmWorkOrderEdit::blocksCard(const QString& title, EmGlyph icon, QList<EmPMSectionModel>& list) {
    const QIcon glyph = emGlyphIcon(icon, 20, AppTheme::current().colors.onPrimaryContainer);
    return new PmSectionBuilderCard(
        list, [&list](const QList<EmPMSectionModel>& sections) { list = sections; }, title, glyph, this);
}

QWidget* EmWorkOrderEdit::_issueDetailCard() {
    return blocksCard(QStringLiteral("Detailed Issue Information"), EmGlyph::description, _issueDetailSections);
}

// Creates a number editor with its check, registers it with the form and places it in the card
// itself. The caller only keeps the returned pointer and must not add the field again.
QLineEdit* EmWorkOrderEdit::numberField(const QString& name, const QString& label, EmGlyph icon, const QString& text,
                                        bool whole, QWidget* card) {
    auto* editor = new QLineEdit(text, card);
    editor->setObjectName(name);
    // The hint only guides on-screen keyboards and does not stop other characters, so the check
    // below decides what is accepted.
    editor->setInputMethodHints(whole ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
    LabeledField* field = emIconField(label, icon, editor, card);
    field->setCheck([editor, whole] {
        const QString value = editor->text();
        if (whole) {
            return emWholeNumber(value) ? QString() : kInvalidNumber;
        }
        // The optional cost: empty keeps the stored one; anything else must be a number.
        return value.trimmed().isEmpty() || emDecimalNumber(value) ? QString() : kInvalidNumber;
    });
    connect(editor, &QLineEdit::textEdited, field, &LabeledField::markEdited);
    form().add(field);
    // The cast is unchecked: whatever is passed as card must be an EmTitledCard, although the
    // parameter is a plain QWidget.
    static_cast<EmTitledCard*>(card)->body()->addWidget(field);
    return editor;
}

QWidget* EmWorkOrderEdit::_schedulingCard() {
    auto* card = new EmTitledCard(EmGlyph::clock, QStringLiteral("Scheduling & Cost"), {}, 14, this);
    card->setObjectName(QStringLiteral("woSchedulingCard"));
    QVBoxLayout* body = card->body();
    body->addWidget(_buildDateField(0, QStringLiteral("Scheduled Start"), EmGlyph::event, false, card));
    body->addWidget(_buildDateField(1, QStringLiteral("Actual Start"), EmGlyph::eventRepeat, true, card));
    body->addWidget(_buildDateField(2, QStringLiteral("Actual End"), EmGlyph::eventBusy, true, card));
    // The three number fields are placed in the order of these calls, between the dates and the
    // check box.
    estimatedCost_ = numberField(QStringLiteral("woEstimatedCostField"), QStringLiteral("Estimated Cost"),
                                 EmGlyph::label, QString::number(workOrder_.estimatedCost), true, card);
    actualCost_ = numberField(QStringLiteral("woActualCostField"), QStringLiteral("Actual Cost (optional)"),
                              EmGlyph::description, emJsonText(workOrder_.actualCost), false, card);
    downtime_ = numberField(QStringLiteral("woDowntimeField"), QStringLiteral("Downtime (minutes)"), EmGlyph::timer,
                            QString::number(workOrder_.downtimeMinutes), true, card);
    followup_ = new QCheckBox(QStringLiteral("Requires Follow-up"), card);
    followup_->setObjectName(QStringLiteral("woFollowupSwitch"));
    followup_->setChecked(workOrder_.requiresFollowup);
    body->addWidget(followup_);
    return card;
}

// The index selects both the object name and the entry of dates_, and must be 0, 1 or 2. The
// optional flag changes only the label; no check is attached to a date.
QWidget* EmWorkOrderEdit::_buildDateField(int index, const QString& label, EmGlyph icon, bool optional,
                                          QWidget* parent) {
    static const char* const names[] = {"woScheduledStartField", "woActualStartField", "woActualEndField"};
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(names[index]));
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(emGlyphIcon(EmGlyph::calendar, 18, AppTheme::current().colors.onSurfaceVariant));
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 10px;"));
    // The button must be stored before showDate(), which sets its text through dates_.
    dates_[index].button = button;
    connect(button, &QPushButton::clicked, this, [this, index] { spawn(pickDate(index)); });
    showDate(index);
    return emIconField(optional ? label + QStringLiteral(" (optional)") : label, icon, button, parent);
}

// The day is taken after conversion to local time, so it can differ from the UTC day: 23:30 UTC on
// the 5th is shown as the 6th in a zone two hours ahead.
void EmWorkOrderEdit::showDate(int index) {
    const std::optional<DateTime>& value = dates_[index].value;
    dates_[index].button->setText(value ? value->toLocal().date().toString(QStringLiteral("yyyy-MM-dd"))
                                        : QStringLiteral("Not set"));
}

QCoro::Task<> EmWorkOrderEdit::pickDate(int index) {
    // Sets the flag and tests its old value in one step. All three date fields share it, so a
    // click on another date while a picker is open does nothing.
    if (std::exchange(picking_, true)) {
        co_return;
    }
    QPointer<EmWorkOrderEdit> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    if (!root) {
        // Without this reset no date could be picked again on this page.
        picking_ = false;
        co_return;
    }
    const std::optional<DateTime>& value = dates_[index].value;
    // The picker opens on the date the button shows, or on today when none is set.
    const QDate shown = value ? value->toLocal().date() : DateTime::now().toLocal().date();
    const std::optional<QDate> picked = co_await root->dialogs().showDatePicker({shown, kFirstDate, kLastDate, {}});
    // The page may have been destroyed while the dialog was open, so no member, not even picking_,
    // may be touched before this check.
    if (!self) {
        co_return;
    }
    // Released before the answer is looked at, so a cancelled dialog also lets the next one open.
    picking_ = false;
    if (!picked) {
        co_return;
    }
    // Built from the chosen day alone; the time of day of the earlier value is not carried over.
    dates_[index].value = DateTime::fromDate(*picked);
    showDate(index);
}

// None of these three fields is registered with the form, so their content cannot hold back a
// save. record() reads them through optionalText().
QWidget* EmWorkOrderEdit::_resolutionCard() {
    auto* card = new EmTitledCard(EmGlyph::checklist, QStringLiteral("Resolution & Closure"), {}, 14, this);
    card->setObjectName(QStringLiteral("woResolutionCard"));
    rootCause_ = linesEditor(QStringLiteral("woRootCauseField"), 3, emJsonText(workOrder_.rootCause), card);
    correctiveAction_ =
        linesEditor(QStringLiteral("woCorrectiveActionField"), 3, emJsonText(workOrder_.correctiveAction), card);
    closedBy_ = new QLineEdit(emJsonText(workOrder_.closedBy), card);
    closedBy_->setObjectName(QStringLiteral("woClosedByField"));
    card->body()->addWidget(
        emIconField(QStringLiteral("Root Cause (optional)"), EmGlyph::search, rootCause_, card));
    card->body()->addWidget(
        emIconField(QStringLiteral("Corrective Action (optional)"), EmGlyph::wrench, correctiveAction_, card));
    card->body()->addWidget(emIconField(QStringLiteral("Closed By (optional)"), EmGlyph::lock, closedBy_, card));
    return card;
}

EMWorkOrderModel EmWorkOrderEdit::record() const {
    // Must come first: the assignments below add to these changes and replace some of them, such
    // as the request type.
    EMWorkOrderModel::Changes c = formChanges(requestType_->currentText(), priority_->currentText());
    if (!EMRequestType::labels().contains(requestType_->currentText())) {
        // The record's own type, which the client does not know: it goes back as it came.
        c.requestTypeId = workOrder_.requestTypeId;
        c.requestTypeName = workOrder_.requestTypeName;
    }
    c.sections = emNumberedSections(_sections);
    c.issueDetailSections = emNumberedSections(_issueDetailSections);
    c.rootCauseSections = emNumberedSections(_rootCauseSections);
    c.correctiveActionSections = emNumberedSections(_correctiveActionSections);
    c.status = status_->currentText();
    c.requestedBy = requestedBy_->text().trimmed();
    // A missing scheduled start falls back to the stored one, unlike the two actual dates, which
    // are passed on even when unset.
    c.scheduledStart = dates_[0].value.value_or(workOrder_.scheduledStart);
    // An actual start never set stays unset.
    c.actualStart = dates_[1].value;
    c.actualEnd = dates_[2].value;
    // save() has validated the form by the time it calls this method, so 0 stands in only when
    // record() is called with text that is not a whole number.
    c.estimatedCost = emWholeNumber(estimatedCost_->text()).value_or(0);
    // The change stays unset when no number can be read, and the stored cost is then kept.
    if (const std::optional<double> cost = emDecimalNumber(actualCost_->text())) {
        c.actualCost = ordered_json(*cost);
    }
    c.downtimeMinutes = emWholeNumber(downtime_->text()).value_or(0);
    c.requiresFollowup = followup_->isChecked();
    c.rootCause = optionalText(rootCause_->toPlainText());
    c.correctiveAction = optionalText(correctiveAction_->toPlainText());
    c.closedBy = optionalText(closedBy_->text());
    return workOrder_.copyWith(c);
}

void EmWorkOrderEdit::goBack() {
    // Opens the view with the record as it was when editing began, so unsaved changes are dropped.
    // The view gets the same return page that this one was given.
    spawn(selectedAppDrawerMenu().moveToWidget(EmWorkOrderView::descriptor(returnPage_, workOrder_)));
}

QCoro::Task<> EmWorkOrderEdit::save() {
    // Evaluated from left to right: a second call during a save stops at once, and beginSave() is
    // reached only with a valid form, so an invalid one leaves no saving state behind.
    if (isSaving() || !form().validateAndReveal() || !beginSave()) {
        co_return;
    }
    QPointer<EmWorkOrderEdit> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    // A local copy, because the view opened after the wait needs the saved values even when the
    // page and its editors no longer exist.
    const EMWorkOrderModel copy = record();
    const BaseResult result = co_await emUnderOverlay(
        root, QStringLiteral("Saving..."), ProviderContainer::instance().read(workOrderUpdateProvider).update(copy));
    // Comes before the check of self, since it uses only local values. A status other than 1
    // counts as a failure.
    if (result.status == 1) {
        // The saved copy's view, whose way back is the work-order list.
        spawn(selectedAppDrawerMenu().moveToWidget(
            EmWorkOrderView::descriptor(PageDescriptor(PageKinds::EmWorkOrderMain), copy)));
    }
    if (!self) {
        co_return;
    }
    if (result.status == 1) {
        // Only the saving state is ended here; the move started above leads away from the page.
        endSave();
        co_return;
    }
    // The page is still there and its editors are untouched, so the user can correct the input and
    // save again.
    endSaveFailed([this, result] { CCNotifiers(this).showErrorMessage(result.message); });
}

} // namespace qv
