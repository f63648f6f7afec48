#pragma once

#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/home/pages/page_descriptor.h"

#include <QWidget>

namespace qv {

class EmRoomDetailPanel;

// The full page of one room: the module's app bar over the room's detail panel. It shows the room
// it was given; it does not read it again.
class EmRoomView : public QWidget {
    Q_OBJECT
public:
    explicit EmRoomView(PageDescriptor returnPage = {}, EmRoomModel room = EmRoomModel::empty(),
                        QWidget* parent = nullptr);

    static PageDescriptor descriptor(PageDescriptor returnPage, EmRoomModel room);

    EmRoomDetailPanel* panel() const { return panel_; }
    QString subtitle() const { return subtitle_; }

private:
    EmRoomDetailPanel* panel_;
    QString subtitle_;
};

} // namespace qv
