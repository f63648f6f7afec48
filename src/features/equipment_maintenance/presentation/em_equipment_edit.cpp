/*
 * Supplies the "change equipment" side of the equipment form from its own copy of a record.
 * Pictures are edited in a plain list, so each handler must call picturesChanged itself after a
 * change. On save the form merges its fields into record_, sends the result as an update and then
 * runs afterSuccess.
 */
#include "features/equipment_maintenance/presentation/em_equipment_edit.h"

#include "features/equipment_maintenance/providers/equipment_main.h"
#include "widgets/images/picture_cache.h"

#include <algorithm>

namespace qv {

// The base gets a copy before record is moved into record_, and pictures_ reads record_, not the
// emptied parameter. This relies on record_ being declared before pictures_.
EmEquipmentEdit::EmEquipmentEdit(PageDescriptor returnPage, EmEquipmentModel record, QWidget* parent)
    : EmEquipmentForm({QStringLiteral("Edit Equipment"), QStringLiteral("unassigned"), QStringLiteral("Save Changes")},
                      record, std::move(returnPage), parent)
    , record_(std::move(record))
    , pictures_(record_.imageList) {
    setObjectName(QStringLiteral("emEquipmentEdit"));
    // Stable, so pictures with equal sequence keep their received order: 2, 1a, 1b becomes 1a, 1b,
    // 2.
    std::stable_sort(pictures_.begin(), pictures_.end(),
                     [](const EMImageModel& a, const EMImageModel& b) { return a.sequence < b.sequence; });
    picturesChanged();
}

void EmEquipmentEdit::pictureAdded(const EMImageModel& image) {
    pictures_.append(image);
    picturesChanged();
}

void EmEquipmentEdit::pictureReplaced(int index, const EMImageModel& image) {
    // An index outside the list changes nothing and triggers no refresh.
    if (index >= 0 && index < pictures_.size()) {
        pictures_[index] = image;
        picturesChanged();
    }
}

void EmEquipmentEdit::pictureRemoved(int index) {
    if (index >= 0 && index < pictures_.size()) {
        pictures_.removeAt(index);
        picturesChanged();
    }
}

void EmEquipmentEdit::pictureMoved(int from, int to) {
    pictures_.move(from, to);
    picturesChanged();
}

QCoro::Task<BaseResult> EmEquipmentEdit::send(EmEquipmentModel record) {
    // Held by the coroutine, so it lasts until the update has answered even if the page is gone.
    auto main = std::make_shared<EquipmentMain>();
    co_return co_await main->updateEquipment(std::move(record));
}

// The record's thumbnail, each picture's in list order, then the record's again: the list, panel and
// view pages fetch the changed pictures instead of showing the ones they held.
QCoro::Task<> EmEquipmentEdit::afterSuccess(const EmEquipmentModel& record) {
    PictureCache& cache = PictureCache::instance();
    const QString thumb = record.imageThumbURL.value_or(QString());
    cache.evict(thumb);
    for (const EMImageModel& image : record.imageList) {
        cache.evict(image.imageThumbURL.value_or(QString()));
    }
    cache.evict(thumb);
    co_return;
}

} // namespace qv
