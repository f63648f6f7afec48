/*
 * Collects the details of a new work order in three cards and saves them as one record. The
 * constructor builds the cards, and their inputs are kept in members that save() reads back
 * through the combo boxes, sections_ and formChanges(). save() checks the form, the location and
 * the user's right before it takes the saving state, then suspends while the record is stored.
 * Since the page can be destroyed during that wait, the work after it is split into steps that
 * need the page and steps that do not.
 */
#include "features/equipment_maintenance/presentation/em_work_order_create.h"

#include "core/async/spawn.h"
#include "core/models/em_priority_level.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/providers/work_order_add.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_titled_card.h"
#include "features/equipment_maintenance/widgets/em_work_order_parts.h"
#include "features/equipment_maintenance/widgets/pm_section_builder_card.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/forms/form.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_theme.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace qv {

namespace {

// Empty when nobody is signed in. Trimming drops the joining space when one part is missing: "Ann"
// with an empty last name gives "Ann", not "Ann ".
QString signedInName() {
    const std::optional<UserInfoModel>& user = CCommon::currentUser;
    return user ? (user->FirstName + QLatin1Char(' ') + user->LastName).trimmed() : QString();
}

} // namespace

// The base class is constructed first and reads preset before the member initializer moves it into
// preset_, so the moved-from value is not used.
EmWorkOrderCreate::EmWorkOrderCreate(EmAssetValues preset, QWidget* parent)
    : EmWorkOrderFormPage(QStringLiteral("emWorkOrderCreate"),
                          {QStringLiteral("New Work Order"), QStringLiteral("Fill all required fields"),
                           QStringLiteral("Save Work Order")},
                          EmContextPicker::Mode::add, preset, false, parent)
    , preset_(std::move(preset))
    , scheduledStart_(DateTime::now())
    , requestedBy_(signedInName()) {
    // Both arrangements hold the same three cards in the same order, so the left column is simply
    // a copy of the single one.
    EmWorkOrderCardFlow::Cards cards;
    cards.oneColumn = {_contextCard(), _detailsCard(), _detailInfoCard()};
    cards.left = cards.oneColumn;
    cardFlow()->setCards(std::move(cards));
    navbar()->setLeave([this] { return close(); });
}

QStringList EmWorkOrderCreate::_requestTypes() {
    // Built on the first call and shared afterwards. The preventive entry is taken out by its own
    // label, so a change of that label needs no change here.
    static const QStringList types = [] {
        QStringList labels = EMRequestType::labels();
        labels.removeAll(EMRequestType(EMRequestType::preventive).label());
        return labels;
    }();
    return types;
}

void EmWorkOrderCreate::open(const QWidget* context, const EmAssetValues& preset) {
    // With no navigator above the widget nothing is opened and no page is created.
    if (Navigator* navigator = Navigator::of(context)) {
        navigator->push(new EmWorkOrderCreate(preset), kRouteName);
    }
}

QWidget* EmWorkOrderCreate::_contextCard() {
    auto* card = new EmTitledCard(EmGlyph::location, QStringLiteral("Asset Context"), {}, 14, this);
    card->setObjectName(QStringLiteral("woContextCard"));
    card->body()->addWidget(contextPicker());
    return card;
}

QWidget* EmWorkOrderCreate::_detailsCard() {
    auto* card = new EmTitledCard(EmGlyph::eventNote, QStringLiteral("Work Order Details"), {}, 14, this);
    card->setObjectName(QStringLiteral("woDetailsCard"));
    // The last argument receives the combo box made by choiceField; save() reads its current text,
    // so this card must be built before any save.
    card->body()->addWidget(choiceField(QStringLiteral("woRequestTypeField"), QStringLiteral("Request Type"),
                                        EmGlyph::label, _requestTypes(), QStringLiteral("Corrective"), card,
                                        &requestType_));
    card->body()->addWidget(choiceField(QStringLiteral("woPriorityField"), QStringLiteral("Priority"), EmGlyph::flag,
                                        EMPriorityLevel::labels(), QStringLiteral("Medium"), card, &priority_));
    card->body()->addWidget(issueField(card, QString()));
    card->body()->addWidget(technicianSlot(card));
    // A new work order is always open.
    showTechnicians(QStringLiteral("Open"), false);
    return card;
}

QWidget* EmWorkOrderCreate::_detailInfoCard() {
    const QIcon icon = emGlyphIcon(EmGlyph::description, 20, AppTheme::current().colors.onPrimaryContainer);
    // The editor starts from the empty sections_ and hands back the whole list on a change, so
    // save() reads sections_ and does not ask the card.
    sectionsCard_ = new PmSectionBuilderCard(
        sections_, [this](const QList<EmPMSectionModel>& sections) { sections_ = sections; },
        QStringLiteral("Detailed Issue Information"), icon, this);
    return sectionsCard_;
}

bool EmWorkOrderCreate::close() {
    Navigator* navigator = Navigator::of(this);
    // Also false when no navigator is found above the page.
    return navigator && navigator->popWithResult(this, QVariant());
}

void EmWorkOrderCreate::goBack() {
    close();
}

QCoro::Task<> EmWorkOrderCreate::save() {
    if (isSaving()) {
        co_return;
    }
    // Both checks run before either result is looked at, so a bad form does not hide a missing
    // location.
    const bool formValid = form().validate();
    const bool locationValid = contextPicker()->validateLocation();
    if (!formValid || !locationValid) {
        revealFirstFault(this);
    }
    // The order matters: the right is asked for only once the input is valid, and beginSave()
    // comes last so that a refusal leaves no saving state to undo.
    if (!formValid || !locationValid || !emMayCreate(this, kWorkOrderManageCode, kNoCreateRight) || !beginSave()) {
        co_return;
    }
    // Who may assign nobody gets the work order themselves.
    if (!emWorkOrderCanAssignAny() && !emWorkOrderCanAssignSelf(QStringLiteral("Open")) && assignedNames().isEmpty()) {
        setAssignedNames({CCommon::currentUserFullName()});
    }
    // Both pointers turn null if their object is destroyed during the wait. What the record needs
    // from the page is read before the co_await.
    QPointer<EmWorkOrderCreate> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    EMWorkOrderModel::Changes changes = formChanges(requestType_->currentText(), priority_->currentText());
    changes.maintenancePlanId = 0;
    changes.status = QStringLiteral("Open");
    changes.requestedBy = requestedBy_;
    // The id is 0 when nobody is signed in.
    changes.createdById = CCommon::currentUser ? CCommon::currentUser->ID : 0;
    changes.createdBy = CCommon::currentUserFullName();
    changes.scheduledStart = scheduledStart_;
    changes.estimatedCost = 0;
    changes.downtimeMinutes = 0;
    changes.requiresFollowup = false;
    changes.issueDetailSections = emNumberedSections(sections_);
    // The changes are laid over an empty record, so a field set neither here nor by formChanges()
    // keeps the value it has in empty().
    const EMWorkOrderModel record = EMWorkOrderModel::empty().copyWith(changes);
    const BaseResult result = co_await emUnderOverlay(root, QStringLiteral("Saving..."),
                                                      ProviderContainer::instance().read(workOrderAddProvider).save(record));
    // Status 1 is the only result treated as success. This step uses no member of the page and
    // therefore comes before the check of self.
    if (result.status == 1) {
        // The list is shown even when this page is already gone; the window holds the move.
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::EmWorkOrderMain)));
    }
    if (!self) {
        co_return;
    }
    if (result.status == 1) {
        // The saving state ends before close() pops the page, and the method returns at once so
        // that nothing touches the page afterwards.
        endSave();
        close();
        co_return;
    }
    // The result is captured by copy, so the message does not depend on this coroutine's frame.
    endSaveFailed([this, result] { CCNotifiers(this).showErrorMessage(result.message); });
}

} // namespace qv
