/*
 * Lets a user enter a work order on a single scrolling form and saves it through a watched
 * provider. The constructor builds the fields, each registered with form_ so that one call
 * validates them together. The start date is kept in scheduledStart_, apart from the widgets, and
 * changed through a date picker. Saving validates, reads the widgets into a model and waits for
 * the reply; success leads to the equipment list, while a failure leaves the page open with a
 * message.
 */
#include "features/equipment_maintenance/presentation/em_maintenance_schedule.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/providers/selected_equipment_maintenance_page.h"
#include "features/equipment_maintenance/providers/work_order_add.h"
#include "features/equipment_maintenance/utils/em_numbers.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/em_sub_page.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/system_settings/widgets/settings_switch.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/layout/foot_bar.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

QLineEdit* lineEdit(const QString& name, bool numeric, const QString& text = {}) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    emFitInputHeight(edit);
    if (numeric) {
        // This only advises input methods such as an on-screen keyboard; letters can still be
        // typed or pasted, so the numeric fields need their text rules too.
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    return edit;
}

} // namespace

EMMaintenanceSchedule::EMMaintenanceSchedule(QWidget* parent)
    : QWidget(parent)
    , scheduledStart_(DateTime::now()) {
    setObjectName(QStringLiteral("emMaintenanceSchedule"));
    QVBoxLayout* column = emSubPageColumn(this, QStringLiteral("Maintenance Schedule"));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("emMaintenanceScheduleScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The content is resized to the viewport's width, so scrolling is meant to be vertical only.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildFields());
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which switches the content's background filling on.
    scroll->widget()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    navbar_ = new EMBottomNavbar([](int index) { selectedEquipmentMaintenancePage().setState(index); }, this);
    column->addWidget(navbar_);

    // The position is looked up by page kind, so a change in the order of the module's pages needs
    // no change here.
    selectedEquipmentMaintenancePage().setState(PagesUtility::indexOfKind(
        PagesUtility::pagesListEquipmentMaintenance(), PageKinds::EMMaintenanceSchedule));
    autoHideLoadingModal(this);
}

LabeledField* EMMaintenanceSchedule::addField(const QString& label, QWidget* editor) {
    auto* field = new LabeledField(label, editor);
    // Registration is what brings a field into the check on saving; an editor placed in the layout
    // without it would be skipped.
    form_.add(field);
    return field;
}

QWidget* EMMaintenanceSchedule::buildFields() {
    auto* content = new QWidget;
    auto* fields = new QVBoxLayout(content);
    fields->setContentsMargins(16, 16, 16, 16);
    fields->setSpacing(12);

    woNumber_ = lineEdit(QStringLiteral("quickWoNumberField"), false);
    LabeledField* wo = addField(QStringLiteral("Work Order #"), woNumber_);
    wo->setTextRule(
        [](const QString& text) { return text.isEmpty() ? QStringLiteral("Enter WO number") : QString(); });
    fields->addWidget(wo);

    equipmentId_ = lineEdit(QStringLiteral("quickEquipmentIdField"), true);
    LabeledField* equipment = addField(QStringLiteral("Equipment ID"), equipmentId_);
    // wholeNumber() gives 0 for text it can't read, so an empty field, "abc" and "0" are all
    // refused by this one test.
    equipment->setTextRule([](const QString& text) {
        return wholeNumber(text) == 0 ? QStringLiteral("Enter a valid Equipment ID") : QString();
    });
    fields->addWidget(equipment);

    issue_ = new QPlainTextEdit;
    issue_->setObjectName(QStringLiteral("quickIssueField"));
    // Tab moves on to the next field instead of entering a tab character.
    issue_->setTabChangesFocus(true);
    // Room for three lines plus the document's margin above and below and 8 more pixels: with a
    // line spacing of 16 and a margin of 4, that is 48 + 8 + 8 = 64.
    issue_->setFixedHeight(3 * issue_->fontMetrics().lineSpacing() +
                           2 * int(issue_->document()->documentMargin()) + 8);
    LabeledField* issue = addField(QStringLiteral("Issue Description"), issue_);
    issue->setTextRule([](const QString& text) {
        return text.isEmpty() ? QStringLiteral("Enter issue description") : QString();
    });
    fields->addWidget(issue);

    assignedTo_ = lineEdit(QStringLiteral("quickAssignedToField"), false);
    fields->addWidget(addField(QStringLiteral("Assigned To"), assignedTo_));

    startTile_ = new QPushButton(content);
    startTile_->setObjectName(QStringLiteral("quickScheduledStartTile"));
    startTile_->setMinimumHeight(48);
    startTile_->setCursor(Qt::PointingHandCursor);
    startTile_->setLayoutDirection(Qt::RightToLeft); // the calendar icon at the end
    // The icon is drawn in a theme colour and the style sheet has colours written into it, so both
    // are made again when the theme changes.
    followTheme(startTile_, [this] {
        const AppColorScheme& colors = AppTheme::current().colors;
        startTile_->setIcon(QIcon(emGlyphPixmap(EmGlyph::calendar, 20, colors.primary, devicePixelRatioF())));
        startTile_->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 0 12px; border: 1px solid %1;"
                           " border-radius: 8px; background: transparent; color: %2; }"
                           "QPushButton:focus { border: 2px solid %3; }")
                .arg(colors.outline.name(), colors.onSurface.name(), colors.primary.name()));
    });
    connect(startTile_, &QPushButton::clicked, this, [this] { spawn(_selectDate()); });
    showStart();
    fields->addWidget(startTile_);

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(12);
    cost_ = lineEdit(QStringLiteral("quickCostField"), true, QStringLiteral("0"));
    downtime_ = lineEdit(QStringLiteral("quickDowntimeField"), true, QStringLiteral("0"));
    // An emptied field counts 0; any other text must be a whole number, or the value sent would not
    // be the one typed.
    const auto wholeOrEmpty = [](const QString& text) {
        // Tests whether a number was read, not its value, so "0" passes here although the
        // equipment rule refuses it.
        return text.trimmed().isEmpty() || emWholeNumber(text) ? QString() : kInvalidNumber;
    };
    for (auto [label, editor] : {std::pair{QStringLiteral("Est. Cost ($)"), cost_},
                                 std::pair{QStringLiteral("Downtime (Mins)"), downtime_}}) {
        LabeledField* field = addField(label, editor);
        field->setTextRule(wholeOrEmpty);
        // Top-aligned: a message under one field must not lift it above its neighbour.
        numbers->addWidget(field, 1, Qt::AlignTop);
    }
    fields->addLayout(numbers);

    auto* followRow = new QHBoxLayout;
    auto* followLabel = new PlainLabel(QStringLiteral("Requires Follow-up?"), content);
    followLabel->setFont(AppFonts::font(Typeface::nunitoSans, 15, 600));
    auto* followSwitch = new SettingsSwitch(QStringLiteral("quickFollowUpSwitch"), content);
    followLabel->setBuddy(followSwitch);
    followUp_ = followSwitch;
    followRow->addWidget(followLabel, 1);
    followRow->addWidget(followSwitch);
    fields->addLayout(followRow);

    save_ = new QPushButton(QStringLiteral("SAVE WORK ORDER"), content);
    save_->setObjectName(QStringLiteral("quickSaveButton"));
    markFootBar(save_); // toasts keep above the form's save button
    save_->setMinimumHeight(48);
    save_->setCursor(Qt::PointingHandCursor);
    save_->setFont(AppFonts::font(Typeface::barlowCondensed, 18, 700));
    followThemeStyleSheet(save_, [](const AppTheme& t) {
        return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; }"
                              "QPushButton:focus { border: 2px solid %3; }")
            .arg(t.colors.primary.name(), t.colors.onPrimary.name(), t.colors.onPrimaryContainer.name());
    });
    connect(save_, &QPushButton::clicked, this, [this] { spawn(_submitForm()); });
    fields->addWidget(save_);
    // Takes up spare height, so the fields stay together at the top of a tall window.
    fields->addStretch(1);
    return content;
}

// Unreadable text and a true zero come out the same. The cost and downtime fields use this to
// count an emptied field as 0; a caller that must tell the two apart needs emWholeNumber() itself.
qint64 EMMaintenanceSchedule::wholeNumber(const QString& text) {
    return emWholeNumber(text).value_or(0);
}

void EMMaintenanceSchedule::showStart() {
    // Converted to local time before the date is taken, because the day depends on the zone: 23:30
    // UTC is already the next day at UTC+2.
    startTile_->setText(QStringLiteral("Scheduled Start: ") +
                        scheduledStart_.toLocal().date().toString(QStringLiteral("yyyy-MM-dd")));
}

// Expects a validated form: an unreadable number would quietly become 0 here. The requester is the
// current user, not something typed.
EMWorkOrderModel EMMaintenanceSchedule::workOrder() const {
    EMWorkOrderModel order = EMWorkOrderModel::empty();
    order.workOrderNumber = woNumber_->text();
    order.equipmentId = wholeNumber(equipmentId_->text());
    order.issueDescription = issue_->toPlainText();
    order.assignedTo = assignedTo_->text();
    order.scheduledStart = scheduledStart_;
    order.estimatedCost = wholeNumber(cost_->text());
    order.downtimeMinutes = wholeNumber(downtime_->text());
    order.requiresFollowup = followUp_->isChecked();
    order.requestedBy = CCommon::currentUserFullName();
    return order;
}

QCoro::Task<> EMMaintenanceSchedule::_selectDate() {
    QPointer<EMMaintenanceSchedule> self(this);
    // The window, like the page, may go away while the picker is open, so both are held by guarded
    // pointers.
    QPointer<RootWindow> root = RootWindow::of(this);
    if (!root) {
        co_return;
    }
    const std::optional<QDate> picked = co_await root->dialogs().showDatePicker(
        {scheduledStart_.toLocal().date(), kFirstDate, kLastDate, {}});
    // No date means the picker ended without a choice; the start date then stays as it was.
    if (!self || !picked) {
        co_return;
    }
    // A picked date stands for its midnight. Picking today on a page opened at 14:35 therefore
    // still counts as a change and moves the start to 00:00.
    const DateTime midnight = DateTime::fromDate(*picked);
    if (midnight != scheduledStart_) {
        scheduledStart_ = midnight;
        showStart();
    }
}

// The order of the three tests matters: a press during a save stops before validating again, and
// tryBegin() comes last so that a form failing validation doesn't leave saving_ begun.
QCoro::Task<> EMMaintenanceSchedule::_submitForm() {
    // The overlay stops only the mouse: a key press on the button must not save twice.
    if (saving_.isBusy() || !form_.validateAndReveal() || !saving_.tryBegin()) {
        co_return;
    }
    QPointer<EMMaintenanceSchedule> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    if (root) {
        root->loading().show(QStringLiteral("Saving..."));
    }
    const Watch<WorkOrderAdd> holder(ProviderContainer::instance(), workOrderAddProvider);
    // workOrder() is evaluated before the coroutine suspends, so the widgets are read while the
    // page surely exists.
    const BaseResult result = co_await holder->save(workOrder());
    // Dismissed before the page is tested: the overlay belongs to the window and would otherwise
    // stay up if the page had gone meanwhile.
    if (root) {
        root->loading().dismiss();
    }
    if (!self) {
        co_return;
    }
    // Status 1 alone counts as saved; any other value takes the failure path below.
    if (result.status == 1) {
        saving_.succeeded();
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::EMEquipments)));
        co_return;
    }
    // The message is copied into the callback, which therefore doesn't depend on the coroutine's
    // local result.
    saving_.failed([this, message = result.message] { CCNotifiers(this).showErrorMessage(message); });
}

} // namespace qv
