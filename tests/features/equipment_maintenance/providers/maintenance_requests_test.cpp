/*
 * Pins down which procedure each service method and holder calls and the exact JSON text it sends.
 * Both tests walk a table of cases against a recording gateway, clear its calls before each one
 * and expect exactly one call afterwards. The first checks that services hand text and reply
 * through unchanged; the second checks the text that holders and providers build themselves. The
 * replies are failures throughout, as only the requests and the passing on of the reply matter.
 */
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/data/em_work_order_service.h"
#include "features/equipment_maintenance/providers/equipment_location.h"
#include "features/equipment_maintenance/providers/equipment_room_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/equipment_room_edit.h"
#include "features/equipment_maintenance/providers/pm_schedule_add.h"
#include "features/equipment_maintenance/providers/pm_schedule_all_list.h"
#include "features/equipment_maintenance/providers/pm_schedule_by_equipment.h"
#include "features/equipment_maintenance/providers/pm_schedule_delete.h"
#include "features/equipment_maintenance/providers/top_equipment_by_room.h"
#include "features/equipment_maintenance/providers/work_order_by_equipment.h"
#include "features/equipment_maintenance/providers/work_order_delete.h"
#include "maintenance_gateway_fixture.h"

#include <functional>

namespace qv::test {
namespace {

TEST(MaintenanceServicesTest, EachOperationSendsTheCallersTextToItsOwnProcedure) {
    // The call is type-erased, so methods of four different service classes fit into one table.
    struct Case {
        const char* procedure;
        std::function<QCoro::Task<ApiResult>(QString)> call;
    };
    EmLocationService locations;
    EmRoomService rooms;
    EmPMScheduleService schedules;
    EMWorkOrderService workOrders;
    // Keeps a reference to the service and a copy of the method pointer, so the services must
    // outlive the table; they are declared above it for that reason.
    auto bind = [](auto& service, auto method) {
        return [&service, method](QString text) { return (service.*method)(std::move(text)); };
    };
    // Names are compared exactly, prefix included: the schedule insert has no "dbo." in front,
    // unlike the other procedures here.
    const Case cases[] = {
        {"dbo.sp_mb_em_location_dropdown_select", bind(locations, &EmLocationService::getEMLocationDropdown)},
        {"dbo.sp_em_Location_Insert", bind(locations, &EmLocationService::emLocationInsert)},
        {"dbo.sp_em_Location_Update", bind(locations, &EmLocationService::emLocationUpdate)},
        {"dbo.sp_em_Location_byID_Select", bind(locations, &EmLocationService::emLocationByIDSelect)},
        {"dbo.sp_em_Location_List_Select", bind(locations, &EmLocationService::getEMLocationListSelect)},
        {"dbo.sp_em_Location_Delete", bind(locations, &EmLocationService::emLocationDelete)},
        {"dbo.sp_mb_em_room_dropdown_select", bind(rooms, &EmRoomService::getEMRoomDropdown)},
        {"dbo.sp_em_Room_Insert", bind(rooms, &EmRoomService::emRoomInsert)},
        {"dbo.sp_em_Room_Update", bind(rooms, &EmRoomService::emRoomUpdate)},
        {"dbo.sp_em_Room_byID_Select", bind(rooms, &EmRoomService::emRoomSelect)},
        {"dbo.sp_em_Room_List_Select", bind(rooms, &EmRoomService::getEMRoomListSelect)},
        {"dbo.sp_em_Room_Delete", bind(rooms, &EmRoomService::emRoomDelete)},
        {"dbo.sp_mb_em_pm_schedule_list_select", bind(schedules, &EmPMScheduleService::pmScheduleListSelect)},
        {"sp_mb_em_pm_schedule_insert", bind(schedules, &EmPMScheduleService::pmScheduleInsert)},
        {"dbo.sp_mb_em_pm_schedule_update", bind(schedules, &EmPMScheduleService::pmScheduleUpdate)},
        {"dbo.sp_mb_em_pm_schedule_delete", bind(schedules, &EmPMScheduleService::pmScheduleDelete)},
        {"dbo.sp_mb_em_work_order_list_select", bind(workOrders, &EMWorkOrderService::workOrderListSelect)},
        {"dbo.sp_mb_em_work_order_insert", bind(workOrders, &EMWorkOrderService::workOrderInsert)},
        {"dbo.sp_mb_em_work_order_update", bind(workOrders, &EMWorkOrderService::workOrderUpdate)},
        {"dbo.sp_mb_em_work_order_delete", bind(workOrders, &EMWorkOrderService::workOrderDelete)},
    };
    // There is no fixture in this test, so the gateway is installed here and removed again at the
    // end.
    auto gateway = std::make_shared<RecordingGateway>();
    ApiGateway::setInstance(gateway);
    // A failure reply shows that services return it as it came, without throwing or replacing it.
    gateway->reply =
        RecordingGateway::failure(QStringLiteral("NET-408"), QStringLiteral("Request timed out."));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        gateway->calls.clear();
        // The space after the colon is deliberate: a service that parsed the text and wrote it out
        // compactly would send {"ID":3} and fail the comparison below.
        const ApiResult reply = runTask(c.call(QStringLiteral(R"({"ID": 3})")));
        // Stops the test if there is no call, since the next lines read the first entry.
        ASSERT_EQ(gateway->calls.size(), 1);
        EXPECT_EQ(gateway->calls[0].target, c.procedure);
        EXPECT_EQ(gateway->calls[0].jsonText, R"({"ID": 3})");
        EXPECT_EQ(reply, gateway->reply);
    }
    ApiGateway::setInstance(nullptr);
}

using MaintenanceRequestsTest = MaintenanceGatewayTest;

TEST_F(MaintenanceRequestsTest, EachHolderSendsItsProcedureTheExactText) {
    // A null text means that only the procedure is compared.
    struct Case {
        const char* what;
        std::function<void(ProviderContainer&)> run;
        const char* procedure;
        const char* text;
    };
    // Selecting by id sends the id as text, {"ID":"12"}, while deleting sends a number, {"ID":12}.
    // The work-order and schedule deletes use a lower-case key. Exact text comparison keeps these
    // forms apart.
    const Case cases[] = {
        {"location by id", [](ProviderContainer&) { runTask(EquipmentLocation().recordSelect("12")); },
         "dbo.sp_em_Location_byID_Select", R"({"ID":"12"})"},
        {"location delete", [](ProviderContainer&) { runTask(EquipmentLocation().deleteLocation(12)); },
         "dbo.sp_em_Location_Delete", R"({"ID":12})"},
        {"room by id", [](ProviderContainer&) { runTask(EquipmentRoomEdit().recordSelect("31")); },
         "dbo.sp_em_Room_byID_Select", R"({"ID":"31"})"},
        {"room delete", [](ProviderContainer&) { runTask(EquipmentRoomEdit().deleteRoom(31)); },
         "dbo.sp_em_Room_Delete", R"({"ID":31})"},
        {"rooms of a location",
         [this](ProviderContainer&) {
             EquipmentRoomDrpDwnList list(maintenanceServiceReady());
             // The drop-down sends a request of its own when created. Waiting for it and clearing
             // the calls leaves refreshList's request as the only one counted.
             settle([&] { return !list.state().isLoading(); });
             runTask(list.refreshList("9"));
         },
         "dbo.sp_mb_em_room_dropdown_select", R"({"ID":"9"})"},
        {"room drop-down build",
         [](ProviderContainer&) {
             // Here the holder's own first request is the one under test; with no location chosen
             // it sends "0" as the ID.
             EquipmentRoomDrpDwnList list(maintenanceServiceReady());
             // A failed ASSERT leaves only this lambda, not the test; the loop then still checks
             // the calls.
             ASSERT_TRUE(waitUntil([&] { return !list.state().isLoading(); }));
         },
         "dbo.sp_mb_em_room_dropdown_select", R"({"ID":"0"})"},
        {"work order delete", [](ProviderContainer&) { runTask(WorkOrderDelete().deleteWorkOrder(8)); },
         "dbo.sp_mb_em_work_order_delete", R"({"id":8})"},
        {"schedule insert",
         [](ProviderContainer&) { runTask(PmScheduleAdd().save(EmPMScheduleModel::empty())); },
         "sp_mb_em_pm_schedule_insert", nullptr},
        {"schedule delete", [](ProviderContainer&) { runTask(PmScheduleDelete().deleteSchedule(42)); },
         "dbo.sp_mb_em_pm_schedule_delete", R"({"id":42})"},
        {"every schedule",
         [](ProviderContainer& c) {
             // Watching is what creates the holder and starts its load. The watch ends with the
             // lambda, but the recorded call stays in the gateway for the checks in the loop.
             Watch<PmScheduleAllList> watch(c, pmScheduleAllListProvider);
             ASSERT_TRUE(waitUntil([&] { return !watch->state().isLoading(); }));
         },
         "dbo.sp_mb_em_pm_schedule_list_select", R"({"paging_page":1,"paging_limit":100000})"},
        {"schedules of an equipment",
         [](ProviderContainer& c) {
             // The key 7 goes into the request as equipment_id, so the back end does the
             // selecting, in one page of up to 100000 rows.
             Watch<PmScheduleByEquipment> watch(c, pmScheduleByEquipmentProvider(7));
             ASSERT_TRUE(waitUntil([&] { return !watch->state().isLoading(); }));
         },
         "dbo.sp_mb_em_pm_schedule_list_select",
         R"({"equipment_id":7,"paging_page":1,"paging_limit":100000})"},
        {"work orders of an equipment",
         [](ProviderContainer& c) {
             Watch<WorkOrderByEquipment> watch(c, workOrderByEquipmentProvider(5));
             ASSERT_TRUE(waitUntil([&] { return !watch->state().isLoading(); }));
         },
         "dbo.sp_mb_em_work_order_list_select",
         R"({"equipment_id":5,"paging_page":1,"paging_limit":100000})"},
        {"top equipment of a room",
         [](ProviderContainer& c) {
             // The key 4 is sent as selectedRoom with location 0 and an empty search key, and the
             // page is limited to 10 rows.
             Watch<TopEquipmentByRoom> watch(c, topEquipmentByRoomProvider(4));
             ASSERT_TRUE(waitUntil([&] { return !watch->state().isLoading(); }));
         },
         "dbo.sp_em_Equipment_List_Select",
         R"({"searchKey":"","selectedLocation":0,"selectedRoom":4,"paging_page":1,"paging_limit":10})"},
    };
    // Holders must finish loading on a refusal too, or the waits in the cases above would run out.
    gateway->reply = RecordingGateway::failure(QStringLiteral("SP-1"), QStringLiteral("refused"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gateway->calls.clear();
        // Each case gets a fresh container, so no holder from an earlier case can answer without a
        // request.
        ProviderContainer container;
        c.run(container);
        ASSERT_EQ(gateway->calls.size(), 1);
        EXPECT_EQ(gateway->calls[0].target, c.procedure);
        if (c.text) { // else the record's own JSON, checked with the record
            EXPECT_EQ(gateway->calls[0].jsonText, c.text);
        }
    }
}

} // namespace
} // namespace qv::test
