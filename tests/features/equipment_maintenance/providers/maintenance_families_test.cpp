/*
 * Runs the per-location providers and the two drop-down holders against a recording gateway and
 * checks what reaches their state. Each provider test sets the reply, watches a provider in a
 * container and waits for loading to end before it looks at value or error. The drop-downs also
 * wait for a gate that stands for the service address. A refusal is an error for the work orders
 * of a location but an empty list for the room drop-down, while unreadable text is an error for
 * both kinds of holder.
 */
#include "features/equipment_maintenance/providers/equipment_location_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/equipment_room_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/pm_schedule_by_location.h"
#include "features/equipment_maintenance/providers/rooms_by_location.h"
#include "features/equipment_maintenance/providers/work_order_by_location.h"
#include "maintenance_gateway_fixture.h"

#include <QCoroSignal>

namespace qv::test {
namespace {

// Numbers the rows from 1 in the order given: {3, 8, 3} makes id 1 at location 3, id 2 at 8 and id
// 3 at 3.
QString workOrdersOfLocations(std::initializer_list<int> locations) {
    ordered_json rows = ordered_json::array();
    int id = 0;
    for (int location : locations) {
        rows.push_back(EMWorkOrderModel::empty().copyWith({.id = ++id, .locationId = location}).toJson());
    }
    return json::writeCompactText(rows);
}

QList<qint64> idsOf(const QList<EMWorkOrderModel>& rows) {
    QList<qint64> ids;
    for (const auto& row : rows) {
        ids << row.id;
    }
    return ids;
}

using MaintenanceFamiliesTest = MaintenanceGatewayTest;

// A refused reply (a transport failure is one) is the family's error with the reply's message,
// never an empty list: the panels show their error, not "none".
TEST_F(MaintenanceFamiliesTest, APerLocationFamilyKeepsTheRowsOfItsLocation) {
    struct Case {
        const char* what;
        ApiResult reply;
        QList<qint64> ids;
        QString error;
    };
    // The provider is watched for location 3, so of the first reply ids 1 and 3 stay and id 2 is
    // dropped. An empty error means a value is expected, even if it has no rows.
    const Case cases[] = {
        {"rows of locations 3, 8, 3",
         RecordingGateway::success(workOrdersOfLocations({3, 8, 3})),
         {1, 3},
         {}},
        {"none of the location", RecordingGateway::success(workOrdersOfLocations({8})), {}, {}},
        {"refused", RecordingGateway::failure("SP-1", "no"), {}, QStringLiteral("no")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gateway->calls.clear();
        gateway->reply = c.reply;
        // A new container for each case, since key 3 is the same every time and an earlier result
        // could be shared.
        ProviderContainer container;
        Watch<WorkOrderByLocation> watch(container, workOrderByLocationProvider(3));
        ASSERT_TRUE(waitUntil([&] { return !watch->state().isLoading(); }));
        ASSERT_EQ(watch->state().hasError(), !c.error.isEmpty());
        if (c.error.isEmpty()) {
            ASSERT_TRUE(watch->state().hasValue());
            EXPECT_EQ(idsOf(watch->state().value()), c.ids);
        } else {
            EXPECT_EQ(watch->state().error(), c.error);
        }
        ASSERT_EQ(gateway->calls.size(), 1);
        // The request does not name the location: up to 100000 rows are asked for in one page and
        // the provider picks its own.
        EXPECT_EQ(gateway->calls[0].jsonText, R"({"paging_page":1,"paging_limit":100000})");
    }
}

TEST_F(MaintenanceFamiliesTest, AnUnreadableReplyOrRowIsTheError) {
    ordered_json row = EmPMScheduleModel::empty().copyWith({.locationID = 2}).toJson();
    // A number where the title is text makes one row unreadable, and that fails the whole list
    // rather than skipping the row.
    row["title"] = 5;
    for (const QString& reply :
         {json::writeCompactText(ordered_json::array({row})), QStringLiteral("not json")}) {
        SCOPED_TRACE(reply.toStdString());
        gateway->reply = RecordingGateway::success(reply);
        ProviderContainer container;
        Watch<PmScheduleByLocation> watch(container, pmScheduleByLocationProvider(2));
        ASSERT_TRUE(waitUntil([&] { return !watch->state().isLoading(); }));
        EXPECT_TRUE(watch->state().hasError());
    }
}

TEST_F(MaintenanceFamiliesTest, WatchersOfOneKeyShareOneFetchUntilTheLastGoes) {
    gateway->reply = RecordingGateway::success("[]");
    ProviderContainer container;
    {
        Watch<RoomsByLocation> first(container, roomsByLocationProvider(1));
        Watch<RoomsByLocation> second(container, roomsByLocationProvider(1));
        ASSERT_TRUE(waitUntil([&] { return !first->state().isLoading() && !second->state().isLoading(); }));
        // Both watches hold the same object, which is why one call is enough.
        EXPECT_EQ(first.get(), second.get());
        EXPECT_EQ(gateway->calls.size(), 1);
    }
    QCoreApplication::processEvents();
    // Deferred deletes are sent by hand, because processEvents() leaves them pending and the old
    // holder could otherwise still be there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Watch<RoomsByLocation> again(container, roomsByLocationProvider(1));
    // The container is the same as before, so the second call shows that the holder was dropped
    // with its last watcher.
    ASSERT_TRUE(waitUntil([&] { return gateway->calls.size() == 2 && !again->state().isLoading(); }));
}

// The service address, known once the gate opens.
QCoro::Task<> waitForAddress(Gate* address) {
    // Waits for the next emission; one sent before the wait began is not remembered.
    co_await qCoro(address, &Gate::opened);
}

TEST_F(MaintenanceFamiliesTest, DropDownsAskOnlyOnceTheAddressIsKnownAndAnUnreadableReplyIsAnError) {
    Gate address;
    Gate* held = &address;
    // The pointer is passed as an argument, so the coroutine keeps its own copy and does not
    // depend on the lambda staying alive. The gate is declared before the holders and so outlives
    // them.
    const EmServiceReady ready = [held] { return waitForAddress(held); };
    gateway->reply = RecordingGateway::success("not json");

    EquipmentLocationDrpDwnList locations(ready);
    EquipmentRoomDrpDwnList rooms(ready);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(gateway->calls.isEmpty());
    // One emission releases both holders, hence the two calls.
    emit address.opened();
    ASSERT_TRUE(waitUntil([&] { return !locations.state().isLoading() && !rooms.state().isLoading(); }));
    EXPECT_EQ(gateway->calls.size(), 2);
    EXPECT_TRUE(locations.state().hasError());
    EXPECT_TRUE(rooms.state().hasError());

    // Every new load waits on the gate again, so the emission is queued and arrives once runTask
    // turns the event loop and the wait has begun.
    auto resolveSoon = [&] {
        QMetaObject::invokeMethod(
            &address, [&] { emit address.opened(); }, Qt::QueuedConnection);
    };
    resolveSoon();
    EXPECT_ANY_THROW(runTask(locations.build()));
    EXPECT_TRUE(locations.state().hasError());
    resolveSoon();
    // The exception reaches the caller, and the state shows the error as well.
    EXPECT_ANY_THROW(runTask(rooms.refreshList("2")));
    EXPECT_TRUE(rooms.state().hasError());

    // A refusal, unlike unreadable text, does not throw here: the caller gets an empty list, and
    // the state turns from error to an empty value.
    gateway->reply = RecordingGateway::failure("SP-1", "no");
    resolveSoon();
    EXPECT_TRUE(runTask(rooms.refreshList("2")).isEmpty());
    ASSERT_TRUE(rooms.state().hasValue());
    EXPECT_FALSE(rooms.state().hasError());
    EXPECT_TRUE(rooms.state().value().isEmpty());
}

} // namespace
} // namespace qv::test
