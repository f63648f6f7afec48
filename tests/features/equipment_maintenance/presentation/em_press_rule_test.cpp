#include "em_place_pages_fixture.h"
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/presentation/em_list_panels.h"
#include "features/equipment_maintenance/presentation/em_location_view.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"
#include "features/equipment_maintenance/presentation/em_room_view.h"
#include "features/equipment_maintenance/widgets/em_location_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_room_detail_panel.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"
#include "support/press_times.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/snack_bar_host.h"

#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

EmLocationModel storedLocation() {
    EmLocationModel location = EmLocationModel::empty();
    location.id = 2;
    location.name = QStringLiteral("Cold Storage");
    location.code = QStringLiteral("CST");
    return location;
}

EmRoomModel storedRoom() {
    return EmRoomModel::empty().copyWith({.id = 1,
                                          .locationId = 1,
                                          .locationName = QStringLiteral("Main Plant"),
                                          .name = QStringLiteral("Kill Floor")});
}

class EmPressRuleTest : public EmPlacePagesTest {
protected:
    QStringList notices() const { return noticesShownOrWaiting(*root); }
    void grantPlaceRights() {
        CCommon::currentUser->ProfileCode = QStringLiteral("EMT");
        for (const char* code : {"EQM_EM_LOCATION_MANAGE", "EQM_EM_ROOMS_MANAGE", "EQM_PM_SCHEDULE_MANAGE"}) {
            box(kBoxUserAccessCache)
                .add(BoxValue::record(HiveUserMenuAccess{"EMT", QString::fromLatin1(code), "EQM", true, true,
                                                         true, true, false, false, false}));
        }
    }
};

// Every save and delete button of the places and schedules: one request a burst (expectOneRequestPerBurst).
TEST_F(EmPressRuleTest, ABurstMadeBeforeTheFailureShowedSavesOrDeletesOnce) {
    grantPlaceRights();
    const struct {
        const char* name;
        QString procedure;
        std::function<QWidget*()> open;
        bool asks; // a delete asks first
    } cases[] = {
        {"Save Location", EmLocationService::kInsertProcedure,
         [this]() -> QWidget* {
             auto* page = open<EmLocationAdd>(emLocationAddPage({}));
             if (!page) {
                 return nullptr;
             }
             type(page->nameField(), "East Dock");
             type(page->codeField(), "ED-01");
             return page->saveButton();
         },
         false},
        {"Save Changes of a location", EmLocationService::kUpdateProcedure,
         [this]() -> QWidget* {
             auto* page = open<EmLocationEdit>(emLocationEditPage({}, storedLocation()));
             return page ? page->saveButton() : nullptr;
         },
         false},
        {"Save Changes of a room", EmRoomService::kUpdateProcedure,
         [this]() -> QWidget* {
             auto* page = open<EmRoomEdit>(emRoomEditPage({}, storedRoom()));
             return page ? page->saveButton() : nullptr;
         },
         false},
        {"Delete of a location", EmLocationService::kDeleteProcedure,
         [this]() -> QWidget* {
             auto* view = open<EmLocationView>(emLocationFullPage({}, storedLocation()));
             return view ? view->panel()->actionButton("Delete") : nullptr;
         },
         true},
        {"Delete of a room", EmRoomService::kDeleteProcedure,
         [this]() -> QWidget* {
             auto* view = open<EmRoomView>(emRoomFullPage({}, storedRoom()));
             return view ? view->panel()->actionButton("Delete") : nullptr;
         },
         true},
        {"Delete of a PM schedule", EmPMScheduleService::kDeleteProcedure,
         [this]() -> QWidget* {
             EmPMScheduleModel schedule =
                 EmPMScheduleModel::empty().copyWith({.title = QStringLiteral("Belts")});
             schedule.id = 3;
             schedule.createdById = 17; // the signed-in user's own
             auto* view = open<EmPMScheduleView>(emPMScheduleViewPage(schedule, {}));
             return view ? view->findChild<QWidget*>("pmViewDelete") : nullptr;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend->setReplyForProcedure(c.procedure, StandinReply::failure("SP-1", "Refused"));
        QWidget* button = c.open();
        ASSERT_NE(button, nullptr);
        const auto answerDelete = [&] {
            DialogPopup* question = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (question = root->dialogHost().topDialog()) != nullptr; }));
            ASSERT_TRUE(question->press("Delete"));
        };
        expectOneRequestPerBurst(
            {.button = button,
             .failuresShown = [&] { return notices().count("Refused"); },
             .requests = [&] { return requestsFor(c.procedure).size(); },
             .afterFirstPress = c.asks ? std::function<void()>(answerDelete) : [] {},
             .afterLatePresses = [&] { EXPECT_EQ(root->dialogHost().topDialog(), nullptr); }});
        root->snackBarHost().clearSnackBars();
    }
}

} // namespace
} // namespace qv::test
