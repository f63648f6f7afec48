/*
 * Tests the state behind the holiday list: how it loads, adds, deletes and copes with overlapping
 * loads. The list comes from the app-wide provider container and talks to a scripted gateway,
 * which plays back queued replies per procedure and records the calls. Reading the provider starts
 * the first load, so a test must queue that reply before it asks for the list. A reply can be
 * queued as held, and then it arrives only after release().
 */
#include "core/state/provider_container.h"
#include "features/holiday/data/holiday_service.h"
#include "features/holiday/providers/holiday_list.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kList = HolidayService::kListProcedure;
const QString kInsert = HolidayService::kInsertProcedure;
const QString kDelete = HolidayService::kDeleteProcedure;

const QString kOneRow = QStringLiteral(R"([{"id":1,"title":"New Year","year":2027,"month":1,"day":1,"description":"closed"}])");

HolidayModel holiday(qint64 id, const QString& title, qint64 year, qint64 month, qint64 day,
                     const QString& description = {}) {
    return {id, title, year, month, day, description};
}

// The app's holiday list, made afresh over a scripted gateway.
class HolidayListTest : public testing::Test {
protected:
    // The gateway is installed first, so the list made after the invalidation can only reach this
    // one.
    void SetUp() override {
        ApiGateway::setInstance(gateway);
        ProviderContainer::instance().invalidate(holidayListProvider);
    }
    void TearDown() override {
        // Held replies are let go before the list and the gateway are taken away, so no load is
        // left waiting into the next test.
        gateway->release();
        ProviderContainer::instance().invalidate(holidayListProvider);
        ApiGateway::setInstance(nullptr);
    }

    // The list after its first load answered with `rows`.
    HolidayList& listLoadedWith(const QString& rows) {
        gateway->queue(kList, {ScriptedGateway::success(rows)});
        HolidayList& list = ProviderContainer::instance().read(holidayListProvider);
        EXPECT_TRUE(waitUntil([&] { return list.hasLoaded(); }));
        return list;
    }

    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
};

TEST_F(HolidayListTest, LoadReadsRowsOrLeavesTheListAsItWas) {
    const QList<HolidayModel> before{holiday(1, "New Year", 2027, 1, 1, "closed")};
    struct Case {
        const char* name;
        ApiResult reply;
        std::optional<QList<HolidayModel>> expected; // nullopt: the list stays as it was
    };
    // The cases separate two outcomes that are easy to mix up: "[]" is a valid answer and empties
    // the list, while a failed or unreadable reply leaves it alone. A reply is taken whole or not
    // at all, so the row before a bad one is not kept either. A null id reads as 0, and rows with
    // the same date keep the order of the reply.
    const QList<Case> cases{
        {"no description", ScriptedGateway::success(R"([{"id":2,"title":"A","year":2027,"month":5,"day":3}])"),
         QList{holiday(2, "A", 2027, 5, 3)}},
        {"id null", ScriptedGateway::success(R"([{"id":null,"title":"A","year":2027,"month":5,"day":3}])"),
         QList{holiday(0, "A", 2027, 5, 3)}},
        {"id 4.0", ScriptedGateway::success(R"([{"id":4.0,"title":"A"}])"), std::nullopt},
        {"id text", ScriptedGateway::success(R"([{"id":2,"title":"B"},{"id":"4","title":"A"}])"), std::nullopt},
        {"title number", ScriptedGateway::success(R"([{"id":4,"title":7}])"), std::nullopt},
        {"row no object", ScriptedGateway::success(R"([[4]])"), std::nullopt},
        {"object reply", ScriptedGateway::success(R"({"id":4})"), std::nullopt},
        {"no JSON", ScriptedGateway::success("not json"), std::nullopt},
        {"status 0", ScriptedGateway::failure("down"), std::nullopt},
        {"empty", ScriptedGateway::success("[]"), QList<HolidayModel>{}},
        {"same date twice",
         ScriptedGateway::success(R"([{"id":5,"title":"B","year":2027,"month":7,"day":4},)"
                                  R"({"id":3,"title":"A","year":2027,"month":7,"day":4,"description":"x"}])"),
         QList{holiday(5, "B", 2027, 7, 4), holiday(3, "A", 2027, 7, 4, "x")}},
    };
    HolidayList& list = listLoadedWith(kOneRow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is set again for each case, so a list changed by one case cannot pass for
        // "left as it was" in the next.
        list.setState(before);
        gateway->queue(kList, {c.reply});
        runTask(list.loadHolidays());
        EXPECT_EQ(list.state(), c.expected.value_or(before));
    }

    EXPECT_EQ(json::writeCompactText(holiday(4, "Founders Day", 2027, 3, 1, "plant closed").toJson()),
              R"({"id":4,"title":"Founders Day","year":2027,"month":3,"day":1,"description":"plant closed"})");
}

TEST_F(HolidayListTest, AddSendsThePayloadAsItIsAndReloadsBeforeReturning) {
    HolidayList& list = listLoadedWith("[]");
    // The first load is already recorded, so the log is emptied to count only the calls made from
    // here on.
    gateway->calls.clear();
    const QString row = QStringLiteral(
        R"([{"id":8,"title":"Founders Day","year":2027,"month":3,"day":1,"description":"plant closed"}])");
    // Only the reload gets a queued reply. The insert has none and still comes back with status 1,
    // the scripted gateway's answer when nothing is queued.
    gateway->queue(kList, {ScriptedGateway::success(row)});
    // An ordered_json keeps its keys in the order written, which allows the sent text to be
    // compared character by character.
    const ordered_json payload = {{"title", "Founders Day"},
                                  {"holiday_date", "2027-03-01"},
                                  {"description", "plant closed"},
                                  {"created_by", "Avery Holt"}};

    const BaseResult result = runTask(list.addHoliday(payload));

    EXPECT_EQ(result.status, 1);
    ASSERT_EQ(gateway->procedures(), (QStringList{kInsert, kList}));
    EXPECT_EQ(gateway->calls[0].jsonText,
              R"({"title":"Founders Day","holiday_date":"2027-03-01","description":"plant closed","created_by":"Avery Holt"})");
    EXPECT_EQ(gateway->calls[1].jsonText, "{}");
    // The new row has id 8 although the payload carried none, so it must come from the reload and
    // not from a local insert.
    EXPECT_EQ(list.state(), QList{holiday(8, "Founders Day", 2027, 3, 1, "plant closed")});

    // A refused insert is passed back as it came, with no reload; a throwing gateway is EX-9999.
    gateway->calls.clear();
    gateway->queue(kInsert, {ScriptedGateway::failure("Date already taken")});
    EXPECT_EQ(runTask(list.addHoliday(payload)), (BaseResult{0, "SP-001", "Date already taken"}));
    // The third field makes the gateway throw with that text instead of answering, and the list
    // turns the exception into a result.
    gateway->queue(kInsert, {ApiResult::empty(), false, "socket gone"});
    EXPECT_EQ(runTask(list.addHoliday(payload)), (BaseResult{0, "EX-9999", "socket gone"}));
    EXPECT_EQ(gateway->procedures(), (QStringList{kInsert, kInsert}));
    EXPECT_EQ(list.state().size(), 1);
}

TEST_F(HolidayListTest, DeleteDropsTheIdFromTheCurrentListWithoutReloading) {
    HolidayList& list = listLoadedWith(
        R"([{"id":7,"title":"A","year":2027,"month":1,"day":1},{"id":9,"title":"B","year":2027,"month":2,"day":1},)"
        R"({"id":7,"title":"C","year":2027,"month":3,"day":1}])");
    gateway->calls.clear();
    // Two rows share id 7 here, so that the delete below shows whether it drops every match or
    // only the first.
    const QList<HolidayModel> all = list.state();

    // Deleting an unknown id still goes to the server and succeeds, but changes nothing in the
    // list.
    EXPECT_EQ(runTask(list.deleteHoliday(99)).status, 1);
    EXPECT_EQ(list.state(), all);
    gateway->queue(kDelete, {ScriptedGateway::failure("In use")});
    EXPECT_EQ(runTask(list.deleteHoliday(7)).message, "In use");
    EXPECT_EQ(list.state(), all);
    gateway->queue(kDelete, {ApiResult::empty(), false, "broken"});
    EXPECT_EQ(runTask(list.deleteHoliday(7)), (BaseResult{0, "EX-9999", "broken"}));
    // With no reply queued the delete succeeds, and both rows with id 7 go, leaving only the one
    // with id 9.
    EXPECT_EQ(runTask(list.deleteHoliday(7)).status, 1);
    EXPECT_EQ(list.state(), QList{all[1]});

    // Four deletes and no list call: the rows were dropped locally.
    EXPECT_EQ(gateway->procedures(), (QStringList{kDelete, kDelete, kDelete, kDelete}));
    EXPECT_EQ(gateway->calls[0].jsonText, R"({"id":99})");
}

TEST_F(HolidayListTest, AnEarlierLoadAnsweringLateIsDropped) {
    // The `true` holds this reply back, so the first load is still open when the add starts a
    // second one.
    gateway->queue(kList, {ScriptedGateway::success(kOneRow), true});
    HolidayList& list = ProviderContainer::instance().read(holidayListProvider);
    const QString both = QStringLiteral(
        R"([{"id":1,"title":"New Year","year":2027,"month":1,"day":1,"description":"closed"},)"
        R"({"id":2,"title":"Founders Day","year":2027,"month":3,"day":1}])");
    gateway->queue(kList, {ScriptedGateway::success(both)});

    EXPECT_EQ(runTask(list.addHoliday({{"title", "Founders Day"}})).status, 1);
    ASSERT_EQ(list.state().size(), 2);
    ASSERT_TRUE(list.isLoading()); // the first load still waits
    // The older reply now arrives with one row. Were it applied, the list would shrink from two
    // rows to one and lose the holiday just added.
    gateway->release();
    ASSERT_TRUE(waitUntil([&] { return !list.isLoading(); }));
    EXPECT_EQ(list.state().size(), 2);
    EXPECT_EQ(list.state().at(1).title, "Founders Day");
}

TEST_F(HolidayListTest, EnsureLoadedRetriesOnlyUntilALoadSucceeded) {
    gateway->queue(kList, {ScriptedGateway::failure("down")});
    HolidayList& list = ProviderContainer::instance().read(holidayListProvider);
    EXPECT_FALSE(list.hasLoaded());
    EXPECT_TRUE(list.state().isEmpty());

    // The reply is held so that the second ensureLoaded() meets a running load. Two calls in all,
    // the failed first load and one retry, show that it started nothing.
    gateway->queue(kList, {ScriptedGateway::success(kOneRow), true});
    list.ensureLoaded();
    list.ensureLoaded(); // one is running
    EXPECT_EQ(gateway->calls.size(), 2);
    gateway->release();
    ASSERT_TRUE(waitUntil([&] { return list.hasLoaded(); }));
    // After a success the call does nothing, so the count stays at 2.
    list.ensureLoaded();
    EXPECT_EQ(gateway->calls.size(), 2);
    EXPECT_EQ(list.state().size(), 1);
}

} // namespace
} // namespace qv::test
