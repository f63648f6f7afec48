/*
 * Builds the common frame of a work-order form: app bar, scrolling card flow with the asset
 * picker, save strip and bottom bar. Going back and saving are left to the derived page, which is
 * reached through virtual calls on a click. That page makes its fields with issueField and
 * choiceField, which also enter them in the form, and places technicianSlot in one of its cards.
 * formChanges later reads the picker, the issue editor and the assigned names back into one set of
 * changes. Hence issueField must have run before formChanges, and technicianSlot before
 * showTechnicians.
 */
#include "features/equipment_maintenance/presentation/em_work_order_form_page.h"

#include "core/async/spawn.h"
#include "core/models/em_priority_level.h"
#include "features/equipment_maintenance/widgets/em_assign_work_order_button.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_work_order_parts.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/display_field.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Used twice: as the side margin of the scrolled content and in fitCards, which takes it off the
// page width on both sides.
constexpr int kFormMargin = 16;
constexpr int kFormRightColumn = 380;

} // namespace

EmWorkOrderFormPage::EmWorkOrderFormPage(const QString& objectName, const Texts& texts, EmContextPicker::Mode mode,
                                         const EmAssetValues& context, bool twoColumns, QWidget* parent)
    : QWidget(parent)
    , twoColumns_(twoColumns) {
    setObjectName(objectName);
    setAutoFillBackground(true);
    followThemeColor(this, QPalette::Window, [](const AppTheme& t) { return t.colors.surfaceContainerHighest; });
    back_ = emBarButton(QStringLiteral("woFormBack"), EmGlyph::arrowBack, QStringLiteral("Back"));
    // goBack is pure virtual here. The lambda calls it on a click, when the derived page is fully
    // built; a direct call from this constructor would not reach the derived override.
    connect(back_, &QToolButton::clicked, this, [this] { goBack(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new AppBarSubPage(QStringLiteral("Equipment Maintenance"), texts.subtitle, {back_, {}, nullptr}, this));

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("woFormScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll_);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(kFormMargin, kFormMargin, kFormMargin, 24);
    flow_ = new EmWorkOrderCardFlow(kFormRightColumn, content);
    outer->addWidget(flow_);
    scroll_->setWidget(content);
    // QScrollArea::setWidget switches the background fill of its widget on, so this has to come
    // after it. With content and viewport unfilled, the page's own themed colour shows through.
    content->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    // Both work-order pages reload the locations, then the rooms and the equipment of the context.
    picker_ = new EmContextPicker(mode, context, content, EmContextPicker::Seed::cascade);
    emCheckContextWithForm(form_, picker_);

    const EmWorkOrderStrip strip = emWorkOrderStrip(texts.strip, texts.saveButton, this);
    save_ = strip.save;
    connect(save_, &QPushButton::clicked, this, [this] { spawn(save()); });
    column->addWidget(strip.strip);
    navbar_ = new EMBottomNavbar({}, this);
    column->addWidget(navbar_);
}

void EmWorkOrderFormPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitCards();
    // exchange returns the earlier value: false on the first show, which goes on, and true on
    // later ones, which stop here. The cards are fitted before this test because the width may
    // have changed while the page was hidden.
    if (std::exchange(shownOnce_, true)) {
        return;
    }
    autoHideLoadingModal(this);
    // The first fetches after the first frame, so the page is on screen before they start.
    QTimer::singleShot(0, picker_, &EmContextPicker::start);
}

void EmWorkOrderFormPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCards();
}

// A page of width 900 hands over 900 - 2 * 16 = 868. A page that does not allow two columns hands
// over 0 whatever its width.
void EmWorkOrderFormPage::fitCards() {
    // The page's width, not the viewport's: a scroll bar coming and going must not switch the layout.
    flow_->setAvailableWidth(twoColumns_ ? width() - 2 * kFormMargin : 0);
}

LabeledField* EmWorkOrderFormPage::issueField(QWidget* parent, const QString& text) {
    issue_ = new QPlainTextEdit(parent);
    issue_->setObjectName(QStringLiteral("woIssueField"));
    issue_->setTabChangesFocus(true);
    // Room for four lines of the editor's font plus 16 pixels: a line spacing of 20 gives 96.
    // Longer text scrolls inside the editor.
    issue_->setFixedHeight(issue_->fontMetrics().lineSpacing() * 4 + 16);
    issue_->setPlainText(text);
    LabeledField* field = emIconField(QStringLiteral("Issue Description"), EmGlyph::description, issue_, parent);
    // An empty result means the field is accepted. Text of blanks alone is refused, and
    // formChanges trims in the same way, so what passes here is not empty when it is written.
    field->setCheck([this] {
        return issue_->toPlainText().trimmed().isEmpty() ? QStringLiteral("Please describe the issue") : QString();
    });
    // The editor sits inside a box with its icon: tell the field of the user's edits.
    connect(issue_, &QPlainTextEdit::textChanged, field, [this, field] {
        // Text set by code while the editor has no focus does not count as an edit. The starting
        // text was set before this connection, so it cannot count either.
        if (issue_->hasFocus()) {
            field->markEdited();
        }
    });
    form_.add(field);
    return field;
}

// The combo is handed out through `box` so that the caller can read the choice later, while the
// returned field is for the layout. QComboBox::activated comes from the user's choice, not from
// setCurrentIndex, so presetting a value does not mark the form as edited.
LabeledField* EmWorkOrderFormPage::choiceField(const QString& name, const QString& label, EmGlyph icon,
                                               const QStringList& entries, const QString& current, QWidget* parent,
                                               QComboBox** box) {
    QComboBox* combo = emWorkOrderCombo(name, entries, current, parent);
    *box = combo;
    LabeledField* field = emIconField(label, icon, combo, parent);
    // Never refused, but a choice is an edit of the form.
    connect(combo, &QComboBox::activated, field, &LabeledField::markEdited);
    form_.add(field);
    return field;
}

EMWorkOrderModel::Changes EmWorkOrderFormPage::formChanges(const QString& requestType, const QString& priority) const {
    const EmAssetValues& context = picker_->context();
    EMWorkOrderModel::Changes c;
    c.equipmentId = context.equipmentId;
    c.locationId = context.locationId;
    c.locationName = context.locationName;
    c.roomId = context.roomId;
    c.roomName = context.roomName;
    // The ids are looked up from the chosen names, so name and id cannot disagree. The request
    // type's id is kept as text and the priority's as a number.
    c.requestTypeId = QString::number(EMRequestType::fromName(requestType).id());
    c.requestTypeName = requestType;
    c.priorityId = EMPriorityLevel::fromName(priority).id();
    c.priorityName = priority;
    c.issueDescription = issue_->toPlainText().trimmed();
    c.assignedToStaged = assignedNames_;
    return c;
}

QWidget* EmWorkOrderFormPage::technicianSlot(QWidget* parent) {
    technicianSlot_ = new QWidget(parent);
    technicianSlot_->setObjectName(QStringLiteral("woTechnicianSlot"));
    auto* layout = new QVBoxLayout(technicianSlot_);
    layout->setContentsMargins(0, 0, 0, 0);
    return technicianSlot_;
}

// Builds the control that fits the user's rights and the status, and may be called again when the
// status changes. The names are handed to the control as it is made, so they have to be set before
// this call.
void EmWorkOrderFormPage::showTechnicians(const QString& status, bool readOnly) {
    const bool canAssignAny = emWorkOrderCanAssignAny();
    const bool canAssignSelf = emWorkOrderCanAssignSelf(status);
    const bool mayAssign = canAssignAny || canAssignSelf;
    // The key names the kind of control wanted. A user who may assign themselves but not others
    // gives "button:01"; if the next status takes that right away, the key becomes "names" or
    // "none" and the control is replaced.
    const QString key = mayAssign ? QStringLiteral("button:%1%2").arg(canAssignAny).arg(canAssignSelf)
                                  : (readOnly ? QStringLiteral("names") : QStringLiteral("none"));
    // The same kind is already on screen, so it is kept together with its state.
    if (key == technicianKey_ && technicianWidget_) {
        return;
    }
    technicianKey_ = key;
    if (technicianWidget_) {
        // deleteLater frees the widget once control is back in the event loop; hiding it now keeps
        // the old and the new control from showing together.
        technicianWidget_->hide();
        technicianWidget_->deleteLater();
    }
    technicianWidget_ = nullptr;
    assign_ = nullptr;
    if (mayAssign) {
        assign_ = new EMAssignWorkOrderButton(
            assignedNames_,
            [self = QPointer<EmWorkOrderFormPage>(this)](const QStringList& names) {
                // The callback holds a guarded pointer, so a call that comes after the page is
                // gone does nothing. Otherwise the page stores the names for formChanges and gives
                // the button the same list.
                if (self) {
                    self->assignedNames_ = names;
                    if (self->assign_) {
                        self->assign_->setAssignedNames(names);
                    }
                }
            },
            canAssignAny, canAssignSelf, technicianSlot_);
        technicianWidget_ = assign_;
    } else if (readOnly) {
        const QString names = assignedNames_.isEmpty() ? QStringLiteral("—") : assignedNames_.join(QStringLiteral(", "));
        auto* field = new DisplayField(QStringLiteral("Assigned Technicians"), {names}, technicianSlot_);
        field->setObjectName(QStringLiteral("woAssignedTechnicians"));
        technicianWidget_ = field;
    }
    // A hidden widget takes no room in a layout, so an empty slot leaves no gap in its card.
    technicianSlot_->setVisible(technicianWidget_ != nullptr);
    if (technicianWidget_) {
        technicianSlot_->layout()->addWidget(technicianWidget_);
    }
}

} // namespace qv
