/*
 * Sets up the page that creates a room on top of the shared room form, which supplies the fields,
 * their checks and the typed values. The constructor starts a fresh draft and hands it to build()
 * together with the fields. On a save, send() writes the form's values over an empty room and
 * passes the JSON to the room list's provider, and savedPage() picks the page that follows.
 */
#include "features/equipment_maintenance/presentation/em_room_addnew.h"

#include "core/state/provider_container.h"
#include "features/equipment_maintenance/providers/equipment_room_main_list.h"
#include "features/home/pages/page_kinds.h"

namespace qv {

namespace {

EmPlaceFormLook addLook(bool backArrow) {
    return {.title = QStringLiteral("Equipment Maintenance | Rooms"),
            .subtitle = QStringLiteral("Add New Room"),
            .detailsGlyph = EmGlyph::room,
            .detailsTitle = QStringLiteral("Room Details"),
            .saveText = QStringLiteral("Add Room"),
            .backArrow = backArrow,
            .overlayWhileSending = true,
            .duplicateReply = QStringLiteral("Room Name already Exists")};
}

} // namespace

EmRoomAddnew::EmRoomAddnew(PageDescriptor returnPage, int number, QWidget* parent)
    : EmRoomForm(addLook(!returnPage.isNull()), returnPage, parent)
    , draft_(ProviderContainer::instance(), equipmentRoomAddProvider, this, {}) {
    Q_UNUSED(number);
    setObjectName(QStringLiteral("emRoomAddnew"));
    // The draft is started before build() receives it, so the page is laid out over a new draft
    // and not over what the holder had before.
    draft_->startNew();
    build(fields(), draft_.get());
}

PageDescriptor EmRoomAddnew::descriptor(PageDescriptor returnPage, int number) {
    QVariantMap arguments{{PageKinds::kNumber, number}};
    // The lambda holds its own copies, because the page may be made long after this call has
    // returned.
    return PageDescriptor(PageKinds::EmRoomAddnew, arguments, [returnPage, number](const PageDescriptor&) {
        return std::make_unique<EmRoomAddnew>(returnPage, number);
    });
}

QCoro::Task<BaseResult> EmRoomAddnew::send() {
    const QString text = json::writeCompactText(typed(EmRoomModel::empty()).toJson());
    co_return co_await ProviderContainer::instance().read(equipmentRoomMainListProvider).saveRoom(text);
}

PageDescriptor EmRoomAddnew::savedPage() const {
    // The fallback descriptor carries a page kind and no maker of its own.
    return returnPage().isNull() ? PageDescriptor(PageKinds::EmRoomManage) : returnPage();
}

} // namespace qv
