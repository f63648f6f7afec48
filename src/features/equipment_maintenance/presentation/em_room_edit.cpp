/*
 * Sets up the page that changes an existing room on top of the shared room form. The constructor
 * puts the room's images into a draft owned by the page, fills the fields and then builds the
 * page. On a save, send() lays the typed values over the stored room, so that what the form
 * doesn't edit is sent back as it came.
 */
#include "features/equipment_maintenance/presentation/em_room_edit.h"

#include "core/state/provider_container.h"
#include "features/equipment_maintenance/providers/equipment_room_main_list.h"

namespace qv {

namespace {

EmPlaceFormLook roomEditLook() {
    return {.title = QStringLiteral("Equipment Maintenance | Rooms"),
            .subtitle = QStringLiteral("Edit Room"),
            .detailsGlyph = EmGlyph::room,
            .detailsTitle = QStringLiteral("Room Details"),
            .saveText = QStringLiteral("Save Changes"),
            .duplicateReply = QStringLiteral("Room Name already Exists")};
}

} // namespace

EmRoomEdit::EmRoomEdit(PageDescriptor returnPage, EmRoomModel room, QWidget* parent)
    : EmRoomForm(roomEditLook(), std::move(returnPage), parent)
    , room_(std::move(room)) {
    setObjectName(QStringLiteral("emRoomEdit"));
    // The images are put in sequence order first, and the draft holds them before build() gets its
    // address.
    ownImages_.setState(EmRoomModel::empty().copyWith({.imageList = imagesBySequence(room_.imageList)}));
    // The base constructor has already made the fields, so they can be filled here.
    fill(room_);
    build(fields(), &ownImages_);
}

PageDescriptor EmRoomEdit::descriptor(PageDescriptor returnPage, EmRoomModel room) {
    return PageDescriptor(PageKinds::EmRoomEdit, {}, [returnPage, room](const PageDescriptor&) {
        return std::make_unique<EmRoomEdit>(returnPage, room);
    });
}

void EmRoomEdit::beforeLeaving() {
    // Takes the thumbnail address the room was opened with as well as the images now in the form.
    evictThumbnails(room_.imageThumbURL, images());
}

QCoro::Task<BaseResult> EmRoomEdit::send() {
    const QString text = json::writeCompactText(typed(room_).toJson());
    co_return co_await ProviderContainer::instance().read(equipmentRoomMainListProvider).updateRoom(text);
}

} // namespace qv
