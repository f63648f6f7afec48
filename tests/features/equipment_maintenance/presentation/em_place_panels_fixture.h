#pragma once

#include "em_equipment_screens_fixture.h"
#include "features/equipment_maintenance/presentation/em_location_view.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_room_view.h"
#include "features/equipment_maintenance/widgets/em_location_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_room_detail_panel.h"
#include "features/equipment_maintenance/widgets/hover_poster.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/navigation/navigator.h"
#include "widgets/notices/loading_overlay.h"
#include "support/driven_clock.h"

#include <QEnterEvent>

namespace qv::test {

// The location and room panels over the stand-in, inside the home shell or on their own.
class EmPlacePanelsTest : public EmEquipmentScreensTest {
protected:
    static inline const QString kRoomList = QStringLiteral("dbo.sp_em_Room_List_Select");
    static inline const QString kRoomById = QStringLiteral("dbo.sp_em_Room_byID_Select");
    static inline const QString kLocationDelete = QStringLiteral("dbo.sp_em_Location_Delete");
    static inline const QString kRoomDelete = QStringLiteral("dbo.sp_em_Room_Delete");

    void TearDown() override {
        loose.reset();
        EmEquipmentScreensTest::TearDown();
    }

    // The create rights behind the "Work Order" and "PM Schedule" buttons.
    static void grantCreatePages() {
        grant(QStringLiteral("EQM_WORK_ORDER_MANAGE"), true, false, false);
        grant(QStringLiteral("EQM_PM_SCHEDULE_MANAGE"), true, false, false);
    }

    // Watched families live on while any page shows their id, so a test that opens one place twice
    // with other replies gives it another id.
    static EmLocationModel coldStoreB(qint64 id = 9) {
        EmLocationModel location = EmLocationModel::empty();
        location.id = id;
        location.code = QStringLiteral("CSB");
        location.name = QStringLiteral("Cold Store B");
        location.description = QStringLiteral("Second cold store");
        location.createdBy = QStringLiteral("ana");
        location.createdDate = DateTime::parse(QStringLiteral("2024-05-01T23:30:00")).value();
        location.imageList = QList<EMImageModel>();
        return location;
    }
    static EmRoomModel freezerRoom(qint64 id = 21) {
        return EmRoomModel::empty().copyWith({.id = id,
                                              .locationId = 9,
                                              .locationName = QStringLiteral("Cold Store B"),
                                              .name = QStringLiteral("Freezer 2"),
                                              .description = QStringLiteral("Minus twenty"),
                                              .createdDate = DateTime::parse(QStringLiteral("2024-06-02T08:00:00")),
                                              .createdBy = QStringLiteral("ana"),
                                              .countEquipment = 2});
    }
    // A room row as the room procedures send it.
    static QString roomRow(qint64 id, qint64 locationId, const QString& name, qint64 count) {
        return QStringLiteral(R"({"ID":%1,"LocationID":%2,"LocationName":"Cold Store B","Name":"%3",)"
                              R"("Description":"","CreatedDate":"2024-05-01T08:00:00","CreatedBy":"ana",)"
                              R"("CountEquipment":%4,"ImageList":[],"ImageThumbURL":null})")
            .arg(id)
            .arg(locationId)
            .arg(name)
            .arg(count);
    }
    static QString listOf(const QStringList& rows) { return QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']'); }

    // The location's full page in the shell, once its sections have loaded.
    EmLocationDetailPanel* openLocation(const EmLocationModel& location, const PageDescriptor& returnPage = {}) {
        spawn(selectedAppDrawerMenu().moveToWidget(emLocationViewPage(returnPage, location)));
        EmLocationView* page = shown<EmLocationView>();
        return page ? page->panel() : nullptr;
    }
    EmRoomDetailPanel* openRoom(const EmRoomModel& room, const PageDescriptor& returnPage = {}) {
        spawn(selectedAppDrawerMenu().moveToWidget(emRoomViewPage(returnPage, room)));
        EmRoomView* page = shown<EmRoomView>();
        return page ? page->panel() : nullptr;
    }
    static bool sectionsSettled(const EmLocationDetailPanel* p) {
        return !p->roomsSection()->isLoadingShown() && !p->workOrdersSection()->isLoadingShown() &&
               !p->schedulesSection()->isLoadingShown();
    }
    static QStringList inlineTexts(const QWidget* within) {
        QStringList texts;
        for (const InlineEmpty* empty : within->findChildren<InlineEmpty*>()) {
            texts << empty->message();
        }
        for (const InlineError* error : within->findChildren<InlineError*>()) {
            texts << error->message();
        }
        return texts;
    }
    // The posters a row shows, in order.
    static QList<HoverPosterFrame*> postersOf(const QWidget* row) {
        QList<HoverPosterFrame*> posters = row ? row->findChildren<HoverPosterFrame*>() : QList<HoverPosterFrame*>();
        std::sort(posters.begin(), posters.end(),
                  [](const QWidget* a, const QWidget* b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
        return posters;
    }
    // Lets the events posted so far run, and the shell end a move, without waiting for a timer.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
    }
    // The route on top of the navigator.
    QString topRoute() const {
        const QStringList names = root->navigator().pageNames();
        return names.isEmpty() ? QString() : names.last();
    }
    // The pointer comes to rest on the poster until its card opens.
    static void restOn(HoverPosterFrame* poster, DrivenClock& clock) {
        const QPointF at(poster->width() / 2.0, poster->height() / 2.0);
        QEnterEvent enter(at, poster->mapTo(poster->window(), at), poster->mapToGlobal(at));
        QCoreApplication::sendEvent(poster, &enter);
        clock.advance(std::chrono::milliseconds(HoverPosterFrame::kShowDelayMs));
    }
    // Presses "PM Schedule" and gives the preset of the add page it pushed, which it then closes.
    std::optional<EmAssetValues> pmSchedulePreset(EmPlaceDetailPanel* p) {
        click(p->actionButton(QStringLiteral("PM Schedule")));
        const QPointer<EmPMScheduleAdd> add(shown<EmPMScheduleAdd>());
        if (!add) {
            return std::nullopt;
        }
        const EmAssetValues preset = add->preset();
        root->navigator().pop();
        waitUntil([&] { return !add || !add->isVisible(); });
        return preset;
    }
    DialogPopup* topDialog() const { return root->dialogHost().topDialog(); }
    bool overlayHidden() const { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }

    std::unique_ptr<QWidget> loose;
};

} // namespace qv::test
