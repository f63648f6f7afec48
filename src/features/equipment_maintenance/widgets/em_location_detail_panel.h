#pragma once

#include "core/state/watch.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_place_detail_panel.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QStackedWidget>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace qv {

class EmRecordOpener;
class HoverScrollRow;
class ListRow;
class PmScheduleByLocation;
class RoomsByLocation;
class TopEquipmentByRoom;
class WorkOrderByLocation;

// A section's body by the state of what it watches: a spinner while loading, else its content.
class EmSectionBody : public QStackedWidget {
    Q_OBJECT
public:
    explicit EmSectionBody(QWidget* parent = nullptr);

    void showLoading();
    // Replaces the shown content (the old one is deleted).
    void showContent(QWidget* content);
    bool isLoadingShown() const;
    QWidget* content() const { return content_; }
    // The InlineEmpty or InlineError text shown, "" otherwise.
    QString messageText() const;

private:
    void keepFocusInPlace();

    QWidget* spinner_;
    QWidget* content_ = nullptr;
};

// The up to 10 work orders or schedules of a location as rows in a bordered panel, or its empty or
// failure text.
class EmPanelListSection : public EmSectionBody {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 10;

    struct Row {
        QString title;
        QString subtitle;
        QColor accent;
    };

    explicit EmPanelListSection(QString emptyText, QString failureText, QWidget* parent = nullptr);

    // At most kMaxRows of them; a tap on row i runs onTap(i).
    void showRows(const QList<Row>& rows, std::function<void(int)> onTap);
    void showEmptyText();
    // The failure text, and "Try again" calling `retry`.
    void showFailure(std::function<void()> retry);

    QList<ListRow*> rows() const;
    int dividerCount() const;

private:
    QString emptyText_;
    QString failureText_;
};

// One room that holds equipment: its name, its count, "View All" and its first equipment as posters.
class EmRoomEquipmentCard : public QWidget {
    Q_OBJECT
public:
    EmRoomEquipmentCard(EmRoomModel room, PageDescriptor returnPage, EmRecordOpener* opener,
                        QWidget* parent = nullptr);

    const EmRoomModel& room() const { return room_; }
    QString titleText() const;
    QString countText() const;
    QPushButton* viewAllButton() const { return viewAll_; }
    EmSectionBody* body() const { return body_; }
    // The posters' row, nullptr while loading, failed or empty.
    HoverScrollRow* posterRow() const;

private:
    void render();

    EmRoomModel room_;
    PageDescriptor returnPage_;
    EmRecordOpener* opener_;
    QPushButton* viewAll_;
    EmSectionBody* body_;
    QList<EmEquipmentModel> equipment_;
    Watch<TopEquipmentByRoom> watch_;
};

// The rooms of a location: a card for each room with equipment, then the others as posters.
class EmLocationRoomsSection : public EmSectionBody {
    Q_OBJECT
public:
    EmLocationRoomsSection(qint64 locationId, PageDescriptor returnPage, EmRecordOpener* opener,
                           QWidget* parent = nullptr);

    QList<EmRoomEquipmentCard*> equipmentCards() const;
    // "Other Rooms" and its row, nullptr when every room holds equipment.
    HoverScrollRow* otherRoomsRow() const;
    bool hasOtherRoomsHeader() const;

private:
    void render();

    PageDescriptor returnPage_;
    EmRecordOpener* opener_;
    QList<EmRoomModel> rooms_;
    Watch<RoomsByLocation> watch_;
};

// One location for reading: the action bar (by the rights on "EQM_EM_LOCATION_MANAGE"), its
// pictures and details, its rooms with their equipment, and its work orders and schedules. Hosted
// beside a list (embedded, with the host's close action) or as the body of EmLocationView.
// returnPage is shown by "Back" and after a delete and handed to every page opened from here; a
// null one stands for a new location list.
class EmLocationDetailPanel : public EmPlaceDetailPanel {
    Q_OBJECT
public:
    EmLocationDetailPanel(EmLocationModel location, PageDescriptor returnPage = {},
                          std::function<void()> onClose = {}, bool embedded = false,
                          QWidget* parent = nullptr);

    const EmLocationModel& location() const { return location_; }
    EmLocationRoomsSection* roomsSection() const { return rooms_; }
    EmPanelListSection* workOrdersSection() const { return workOrders_; }
    EmPanelListSection* schedulesSection() const { return schedules_; }

protected:
    QCoro::Task<BaseResult> sendDelete() override;

private:
    void addSections(QVBoxLayout* column);
    void renderWorkOrders();
    void renderSchedules();

    EmLocationModel location_;
    EmLocationRoomsSection* rooms_ = nullptr;
    EmPanelListSection* workOrders_ = nullptr;
    EmPanelListSection* schedules_ = nullptr;
    QList<EMWorkOrderModel> workOrderRows_;
    QList<EmPMScheduleModel> scheduleRows_;
    Watch<WorkOrderByLocation> workOrderWatch_;
    Watch<PmScheduleByLocation> scheduleWatch_;
};

} // namespace qv
