#pragma once

#include "features/equipment_maintenance/presentation/em_room_form.h"
#include "features/home/pages/page_kinds.h"

namespace qv {

// The page that changes a room. It works on its own copy of the room handed in, so leaving without
// a save changes nothing another page shows; a save shows a new room list. Without a room (as the
// module's page list holds it) the page is empty.
class EmRoomEdit : public EmRoomForm {
    Q_OBJECT
public:
    explicit EmRoomEdit(PageDescriptor returnPage = {}, EmRoomModel room = EmRoomModel::empty(),
                        QWidget* parent = nullptr);

    static PageDescriptor descriptor(PageDescriptor returnPage, EmRoomModel room);

    const EmRoomModel& room() const { return room_; }

protected:
    QCoro::Task<BaseResult> send() override;
    void beforeLeaving() override;
    PageDescriptor savedPage() const override { return PageDescriptor(PageKinds::EmRoomManage); }
    QString savedText() const override { return QStringLiteral("Room updated successfully."); }

private:
    EmRoomModel room_;
    EmDraftImages ownImages_;
};

} // namespace qv
