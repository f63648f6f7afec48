#include "features/equipment_maintenance/presentation/em_list_panels.h"

#include "features/home/pages/page_kinds.h"
#include "widgets/elements/plain_label.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Until the detail panels exist: the record's name and a close button.
QWidget* namedPanel(const QString& name, std::function<void()> close) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("emPlacePanel"));
    auto* column = new QVBoxLayout(panel);
    auto* button = new QPushButton(QStringLiteral("Close"), panel);
    button->setObjectName(QStringLiteral("emPlacePanelClose"));
    QObject::connect(button, &QPushButton::clicked, panel, [close = std::move(close)] { close(); });
    column->addWidget(button, 0, Qt::AlignLeft);
    column->addWidget(new PlainLabel(name, panel));
    column->addStretch(1);
    return panel;
}

} // namespace

QWidget* emLocationPanel(const EmLocationModel& location, const PageDescriptor&, std::function<void()> close) {
    return namedPanel(location.name, std::move(close));
}

PageDescriptor emLocationFullPage(const PageDescriptor&, const EmLocationModel&) {
    return PageDescriptor(PageKinds::EmLocationView);
}

QWidget* emRoomPanel(const EmRoomModel& room, const PageDescriptor&, std::function<void()> close) {
    return namedPanel(room.name, std::move(close));
}

PageDescriptor emRoomFullPage(const PageDescriptor&, const EmRoomModel&) {
    return PageDescriptor(QStringLiteral("EmRoomView"));
}

} // namespace qv
