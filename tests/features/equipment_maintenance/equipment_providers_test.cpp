/*
 * Drives the equipment list, drop-down, room and draft providers and checks both the requests they
 * send and the state they end in. A test queues a reply for a procedure, or leaves the demo data
 * to answer, runs a load or save to its end, and then reads the provider's state. A reply has to
 * be queued before the call that is meant to use it. A held reply keeps its call waiting until
 * releaseHeld, and the tests of overlapping calls get their order from that. The request log is
 * compared as a whole, so the tables that check it clear it before each case.
 */
#include "em_equipment_fixture.h"
#include "core/state/watch.h"
#include "features/equipment_maintenance/providers/equipment_add.h"
#include "features/equipment_maintenance/providers/equipment_by_room.h"
#include "features/equipment_maintenance/providers/equipment_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/equipment_main.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// Row order is kept, so comparing the names also checks the order in which the rows were listed.
QStringList namesOf(const QList<EmEquipmentModel>& items) {
    QStringList names;
    for (const EmEquipmentModel& item : items) {
        names << item.name;
    }
    return names;
}

// The data is an empty list, so only status, code and message can decide the outcome. The status
// is a parameter because the save tests also need values such as 2 and 3.
StandinReply replyWithStatus(int status, const QString& code, const QString& message) {
    return StandinReply::json(standin::replyEnvelope(status, code, message, QStringLiteral("[]")));
}

using EquipmentMainTest = EquipmentStandinTest;

TEST_F(EquipmentMainTest, ItsCreationLoadsTheFirstTwentyOfAllEquipment) {
    ProviderContainer container;
    // Creating the watch is enough to start the load; nothing here calls loadInitial. The loading
    // flag is checked before waitUntil gives the reply a chance to arrive.
    Watch<EquipmentMain> watch(container, equipmentMainProvider);
    EXPECT_TRUE(watch->list().isLoading);
    ASSERT_TRUE(waitUntil([&] { return !watch->list().isLoading; }));
    // The request is compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(listRequests(), QStringList{R"({"paging_page":1,"paging_limit":20})"});
    EXPECT_EQ(watch->list().items.size(), 12);
    EXPECT_EQ(watch->list().items.first().locationName, "Main Plant");
    // Twelve rows are fewer than the limit of 20, so there is no further page.
    EXPECT_FALSE(watch->list().hasMore);
    EXPECT_FALSE(watch->list().error.has_value());
}

TEST_F(EquipmentMainTest, AFilteredLoadSendsThePagingKeysInPlaceAndKeepsTheFilters) {
    struct Case {
        const char* filter;
        const char* sent;
        qint64 location;
        qint64 room;
        QString searchKey;
        QStringList names;
    };
    // A key already in the filter keeps its place and only its value changes: paging_page 3
    // becomes 1 and stays ahead of searchKey. Missing paging keys go to the end, page before
    // limit. The last case matches "sp-vp" to Vacuum Packer, so the search covers more than the
    // name.
    const Case cases[] = {
        {R"({"paging_page":3,"searchKey":"mixer"})", R"({"paging_page":1,"searchKey":"mixer","paging_limit":20})", 0,
         0, "mixer", {"Vacuum Mixer"}},
        {R"({"searchKey":"GR","selectedLocation":2,"selectedRoom":0})",
         R"({"searchKey":"GR","selectedLocation":2,"selectedRoom":0,"paging_page":1,"paging_limit":20})", 2, 0, "GR",
         {"Frozen Block Grinder"}},
        {R"({"searchKey":"","selectedLocation":3,"selectedRoom":6})",
         R"({"searchKey":"","selectedLocation":3,"selectedRoom":6,"paging_page":1,"paging_limit":20})", 3, 6, "",
         {"Conveyor Line A", "Vacuum Packer"}},
        {R"({"searchKey":"sp-vp"})", R"({"searchKey":"sp-vp","paging_page":1,"paging_limit":20})", 0, 0, "sp-vp",
         {"Vacuum Packer"}},
    };
    // One list runs through all cases, so filters must not leak from one load to the next. The
    // third case sets location 3 and room 6; the fourth sends neither and must read 0 for both.
    EquipmentMain list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // Without this the second case would see the first case's request too, and the comparison
        // with a single entry would fail.
        backend->clearRequests();
        runTask(list.loadInitial(QString::fromUtf8(c.filter)));
        EXPECT_EQ(listRequests(), QStringList{QString::fromUtf8(c.sent)});
        EXPECT_EQ(list.list().selectedLocation, c.location);
        EXPECT_EQ(list.list().selectedRoom, c.room);
        EXPECT_EQ(list.list().searchKey, c.searchKey);
        EXPECT_EQ(namesOf(list.list().items), c.names);
        EXPECT_FALSE(list.list().isLoading);
        EXPECT_EQ(list.list().page, 1);
    }
}

TEST_F(EquipmentMainTest, OnlyAFullPageHasMoreAndAFailureEndsAsTheErrorUntilTheNextLoad) {
    struct Case {
        const char* what;
        StandinReply reply;
        qsizetype items;
        bool hasMore;
        std::optional<QString> error;
    };
    // hasMore is true for exactly 20 rows: 19 and 21 both give false. A failed load leaves no rows
    // but keeps hasMore true. An error given as an empty QString means that some error is expected
    // while its wording is not checked.
    const Case cases[] = {
        {"20 rows", StandinReply::success(rowsText(20)), 20, true, std::nullopt},
        {"21 rows", StandinReply::success(rowsText(21)), 21, false, std::nullopt},
        {"19 rows", StandinReply::success(rowsText(19)), 19, false, std::nullopt},
        {"status 0", StandinReply::failure("SP-500", "Equipment list is not available."), 0, true,
         QStringLiteral("Equipment list is not available.")},
        {"demo rows after a failure", StandinReply{}, 12, false, std::nullopt},
        {"one unreadable row",
         StandinReply::success(R"([{"ID":1,"LocationID":1,"RoomID":1,"Description":"","Brand":"","CreatedDate":"2024-01-01"}])"),
         0, true, QString()},
        {"a reply that is no list", StandinReply::success(R"({"ID":1})"), 0, true, QString()},
    };
    // The list is reused on purpose: the demo case comes right after a failure and shows that a
    // new load removes the old error.
    EquipmentMain list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.reply.body.isEmpty()) { // else the demo answers
            backend->queueReplyForProcedure(kList, c.reply);
        }
        runTask(list.loadInitial(QStringLiteral("{}")));
        EXPECT_EQ(list.list().items.size(), c.items);
        EXPECT_EQ(list.list().hasMore, c.hasMore);
        EXPECT_FALSE(list.list().isLoading);
        // An ASSERT, because the text comparison below reads through the optional and needs it to
        // hold a value.
        ASSERT_EQ(list.list().error.has_value(), c.error.has_value());
        if (c.error && !c.error->isEmpty()) {
            EXPECT_EQ(*list.list().error, *c.error);
        }
    }
}

// Two searches overlap: "gr" starts first but is answered last, with three rows that must not
// replace the two found by "grinder".
TEST_F(EquipmentMainTest, ALaterSearchKeepsItsRowsWhenAnEarlierReplyComesLast) {
    backend->queueReplyForProcedure(kList, StandinReply::success(rowsText(3)).held());
    EquipmentMain list;
    QCoro::Task<> gr = list.loadInitial(QStringLiteral(R"({"searchKey":"gr"})"));
    // The first search must have taken the held reply before the second starts. Otherwise the
    // second could take it, and runTask would wait for a reply that is released only further down.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    runTask(list.loadInitial(QStringLiteral(R"({"searchKey":"grinder"})")));
    EXPECT_EQ(namesOf(list.list().items), (QStringList{"Bowl Grinder", "Frozen Block Grinder"}));
    EXPECT_EQ(backend->releaseHeld(), 1);
    // Runs the older load to its end, so the checks below see the state after its late reply was
    // handled and not just before.
    runTask(std::move(gr));
    EXPECT_EQ(namesOf(list.list().items), (QStringList{"Bowl Grinder", "Frozen Block Grinder"}));
    EXPECT_EQ(list.list().searchKey, "grinder");
}

TEST_F(EquipmentMainTest, SavesGiveTheirReplyOrTheUnexpectedResult) {
    struct Case {
        const char* what;
        std::optional<StandinReply> reply; // none: the demo answers
        bool update;
        BaseResult result;
    };
    const BaseResult unexpected{0, "EX-9999",
                                "An error has occured while processing the request. Please try again later."};
    // Statuses 0 and 1 come back with their own code and message, for adds and updates alike. The
    // 2 and 3 sent here count as no valid answer, and the caller gets the EX-9999 result in their
    // place.
    const Case cases[] = {
        {"update with status 3", replyWithStatus(3, "SP-003", "odd"), true, unexpected},
        {"add with status 2", replyWithStatus(2, "", ""), false, unexpected},
        {"add with status 0", replyWithStatus(0, "NET-408", "Request timed out. Please try again."), false,
         {0, "NET-408", "Request timed out. Please try again."}},
        {"add refused by the back end", std::nullopt, false, {0, "VAL-001", "Equipment name is required."}},
        {"update with status 1", replyWithStatus(1, "OK", "Saved"), true, {1, "OK", "Saved"}},
    };
    EquipmentMain list;
    runTask(list.loadInitial(QStringLiteral("{}")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply) {
            backend->queueReplyForProcedure(c.update ? kUpdate : kInsert, *c.reply);
        }
        // The name stays empty, and the case without a queued reply depends on it: the demo back
        // end refuses the record with VAL-001.
        EmEquipmentModel record = EmEquipmentModel::empty().copyWith({.locationId = 1, .roomId = 2});
        const BaseResult result =
            runTask(c.update ? list.updateEquipment(record) : list.addEquipment(record));
        EXPECT_EQ(result, c.result);
        // The list starts over; it loads when the screen reloads it.
        EXPECT_TRUE(list.list().isLoading);
        EXPECT_TRUE(list.list().items.isEmpty());
    }
    // Adds send the record's own result block along; for a record made from empty() its status is
    // 2. The check for an empty list comes first because last() needs at least one element.
    const QList<standin::RecordedRequest> sent = requestsFor(kInsert);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(json::parse(sent.last().jsonString)["bresp"]["Status"], 2);
}

TEST_F(EquipmentMainTest, AnAddedEquipmentIsListedAndADeletePassesItsReplyWithoutTouchingTheList) {
    EquipmentMain list;
    const EmEquipmentModel saw = EmEquipmentModel::empty().copyWith(
        {.locationId = 1, .roomId = 1, .name = QStringLiteral("Band Saw"), .brand = QStringLiteral("Tarrow")});
    EXPECT_EQ(runTask(list.addEquipment(saw)).status, 1);
    runTask(list.loadInitial(QStringLiteral(R"({"searchKey":"band"})")));
    ASSERT_EQ(namesOf(list.list().items), QStringList{"Band Saw"});
    // The add reply is checked only for its status, so the id needed for the delete is taken from
    // the reloaded list.
    const qint64 id = list.list().items.first().id;
    EXPECT_EQ(list.list().items.first().roomName, "Kill Floor");

    // A delete leaves the state as it was, whether it succeeds or is refused, so the deleted row
    // stays listed until the next load.
    const auto before = list.state();
    EXPECT_EQ(runTask(list.deleteEquipment(id)).status, 1);
    EXPECT_EQ(list.state(), before);
    EXPECT_EQ(json::parse(requestsFor(kDelete).last().jsonString), json::parse(QStringLiteral(R"({"ID":%1})").arg(id)));
    // This second delete of the same id is answered by the queued reply, so it shows how a refusal
    // is passed on, whatever the demo data holds by then.
    backend->queueReplyForProcedure(kDelete, replyWithStatus(0, "SP-547", "Equipment is used by work orders."));
    EXPECT_EQ(runTask(list.deleteEquipment(id)), (BaseResult{0, "SP-547", "Equipment is used by work orders."}));
    EXPECT_EQ(list.state(), before);
    // Only a new load shows that the first delete took effect: the same search that found Band Saw
    // now finds nothing.
    runTask(list.loadInitial(QStringLiteral(R"({"searchKey":"band"})")));
    EXPECT_TRUE(list.list().items.isEmpty());
}

TEST_F(EquipmentMainTest, ASaveStillGivesItsReplyWhenTheListEndedMeanwhile) {
    backend->queueReplyForProcedure(kUpdate, replyWithStatus(1, "OK", "Updated").held());
    auto list = std::make_shared<EquipmentMain>();
    QCoro::Task<BaseResult> save = list->updateEquipment(EmEquipmentModel::empty());
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    // The test gives up its pointer while the reply is still held, so the rest of the save runs
    // after that. Waiting for heldCount first makes sure the request is already under way.
    list.reset();
    backend->releaseHeld();
    EXPECT_EQ(runTask(std::move(save)), (BaseResult{1, "OK", "Updated"}));
}

using EquipmentChoicesTest = EquipmentStandinTest;

TEST_F(EquipmentChoicesTest, TheDropDownListsEquipmentAsEntriesAndRefreshesByRoom) {
    ProviderContainer container;
    Watch<EquipmentDrpDwnList> watch(container, equipmentDrpDwnListProvider);
    ASSERT_TRUE(waitUntil([&] { return !watch->state().isLoading(); }));
    EXPECT_EQ(listRequests(), QStringList{R"({"paging_page":1,"paging_limit":100})"});
    ASSERT_EQ(watch->state().value().size(), 12);
    // The entry takes its label from the name and carries the id as text in both of the next two
    // fields.
    EXPECT_EQ(watch->state().value().first(), (DropdownItemModel{"Bowl Grinder", "1", "1", false}));

    struct Case {
        const char* roomId;
        const char* sent;
        std::optional<StandinReply> reply;
        QList<DropdownItemModel> entries;
    };
    // A room id that is not wholly a number is sent as 0, so "7x" does not become 7. A row with
    // nothing but an ID is enough here and gives an empty label. The rejected reply follows a case
    // with two entries, which shows that a rejection empties the list without setting an error.
    const Case cases[] = {
        {"7x", R"({"paging_page":1,"paging_limit":100,"selectedRoom":0})", StandinReply::success(R"([{"ID":9}])"),
         {{"", "9", "9", false}}},
        {"4", R"({"paging_page":1,"paging_limit":100,"selectedRoom":4})", std::nullopt,
         {{"Frozen Block Grinder", "3", "3", false}, {"Blast Freezer Unit", "8", "8", false}}},
        {"4", R"({"paging_page":1,"paging_limit":100,"selectedRoom":4})",
         StandinReply::failure("SP-500", "No rooms today."), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roomId);
        backend->clearRequests();
        if (c.reply) {
            backend->queueReplyForProcedure(kList, *c.reply);
        }
        EXPECT_EQ(runTask(watch->refreshByRoom(QString::fromUtf8(c.roomId))), c.entries);
        EXPECT_EQ(listRequests(), QStringList{QString::fromUtf8(c.sent)});
        EXPECT_EQ(watch->state().value(), c.entries);
        EXPECT_FALSE(watch->state().hasError());
    }

    // An unreadable reply fails the call and leaves the entries.
    backend->queueReplyForProcedure(kList, StandinReply::success(R"([{"Name":"no id"}])"));
    EXPECT_THROW(runTask(watch->refreshByRoom(QStringLiteral("4"))), JsonReadError);
    // The entries were already empty after the rejected reply of the last case, and they stay so.
    // The failure reaches the caller as an exception and does not leave the provider loading.
    EXPECT_TRUE(watch->state().value().isEmpty());
    EXPECT_FALSE(watch->state().isLoading());
}

TEST_F(EquipmentChoicesTest, ARoomsEquipmentIsOneSharedLoadAndAFailedOrUnreadableReplyIsAnError) {
    ProviderContainer container;
    Watch<EquipmentByRoom> first(container, equipmentByRoomProvider(4));
    Watch<EquipmentByRoom> second(container, equipmentByRoomProvider(4));
    // Asking twice for room 4 gives the same object, which is why the log below holds one request
    // and not two.
    EXPECT_EQ(first.get(), second.get());
    ASSERT_TRUE(waitUntil([&] { return !first->state().isLoading(); }));
    EXPECT_EQ(listRequests(),
              QStringList{R"({"searchKey":"","selectedLocation":0,"selectedRoom":4,"paging_page":1,"paging_limit":100000})"});
    EXPECT_EQ(namesOf(first->state().value()), (QStringList{"Frozen Block Grinder", "Blast Freezer Unit"}));

    struct Case {
        const char* what;
        qint64 room;
        StandinReply reply;
        bool error;
    };
    // The first reply joins a good row to a bad one: mid(1) and chopped(1) strip the brackets from
    // rowsText(1), and the added row has its LocationID as the text "3". That one row makes the
    // whole load an error. An empty list is a normal result.
    const Case cases[] = {
        {"one unreadable row", 5,
         StandinReply::success(QStringLiteral("[") + rowsText(1).mid(1).chopped(1) +
                               R"(,{"ID":2,"LocationID":"3","RoomID":5,"Name":"X","Description":"","Brand":"",)"
                               R"("CreatedDate":"2024-01-01"}])"),
         true},
        {"a rejected reply", 6, StandinReply::failure("SP-500", "Try later."), true},
        {"no equipment", 7, StandinReply::success("[]"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the watch, whose creation starts the load. Each case uses a room of its
        // own, as a room already loaded could hand back its shared state and leave the reply
        // unused.
        backend->queueReplyForProcedure(kList, c.reply);
        Watch<EquipmentByRoom> room(container, equipmentByRoomProvider(c.room));
        ASSERT_TRUE(waitUntil([&] { return !room->state().isLoading(); }));
        EXPECT_EQ(room->state().hasError(), c.error);
        if (!c.error) {
            EXPECT_TRUE(room->state().value().isEmpty());
        }
    }
}

TEST(EquipmentAddTest, ImagesAreAppendedAndReplacedByUuid) {
    EquipmentAdd draft;
    EXPECT_EQ(draft.state().id, 0);
    EMImageModel front = EMImageModel::empty().copyWith({.uuid = QStringLiteral("u-1"), .fileName = "front.jpg"});
    draft.addImage(front);
    // Adding does not look for duplicates: the same uuid twice gives two entries.
    draft.addImage(front);
    ASSERT_EQ(draft.state().imageList.size(), 2);
    const EmEquipmentModel before = draft.state();
    // No image has the uuid u-9, so nothing changes and nothing is added.
    draft.updateImage(front.copyWith({.uuid = QStringLiteral("u-9"), .fileName = "other.jpg"}));
    EXPECT_EQ(draft.state(), before);
    // Both images have the uuid u-1, but only the first match is replaced; the second keeps
    // front.jpg.
    draft.updateImage(front.copyWith({.fileName = "side.jpg"}));
    EXPECT_EQ(draft.state().imageList[0].fileName, "side.jpg");
    EXPECT_EQ(draft.state().imageList[1].fileName, "front.jpg");
}

} // namespace
} // namespace qv::test
