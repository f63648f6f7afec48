/*
 * Supplies the "new equipment" side of the equipment form: an empty starting record, pictures kept
 * in a provider's draft, and an add request on save. Picture edits go from the form into the
 * draft; its change callback runs picturesChanged, which reads them back through pictures(). The
 * handlers here therefore do not refresh the rows themselves.
 */
#include "features/equipment_maintenance/presentation/em_equipment_add.h"

#include "core/state/provider_container.h"
#include "features/equipment_maintenance/providers/equipment_main.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/notices/common_dialogs.h"

#include <QTimer>

namespace qv {

EmEquipmentAdd::EmEquipmentAdd(PageDescriptor returnPage, QWidget* parent)
    : EmEquipmentForm({QStringLiteral("Add New Equipment"), QString(), QStringLiteral("Save Equipment")},
                      EmEquipmentModel::empty(), std::move(returnPage), parent)
    , draft_(ProviderContainer::instance(), equipmentAddProvider, this, [this] { picturesChanged(); }) {
    setObjectName(QStringLiteral("emEquipmentAdd"));
    // Has to be called here: during the base constructor this class's pictures() and draft_ do not
    // exist yet.
    picturesChanged();
    // Runs once control is back in the event loop, after construction is over. With this as
    // context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { autoHideLoadingModal(this); });
}

PageDescriptor EmEquipmentAdd::descriptor(PageDescriptor returnPage) {
    // The return page is captured by value, so the factory can build the page repeatedly.
    return PageDescriptor(PageKinds::EmEquipmentAdd, {}, [returnPage](const PageDescriptor&) {
        return std::make_unique<EmEquipmentAdd>(returnPage);
    });
}

QList<EMImageModel> EmEquipmentAdd::pictures() const {
    return draft_->state().imageList;
}

void EmEquipmentAdd::setPictures(QList<EMImageModel> images) {
    draft_->setState(draft_->state().copyWith({.imageList = std::move(images)}));
}

void EmEquipmentAdd::pictureAdded(const EMImageModel& image) {
    draft_->addImage(image);
}

void EmEquipmentAdd::pictureReplaced(int, const EMImageModel& image) {
    // The index goes unused; the draft gets only the new image.
    draft_->updateImage(image);
}

void EmEquipmentAdd::pictureRemoved(int index) {
    QList<EMImageModel> images = pictures();
    // An index outside the list leaves the draft untouched.
    if (index >= 0 && index < images.size()) {
        images.removeAt(index);
        setPictures(std::move(images));
    }
}

void EmEquipmentAdd::pictureMoved(int from, int to) {
    QList<EMImageModel> images = pictures();
    // QList::move needs both positions to lie inside the list.
    images.move(from, to);
    setPictures(std::move(images));
}

// The save holds its own list notifier: it starts no list load and outlives the screen if need be.
QCoro::Task<BaseResult> EmEquipmentAdd::send(EmEquipmentModel record) {
    auto main = std::make_shared<EquipmentMain>();
    co_return co_await main->addEquipment(std::move(record));
}

EmEquipmentModel EmEquipmentAdd::baseRecord() const {
    EmEquipmentModel record = EmEquipmentModel::empty();
    // Set to 0 whatever empty() puts there.
    record.id = 0;
    return record;
}

} // namespace qv
