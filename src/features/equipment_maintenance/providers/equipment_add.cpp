/*
 * Changes the image list on a copy and hands that to setState, so the held state is not edited in
 * place.
 */
#include "features/equipment_maintenance/providers/equipment_add.h"

namespace qv {

void EquipmentAdd::addImage(const EMImageModel& image) {
    QList<EMImageModel> images = state().imageList;
    images.append(image);
    setState(state().copyWith({.imageList = std::move(images)}));
}

void EquipmentAdd::updateImage(const EMImageModel& image) {
    QList<EMImageModel> images = state().imageList;
    for (EMImageModel& held : images) {
        if (held.uuid == image.uuid) {
            held = image;
            setState(state().copyWith({.imageList = std::move(images)}));
            // The loop must stop here: the list it walks was moved from.
            return;
        }
    }
}

} // namespace qv
