/*
 * Supplies the editing variant of the shared location form, working on a private copy of a
 * location. The constructor loads the copy's images and texts before the form is built. On a save
 * the typed values are laid over that copy and sent as JSON to the location provider.
 */
#include "features/equipment_maintenance/presentation/em_location_edit.h"

#include "core/state/provider_container.h"
#include "features/equipment_maintenance/providers/equipment_location.h"
#include "features/home/pages/page_kinds.h"

namespace qv {

namespace {

EmPlaceFormLook locationEditLook() {
    return {.title = QStringLiteral("Equipment Maintenance"),
            .subtitle = QStringLiteral("Edit Location"),
            .detailsGlyph = EmGlyph::location,
            .detailsTitle = QStringLiteral("Location Details"),
            .saveText = QStringLiteral("Save Changes"),
            .editImageCard = true,
            .overlayFromStart = true,
            .overlayWhileSending = true,
            .duplicateReply = QStringLiteral("Location Name already Exists")};
}

// Three description lines, against the default of one, give this page a multi-line editor; the
// base form therefore handles both editor types.
EmLocationFormTexts editTexts() {
    return {.nameLabel = QStringLiteral("Name"),
            .nameHint = QStringLiteral("Enter location name"),
            .codeLabel = QStringLiteral("Code"),
            .codeHint = QStringLiteral("Enter location code"),
            .descriptionLabel = QStringLiteral("Description"),
            .descriptionHint = QStringLiteral("Enter a description (optional)"),
            .descriptionLines = 3,
            .nameEmpty = QStringLiteral("Please enter a location name"),
            .nameShort = QStringLiteral("Name must be at least 3 characters"),
            .nameTaken = QStringLiteral("This location name already exists"),
            .codeShort = QStringLiteral("Code must be at least 3 characters")};
}

} // namespace

EmLocationEdit::EmLocationEdit(PageDescriptor returnPage, EmLocationModel location, QWidget* parent)
    : EmLocationForm(locationEditLook(), editTexts(), std::move(returnPage), parent)
    , location_(std::move(location)) {
    setObjectName(QStringLiteral("emLocationEdit"));
    // The draft's state is a room model, so the images travel in an otherwise empty room. A
    // location without an image list starts with an empty one.
    ownImages_.setState(EmRoomModel::empty().copyWith(
        {.imageList = imagesBySequence(location_.imageList.value_or(QList<EMImageModel>()))}));
    fill(location_);
    build(fields(), &ownImages_);
}

PageDescriptor EmLocationEdit::descriptor(PageDescriptor returnPage, EmLocationModel location) {
    // Both captures are copies, so each page made from the descriptor starts from the location as
    // it was handed in.
    return PageDescriptor(PageKinds::EmLocationEdit, {}, [returnPage, location](const PageDescriptor&) {
        return std::make_unique<EmLocationEdit>(returnPage, location);
    });
}

void EmLocationEdit::beforeLeaving() {
    // Takes the thumbnail address from the untouched copy, together with the images the form holds
    // at this moment.
    evictThumbnails(location_.imageThumbURL, images());
}

QCoro::Task<BaseResult> EmLocationEdit::send() {
    // typed() changes a copy of location_, so the id and other unedited fields go along, and a
    // repeated save starts from the same base.
    const QString text = json::writeCompactText(typed(location_).toJson());
    co_return co_await ProviderContainer::instance().read(equipmentLocationProvider).updateLocation(text);
}

} // namespace qv
