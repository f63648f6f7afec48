#pragma once

#include "core/state/notifier.h"
#include "features/equipment_maintenance/model/em_room_model.h"

namespace qv {

// The images of a location or room being added, held in a room record for its image list. A new
// draft starts empty; images are never removed here.
class EmDraftImages : public Notifier<EmRoomModel> {
public:
    EmDraftImages()
        : Notifier<EmRoomModel>(EmRoomModel::empty()) {}

    // Drops what an earlier page left: the holder outlives its page until the event loop has
    // deleted it, so a page opened right after another finds the old draft still there.
    void startNew() {
        if (!state().imageList.isEmpty()) {
            setState(EmRoomModel::empty());
        }
    }

    void addImage(const EMImageModel& image) {
        QList<EMImageModel> images = state().imageList;
        images.append(image);
        setState(state().copyWith({.imageList = std::move(images)}));
    }
    // Replaces the first image of the same UUID; an unknown UUID changes nothing.
    void updateImage(const EMImageModel& image) {
        QList<EMImageModel> images = state().imageList;
        for (EMImageModel& held : images) {
            if (held.uuid == image.uuid) {
                held = image;
                setState(state().copyWith({.imageList = std::move(images)}));
                return;
            }
        }
    }
};

} // namespace qv
