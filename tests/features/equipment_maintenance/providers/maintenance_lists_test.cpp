/*
 * Runs the paged lists, a record holder, a room draft and the save holders against a gateway that
 * is scripted per procedure. A reply is queued first, the holder's task is then run to its end,
 * and state and sent texts are compared. The lists put their own page number and page size into
 * the caller's filter and leave its other keys alone. The tests also fix how each holder reports a
 * refusal, an unreadable reply and a thrown exception, which differs between them.
 */
#include "core/logging/app_log_notifier.h"
#include "core/paging/list_read_failure.h"
#include "features/equipment_maintenance/providers/equipment_location.h"
#include "features/equipment_maintenance/providers/equipment_location_main_list.h"
#include "features/equipment_maintenance/providers/equipment_room_add.h"
#include "features/equipment_maintenance/providers/equipment_room_main_list.h"
#include "features/equipment_maintenance/providers/pm_schedule_add.h"
#include "features/equipment_maintenance/providers/pm_schedule_main_list.h"
#include "features/equipment_maintenance/providers/work_order_add.h"
#include "features/equipment_maintenance/providers/work_order_delete.h"
#include "features/equipment_maintenance/providers/work_order_main_list.h"
#include "features/equipment_maintenance/providers/work_order_update.h"
#include "maintenance_gateway_fixture.h"

namespace qv::test {
namespace {

QString workOrderRows(int count) {
    ordered_json rows = ordered_json::array();
    for (int i = 1; i <= count; ++i) {
        rows.push_back(EMWorkOrderModel::empty().copyWith({.id = i}).toJson());
    }
    return json::writeCompactText(rows);
}

// A readable room row except for the one key taken out, so a failure can only come from that key.
QString roomRowWithout(const char* key) {
    ordered_json row = EmRoomModel::empty().copyWith({.id = 1, .name = "Cooler 1"}).toJson();
    row.erase(key);
    return json::writeCompactText(ordered_json::array({row}));
}

class MaintenanceListsTest : public ::testing::Test {
protected:
    void SetUp() override { ApiGateway::setInstance(gateway); }
    void TearDown() override {
        gateway->release();
        // Holders waiting to be deleted go while the gateway is still set as the instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ApiGateway::setInstance(nullptr);
    }
    // Covers calls to every procedure in the order sent, so comparing the whole list also checks
    // how many requests were made.
    QStringList texts() const {
        QStringList out;
        for (const auto& call : gateway->calls) {
            out << call.jsonText;
        }
        return out;
    }
    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
};

constexpr auto kWorkOrders = "dbo.sp_mb_em_work_order_list_select";

TEST_F(MaintenanceListsTest, ItsCreationLoadsTheEmptyFilterOnce) {
    ProviderContainer container;
    Watch<WorkOrderMainList> watch(container, workOrderMainListProvider);
    // Checked before the event loop runs: creating the holder through the watch already starts the
    // load, with no call from the test.
    EXPECT_TRUE(watch->list().isLoading);
    ASSERT_TRUE(waitUntil([&] { return !watch->list().isLoading; }));
    EXPECT_EQ(texts(), QStringList{R"({"paging_page":1,"paging_limit":20})"});
}

TEST_F(MaintenanceListsTest, PagesAreAskedForInTurnAndAnEmptyPageEndsTheList) {
    WorkOrderMainList list;
    // The page 7 in the filter is overwritten: the first load sends page 1, while SearchKey is
    // passed on unchanged.
    const QString filter = QStringLiteral(R"({"SearchKey":"x","paging_page":7})");
    gateway->queue(kWorkOrders, {ScriptedGateway::success(workOrderRows(20))});
    runTask(list.loadInitial(filter));
    EXPECT_EQ(list.list().items.size(), 20);
    // Twenty rows fill the page, so another page may follow.
    EXPECT_TRUE(list.list().hasMore);

    // A lost request for a further page leaves rows, page number and hasMore as they were and sets
    // no error, so the same page can be asked for again.
    gateway->queue(kWorkOrders, {.throws = "lost"});
    runTask(list.loadMore(filter));
    EXPECT_EQ(list.list().items.size(), 20);
    EXPECT_EQ(list.list().page, 1);
    EXPECT_FALSE(list.list().error.has_value());
    EXPECT_TRUE(list.list().hasMore);

    gateway->queue(kWorkOrders, {ScriptedGateway::success("[]")});
    runTask(list.loadMore(filter));
    EXPECT_EQ(list.list().items.size(), 20);
    EXPECT_FALSE(list.list().hasMore);
    // The empty page still counts as read, so the page moves to 2 although no rows were added.
    EXPECT_EQ(list.list().page, 2);
    // With hasMore false this sends nothing.
    runTask(list.loadMore(filter));
    // Three texts for four loads: page 1, page 2 that was lost, and page 2 once more.
    EXPECT_EQ(texts(), (QStringList{R"({"SearchKey":"x","paging_page":1,"paging_limit":20})",
                                    R"({"SearchKey":"x","paging_page":2,"paging_limit":20})",
                                    R"({"SearchKey":"x","paging_page":2,"paging_limit":20})"}));
}

// A refused page keeps the back end's words as the error; one that does not read (or a filter that is no
// object) keeps none, and its reader's detail goes to the log under the procedure.
TEST_F(MaintenanceListsTest, AFailedFirstPageIsTheErrorWithNoItems) {
    struct Case {
        const char* what;
        const char* filter;
        ScriptedGateway::Reply reply;
        QString error;
        const char* logged; // in the log entry's detail; null: no entry
        int requests;
    };
    // The last filter is an array, which is turned down before anything is sent, hence zero
    // requests. The other three cases reach the back end once.
    const Case cases[] = {
        {"refused", "{}", {ScriptedGateway::failure("denied")}, "denied", nullptr, 1},
        {"a room without a name",
         "{}",
         {ScriptedGateway::success(roomRowWithout("Name"))},
         "",
         "\"Name\"",
         1},
        {"no list", "{}", {ScriptedGateway::success(R"({"a":1})")}, "", "apiResponse", 1},
        {"a filter that is no object", "[]", {}, "", "filter", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gateway->calls.clear();
        // The log is one instance shared by the whole process, so entries of an earlier case or
        // test would spoil the count below.
        AppLogNotifier::instance().clearAll();
        gateway->queue("dbo.sp_em_Room_List_Select", c.reply);
        EquipmentRoomMainList list;
        runTask(list.loadInitial(QString::fromUtf8(c.filter)));
        EXPECT_EQ(gateway->calls.size(), c.requests);
        EXPECT_FALSE(list.list().isLoading);
        EXPECT_TRUE(list.list().items.isEmpty());
        // The error is optional, so comparing it with "" demands one that is present but has no
        // words; a missing error would not be equal.
        EXPECT_EQ(list.list().error, c.error);
        const QList<AppLogEntry>& log = AppLogNotifier::instance().entries();
        // A refusal is the back end's own answer and leaves no log entry.
        if (!c.logged) {
            EXPECT_TRUE(log.isEmpty());
            continue;
        }
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0].level, AppLogLevel::warning);
        EXPECT_EQ(log[0].tag, kListLogTag);
        EXPECT_EQ(log[0].message, "The list of dbo.sp_em_Room_List_Select could not be read");
        // Only a part of the detail is compared, and the full text is printed if it is not found.
        EXPECT_TRUE(log[0].details.value_or("").contains(QString::fromUtf8(c.logged)))
            << log[0].details.value_or("").toStdString();
    }
}

// Twenty rows are a full page for both lists, so each reports that more may follow.
TEST_F(MaintenanceListsTest, TheOtherListsPageByTwentyAndTheLocationListStopsAtItsFirstPage) {
    ordered_json schedules = ordered_json::array();
    ordered_json locations = ordered_json::array();
    for (int i = 1; i <= 20; ++i) {
        schedules.push_back(EmPMScheduleModel::empty().copyWith({.title = QString::number(i)}).toJson());
        EmLocationModel location = EmLocationModel::empty();
        location.id = i;
        locations.push_back(location.toJson());
    }
    gateway->queue("dbo.sp_mb_em_pm_schedule_list_select",
                   {ScriptedGateway::success(json::writeCompactText(schedules))});
    gateway->queue("dbo.sp_em_Location_List_Select",
                   {ScriptedGateway::success(json::writeCompactText(locations))});
    PmScheduleMainList schedulesList;
    runTask(schedulesList.loadInitial(QStringLiteral(R"({"paging_limit":5})")));
    EXPECT_EQ(schedulesList.list().items.size(), 20);
    EXPECT_TRUE(schedulesList.list().hasMore);
    EquipmentLocationMainList locationList;
    runTask(locationList.loadInitial(QStringLiteral("{}")));
    EXPECT_EQ(locationList.list().items.size(), 20);
    EXPECT_TRUE(locationList.list().hasMore);
    // The caller's limit of 5 becomes 20 but keeps its place, so it comes before the added page.
    // An empty filter gets the page first and then the limit.
    EXPECT_EQ(texts(), (QStringList{R"({"paging_limit":20,"paging_page":1})",
                                    R"({"paging_page":1,"paging_limit":20})"}));
}

TEST_F(MaintenanceListsTest, RecordSelectKeepsARefusalInTheEmptyRecordAndAMissingRowIsAnError) {
    EquipmentLocation holder;
    // A refusal is a value, not an error state: callers find it in the record's bresp, next to the
    // id 0 of an empty record.
    gateway->queue("dbo.sp_em_Location_byID_Select",
                   {ApiResult::empty().copyWith({.bresp = BaseResult{0, "E1", "nope"}})});
    runTask(holder.recordSelect("4"));
    ASSERT_TRUE(holder.state().hasValue());
    EXPECT_FALSE(holder.state().hasError());
    EXPECT_EQ(holder.state().value().bresp, (BaseResult{0, "E1", "nope"}));
    EXPECT_EQ(holder.state().value().id, 0);

    // A successful reply without a row becomes an error, even though the same holder had a value
    // before.
    gateway->queue("dbo.sp_em_Location_byID_Select", {ScriptedGateway::success("[]")});
    runTask(holder.recordSelect("4"));
    EXPECT_TRUE(holder.state().hasError());
    EXPECT_FALSE(holder.state().isLoading());
}

TEST_F(MaintenanceListsTest, DraftImagesAreAddedAndReplacedByTheirUuid) {
    EquipmentRoomAdd draft;
    EMImageModel first;
    first.uuid = "u1";
    first.fileName = "a.jpg";
    draft.addImage(first);
    ASSERT_EQ(draft.state().imageList.size(), 1);
    // An image with an unknown uuid is ignored: updateImage neither adds it nor touches the one
    // with uuid u1.
    EMImageModel stranger = first;
    stranger.uuid = "u9";
    stranger.fileName = "z.jpg";
    draft.updateImage(stranger);
    EXPECT_EQ(draft.state().imageList, QList<EMImageModel>{first});
    // The same uuid with a new file name replaces the image, so the list still has one entry.
    EMImageModel renamed = first;
    renamed.fileName = "b.jpg";
    draft.updateImage(renamed);
    EXPECT_EQ(draft.state().imageList, QList<EMImageModel>{renamed});
}

TEST_F(MaintenanceListsTest, SavesTurnAnythingThrownIntoTheUnexpectedResult) {
    // The text of the exception becomes the message, under the code EX-9999.
    const BaseResult boom{0, "EX-9999", "boom"};
    gateway->queue("dbo.sp_mb_em_work_order_insert", {.throws = "boom"});
    // The temporary holder lives until the end of the whole expression, and runTask has finished
    // by then.
    EXPECT_EQ(runTask(WorkOrderAdd().save(EMWorkOrderModel::empty())), boom);
    gateway->queue("dbo.sp_mb_em_work_order_update", {.throws = "boom"});
    EXPECT_EQ(runTask(WorkOrderUpdate().update(EMWorkOrderModel::empty())), boom);
    gateway->queue("dbo.sp_mb_em_work_order_delete", {.throws = "boom"});
    EXPECT_EQ(runTask(WorkOrderDelete().deleteWorkOrder(3)), boom);
    // Saving a schedule gives back the complete ApiResult, so its other fields are compared too;
    // the work-order holders give only the BaseResult.
    gateway->queue("sp_mb_em_pm_schedule_insert", {.throws = "boom"});
    EXPECT_EQ(runTask(PmScheduleAdd().save(EmPMScheduleModel::empty())),
              (ApiResult{boom, QByteArray(), QString(), 0.0, false, 0}));

    // A failure that is returned rather than thrown keeps its own code and message, here NET-408,
    // and is not turned into EX-9999.
    const ApiResult timedOut = RecordingGateway::failure("NET-408", "Request timed out.");
    gateway->queue("dbo.sp_mb_em_work_order_insert", {timedOut});
    EXPECT_EQ(runTask(WorkOrderAdd().save(EMWorkOrderModel::empty())), timedOut.bresp);
    gateway->queue("sp_mb_em_pm_schedule_insert", {timedOut});
    EXPECT_EQ(runTask(PmScheduleAdd().save(EmPMScheduleModel::empty())), timedOut);
}

} // namespace
} // namespace qv::test
