/*
 * Supplies the creating variant of the shared location form: its look and texts, a provider-held
 * draft for the images, and the request that stores the result. The constructor renews the draft
 * and then builds the form on it. On a save the typed values are laid over an empty model and sent
 * as JSON through the main list's provider. Leaving by back and leaving after a save share one
 * target, savedPage().
 */
#include "features/equipment_maintenance/presentation/em_location_add.h"

#include "core/state/provider_container.h"
#include "features/equipment_maintenance/providers/equipment_location_main_list.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/loading_overlay_service.h"

namespace qv {

namespace {

EmPlaceFormLook addLook() {
    return {.title = QStringLiteral("Equipment Maintenance"),
            .subtitle = QStringLiteral("Add New Location"),
            .detailsGlyph = EmGlyph::location,
            .detailsTitle = QStringLiteral("Location Details"),
            .saveText = QStringLiteral("Save Location"),
            .overlayFromStart = true,
            .overlayWhileSending = true,
            .duplicateReply = QStringLiteral("Location Name already Exists")};
}

EmLocationFormTexts addTexts() {
    return {.nameLabel = QStringLiteral("Enter Name"),
            .codeLabel = QStringLiteral("Enter Code"),
            .descriptionLabel = QStringLiteral("Enter Description"),
            .nameEmpty = QStringLiteral("Please enter a Location name"),
            .nameShort = QStringLiteral("Location name must be at least 3 characters long"),
            .nameTaken = QStringLiteral("Location Name already Exists"),
            .codeShort = QStringLiteral("Location code must be at least 3 characters long")};
}

} // namespace

EmLocationAdd::EmLocationAdd(PageDescriptor returnPage, QWidget* parent)
    : EmLocationForm(addLook(), addTexts(), std::move(returnPage), parent)
    , draft_(ProviderContainer::instance(), equipmentLocationAddProvider, this, {}) {
    setObjectName(QStringLiteral("emLocationAdd"));
    // Comes before build(), which takes a plain pointer to the draft, so the form is first built
    // on the state that startNew() leaves.
    draft_->startNew();
    build(fields(), draft_.get());
}

PageDescriptor EmLocationAdd::descriptor(PageDescriptor returnPage) {
    // The return page is captured by value, since the maker may run long after this call has
    // ended.
    return PageDescriptor(PageKinds::EmLocationAdd, {}, [returnPage](const PageDescriptor&) {
        return std::make_unique<EmLocationAdd>(returnPage);
    });
}

QCoro::Task<BaseResult> EmLocationAdd::send() {
    // Starting from an empty model leaves whatever the form doesn't edit at its empty value. The
    // text is complete before the first suspension, so no field is read afterwards.
    const QString text = json::writeCompactText(typed(EmLocationModel::empty()).toJson());
    co_return co_await ProviderContainer::instance().read(equipmentLocationMainListProvider).saveLocation(text);
}

PageDescriptor EmLocationAdd::savedPage() const {
    return returnPage().isNull() ? PageDescriptor(PageKinds::EmLocationManage) : returnPage();
}

void EmLocationAdd::goBack() {
    // Looked up before leaveTo() and kept for the dismiss, which then need not find the window
    // through a page already left.
    RootWindow* root = RootWindow::of(this);
    if (root) {
        root->loading().show(QStringLiteral("Loading"));
    }
    leaveTo(savedPage());
    if (root) {
        root->loading().dismiss();
    }
}

void EmLocationAdd::showEvent(QShowEvent* event) {
    EmLocationForm::showEvent(event);
    // Qt sends a show event at each showing, so the flag limits this to the first one.
    if (!shownOnce_) {
        shownOnce_ = true;
        autoHideLoadingModal(this);
    }
}

} // namespace qv
