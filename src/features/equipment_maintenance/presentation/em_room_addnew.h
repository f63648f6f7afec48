#pragma once

#include "core/state/watch.h"
#include "features/equipment_maintenance/presentation/em_room_form.h"
#include "features/equipment_maintenance/providers/equipment_room_add.h"

namespace qv {

// The page that creates a room; its draft images live in the add-room holder and end with the
// page. The back arrow shows only with a page to return to; a save goes there, or to a new room list.
class EmRoomAddnew : public EmRoomForm {
    Q_OBJECT
public:
    // `number` is 0 at every caller and changes nothing.
    explicit EmRoomAddnew(PageDescriptor returnPage = {}, int number = 0, QWidget* parent = nullptr);

    static PageDescriptor descriptor(PageDescriptor returnPage = {}, int number = 0);

protected:
    QCoro::Task<BaseResult> send() override;
    PageDescriptor savedPage() const override;
    QString savedText() const override { return QStringLiteral("Room created successfully."); }

private:
    Watch<EquipmentRoomAdd> draft_;
};

} // namespace qv
