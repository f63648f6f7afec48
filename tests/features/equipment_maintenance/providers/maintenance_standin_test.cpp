#include "../em_equipment_fixture.h"
#include "features/equipment_maintenance/providers/equipment_location.h"
#include "features/equipment_maintenance/providers/equipment_location_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/equipment_location_main_list.h"
#include "features/equipment_maintenance/providers/equipment_room_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/equipment_room_main_list.h"
#include "features/equipment_maintenance/providers/pm_schedule_main_list.h"
#include "features/equipment_maintenance/providers/work_order_add.h"
#include "features/equipment_maintenance/providers/work_order_by_equipment.h"
#include "features/equipment_maintenance/providers/work_order_main_list.h"
#include "maintenance_gateway_fixture.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;
using MaintenanceStandinTest = EquipmentStandinTest;

// Keeps the order of the rows, so a comparison with the result checks sorting as well as content.
template <typename T> QStringList maintenanceNames(const QList<T>& rows) {
    QStringList names;
    for (const T& row : rows) {
        names << row.name;
    }
    return names;
}

// Starts from the empty model, so the saved record differs from it in name and code alone, and
// hands it over as compact JSON text. The result is returned unchecked because one caller expects
// a refusal.
BaseResult addLocation(EquipmentLocationMainList& list, const QString& name, const QString& code) {
    EmLocationModel location = EmLocationModel::empty();
    location.name = name;
    location.code = code;
    return runTask(list.saveLocation(json::writeCompactText(location.toJson())));
}

TEST_F(MaintenanceStandinTest, EachListReadsTheDemoRows) {
    EquipmentLocationMainList locations;
    runTask(locations.loadInitial());
    EXPECT_EQ(maintenanceNames(locations.list().items),
              (QStringList{"Main Plant", "Cold Storage", "Shipping Dock"}));
    EquipmentRoomMainList rooms;
    // The key is upper case while the rows read "Boning Room" and "Packaging Room", so the search
    // has to ignore case.
    runTask(rooms.loadInitial(QStringLiteral(R"({"SearchKey":"ROOM"})")));
    EXPECT_EQ(maintenanceNames(rooms.list().items), (QStringList{"Boning Room", "Packaging Room"}));
    EXPECT_EQ(rooms.list().items.first().locationName, "Main Plant");
    PmScheduleMainList schedules;
    runTask(schedules.loadInitial());
    EXPECT_EQ(schedules.list().items.size(), 12);
    EXPECT_FALSE(schedules.list().error.has_value());
    WorkOrderMainList workOrders;
    runTask(workOrders.loadInitial());
    // The first page holds 20 of the 25 demo orders. loadMore appends the other 5 instead of
    // replacing the page, and hasMore then turns false.
    EXPECT_EQ(workOrders.list().items.size(), 20);
    EXPECT_TRUE(workOrders.list().hasMore);
    runTask(workOrders.loadMore());
    EXPECT_EQ(workOrders.list().items.size(), 25);
    EXPECT_FALSE(workOrders.list().hasMore);

    EquipmentLocation one;
    runTask(one.recordSelect("2"));
    ASSERT_TRUE(one.state().hasValue());
    EXPECT_EQ(one.state().value().code, "CST");
    EquipmentRoomDrpDwnList roomEntries(maintenanceServiceReady());
    const QList<DropdownItemModel> entries = runTask(roomEntries.refreshList("2"));
    // Has to stop the test on a mismatch, since the lines below index entries[1].
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].text, "Blast Freezer");
    EXPECT_EQ(entries[1].id, "4");
}

TEST_F(MaintenanceStandinTest, AnInsertedLocationIsListedAndItsNameIsRefusedASecondTime) {
    EquipmentLocationMainList list;
    EXPECT_EQ(addLocation(list, "Annex", "AX").status, 1);
    EXPECT_EQ(addLocation(list, "East Dock", "ED").status, 1);
    // The code "A2" is new, so the refusal comes from the name alone.
    EXPECT_EQ(addLocation(list, "Annex", "A2"), (BaseResult{0, "SP-409", "Location Name already Exists"}));
    runTask(list.loadInitial());
    EXPECT_EQ(maintenanceNames(list.list().items),
              (QStringList{"Main Plant", "Cold Storage", "Shipping Dock", "Annex", "East Dock"}));
    // Finds the seeded row and the one added above, which shows that searches cover inserted rows
    // too.
    runTask(list.loadInitial(QStringLiteral(R"({"SearchKey":"DOCK"})")));
    EXPECT_EQ(maintenanceNames(list.list().items), (QStringList{"Shipping Dock", "East Dock"}));
}

TEST_F(MaintenanceStandinTest, AWorkOrderWithoutANumberGetsOneAndShowsUnderItsEquipment) {
    WorkOrderAdd add;
    const EMWorkOrderModel order = EMWorkOrderModel::empty().copyWith({.equipmentId = 5, .locationId = 2});
    EXPECT_EQ(runTask(add.save(order)).status, 1);
    ProviderContainer container;
    // Declared after the container it is given, so it is destroyed before it.
    Watch<WorkOrderByEquipment> watch(container, workOrderByEquipmentProvider(5));
    // The load ends asynchronously. Leaving the loading state can also mean an error, hence the
    // separate check for a value.
    ASSERT_TRUE(waitUntil([&] { return !watch->state().isLoading(); }));
    ASSERT_TRUE(watch->state().hasValue());
    ASSERT_FALSE(watch->state().value().isEmpty());
    // With 25 demo orders in place the new one gets number 26, padded to five digits.
    EXPECT_EQ(watch->state().value().last().workOrderNumber, "WO-00026");
}

TEST_F(MaintenanceStandinTest, AFirstPageHeldBackUntilANewerSearchAnsweredDoesNotReplaceIt) {
    // Queues one empty reply that is held back. The first search below takes it, and the second is
    // answered from the demo rows.
    backend->queueReplyForProcedure("dbo.sp_em_Room_List_Select", StandinReply::success("[]").held());
    EquipmentRoomMainList list;
    QCoro::Task<> old = list.loadInitial(QStringLiteral(R"({"SearchKey":"x"})"));
    // Waits until the old search has taken the held reply. Without this the newer search could
    // take it instead.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    runTask(list.loadInitial(QStringLiteral(R"({"SearchKey":"cooler"})")));
    EXPECT_EQ(maintenanceNames(list.list().items), QStringList{"Cooler 1"});
    EXPECT_EQ(backend->releaseHeld(), 1);
    // Lets the old task process its late, empty answer before the last check. If that answer were
    // applied, the list would be empty.
    runTask(std::move(old));
    EXPECT_EQ(maintenanceNames(list.list().items), QStringList{"Cooler 1"});
}

TEST_F(MaintenanceStandinTest, TheScheduleListFiltersByPriorityAndRecurrenceInTheOrderAsked) {
    struct Case {
        const char* filter;
        QList<qint64> ids;
    };
    // An empty filter text sets no limit, and two filters narrow together: High gives 3, 6, 9, 12
    // and Daily gives 2, 7, 12, so both give 12. Priority sorts by rank, not by text: among the
    // "Once" rows 6 is High and 1 is Low, and descending text order would put Low first.
    const QList<Case> cases{
        {R"({"Priority":"High","RecurrenceType":""})", {3, 6, 9, 12}},
        {R"({"Priority":"","RecurrenceType":"Daily"})", {2, 7, 12}},
        {R"({"Priority":"High","RecurrenceType":"Daily"})", {12}},
        {R"({"Priority":"Critical","RecurrenceType":"Monthly"})", {}},
        {R"({"Priority":"Low","SortBy":"title","SortDir":"asc"})", {1, 7, 4, 10}},
        {R"({"Priority":"Low","SortBy":"title","SortDir":"desc"})", {10, 4, 7, 1}},
        {R"({"RecurrenceType":"Once","SortBy":"priority","SortDir":"desc"})", {6, 11, 1}},
        {R"({"RecurrenceType":"Weekly","SortBy":"start_date","SortDir":"desc"})", {8, 3}},
        {R"({"RecurrenceType":"Weekly","SortBy":"start_date","SortDir":"asc"})", {3, 8}},
        {R"({"RecurrenceType":"Yearly","SortBy":"created_date","SortDir":"desc"})", {5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // A fresh list for each case, so no filter or page carries over from the one before.
        PmScheduleMainList schedules;
        runTask(schedules.loadInitial(QString::fromUtf8(c.filter)));
        QList<qint64> ids;
        for (const EmPMScheduleModel& schedule : schedules.list().items) {
            ids << schedule.id;
        }
        EXPECT_EQ(ids, c.ids);
    }
}

} // namespace
} // namespace qv::test
