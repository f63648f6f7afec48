/*
 * Stacks the app bar over a detail panel that fills the remaining height, both fed from the room
 * passed to the constructor.
 */
#include "features/equipment_maintenance/presentation/em_room_view.h"

#include "features/equipment_maintenance/widgets/em_room_detail_panel.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/app_bar_sub_page.h"

#include <QVBoxLayout>

namespace qv {

EmRoomView::EmRoomView(PageDescriptor returnPage, EmRoomModel room, QWidget* parent)
    : QWidget(parent)
    , subtitle_(QStringLiteral("View Room | ") + room.name) {
    setObjectName(QStringLiteral("emRoomView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Equipment Maintenance"), subtitle_));
    panel_ = new EmRoomDetailPanel(std::move(room), std::move(returnPage), {}, false);
    column->addWidget(panel_, 1);
}

PageDescriptor EmRoomView::descriptor(PageDescriptor returnPage, EmRoomModel room) {
    // Return page and room are captured by value, so the descriptor can make the page after the
    // caller's copies are gone.
    return PageDescriptor(PageKinds::EmRoomView, {}, [returnPage, room](const PageDescriptor&) {
        return std::make_unique<EmRoomView>(returnPage, room);
    });
}

} // namespace qv
