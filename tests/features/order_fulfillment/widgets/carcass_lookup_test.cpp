/*
 * Checks how carcass lookups build their requests and what they do to the shown results, along
 * with the two helpers that merge rows and read a number from tag lines. A lookup puts its rows on
 * top of the earlier ones, while a search replaces them, and in both a failure sets an error and
 * keeps the rows. Replies come from the demo's cooler rows unless a test queues one. The helper
 * tests at the end are plain tables that need no backend.
 */
#include "core/async/spawn.h"
#include "core/utils/ccommon.h"
#include "features/order_fulfillment/widgets/carcass_constants.h"
#include "features/order_fulfillment/widgets/carcass_scanner_notifier.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "standin_backend/demo_backend.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>
#include <memory>

namespace qv::test {
namespace {

// The merge cases tell rows apart by id, so nothing else is set.
BRCoolerModel record(qint64 id) {
    BRCoolerModel r;
    r.id = id;
    return r;
}

QList<qint64> ids(const QList<BRCoolerModel>& rows) {
    QList<qint64> out;
    for (const BRCoolerModel& r : rows) {
        out << r.id;
    }
    return out;
}

// Lets a test start a lookup without waiting for it. The notifier and the flag are references and
// must outlive the coroutine, which is why both are fixture members, while the serial is copied
// into the coroutine.
QCoro::Task<> lookupAndMark(CarcassScannerNotifier& lookups, QString serial, bool& done) {
    co_await lookups.lookup(serial, QStringLiteral("Beef"));
    done = true;
}

// Builds a reply with one row per id, in the given order. Id 90, for instance, gets serial 1090.
QString rowsText(const QList<qint64>& rowIds) {
    ordered_json rows = ordered_json::array();
    for (qint64 id : rowIds) {
        rows.push_back({{"ID", id}, {"Serial", 1000 + id}, {"AnimalType", "PORK"}, {"Weight", 200.5}});
    }
    return json::writeCompactText(rows);
}

// The lookups against the stand-in and its demo cooler rows, as user 101.
class CarcassLookupTest : public StandinTest {
protected:
    static inline const QString kSearch = OrderFulfillmentService::kCoolerSearchProcedure;

    void SetUp() override {
        StandinTest::SetUp();
        demo = std::make_unique<standin::DemoBackend>(qv::test::besideTestExecutable(QV_STANDIN_DEMO_DIR), std::nullopt);
        // As the handler calls into the demo, teardown destroys the demo last.
        backend->setHandler([this](const standin::RecordedRequest& r) { return demo->answer(r); });
        UserInfoModel user;
        user.ID = 101;
        CCommon::currentUser = user;
    }
    void TearDown() override {
        // A test that stops early may leave a reply held, so it is let go before the rest is taken
        // down.
        backend->releaseHeld();
        CCommon::currentUser.reset();
        StandinTest::TearDown();
        demo.reset();
    }
    // The JSON texts of the search requests in the order they were recorded. An empty list shows
    // that a lookup was turned down before anything was sent.
    QStringList sent() const {
        QStringList texts;
        for (const auto& r : backend->requests()) {
            if (r.procedure == kSearch) {
                texts << r.jsonString;
            }
        }
        return texts;
    }
    // A queued reply is used up by one request, after which the demo answers again. The cases
    // below rely on this when they mix both.
    void reply(const standin::StandinReply& r) { backend->queueReplyForProcedure(kSearch, r); }

    std::unique_ptr<standin::DemoBackend> demo;
    CarcassScannerNotifier lookups;
    bool done = false;
};

TEST_F(CarcassLookupTest, LookupsSendTheirKeyAndKeepEarlierResultsOnFailure) {
    // The false picks the carcass number as the key instead of the serial. The spaces around the
    // input are trimmed before it is sent.
    runTask(lookups.lookup(" 88-A ", QStringLiteral("Goat"), false));
    EXPECT_EQ(sent(), QStringList{R"({"CarcassNumber":"88-A","AnimalCategory":"Goat"})"});
    ASSERT_EQ(lookups.state().results.size(), 1);
    EXPECT_EQ(lookups.state().results.front().carcassNumber, "88-A");
    // Each failing case below has to leave exactly these rows in place.
    const QList<BRCoolerModel> found = lookups.state().results;

    struct Case {
        QString input;
        std::optional<QString> category;
        bool isBeefBison;
        std::optional<standin::StandinReply> reply; // none: the demo answers
        QString request;                             // "" for none sent
        QString error;                               // a prefix
    };
    // Rejected input is quoted as typed, spaces included, while the not-found message has it
    // trimmed. " 0042 " is sent as the number 42 but reported as 0042. An empty category is left
    // out of the request, just like none at all. A reply that is not a list and an ID of 5.0 both
    // end in a general error.
    const QList<Case> cases{
        {" 88-A ", "Goat", false, standin::StandinReply::success("[]"),
         R"({"CarcassNumber":"88-A","AnimalCategory":"Goat"})", "Carcass # 88-A not found in BR Cooler."},
        {"-5", std::nullopt, true, std::nullopt, "", "Invalid serial: \"-5\""},
        {"12a", "Beef", true, std::nullopt, "", "Invalid serial: \"12a\""},
        {"   ", "Pork", false, std::nullopt, "", "Invalid carcass #: \"   \""},
        {" 0042 ", "", true, std::nullopt, R"({"Serial":42})", "Serial 0042 not found in BR Cooler."},
        {"7", "Bison", true, standin::StandinReply::failure("NET-408", "Request timed out. Please try again."),
         R"({"Serial":7,"AnimalCategory":"Bison"})", "Request timed out. Please try again."},
        {"7", std::nullopt, true, standin::StandinReply::success("{}"), R"({"Serial":7})", "Error: "},
        {"7", std::nullopt, true, standin::StandinReply::success(R"([{"ID":5.0}])"), R"({"Serial":7})", "Error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString() + " -> " + c.error.toStdString());
        // Without this, sent() would also return the requests of the cases before.
        backend->clearRequests();
        if (c.reply) {
            reply(*c.reply);
        }
        runTask(lookups.lookup(c.input, c.category, c.isBeefBison));
        EXPECT_EQ(sent(), c.request.isEmpty() ? QStringList{} : QStringList{c.request});
        EXPECT_FALSE(lookups.state().isLoading);
        ASSERT_TRUE(lookups.state().errorMessage.has_value());
        // Compared by prefix because the general errors go on after "Error: " with text that is
        // not fixed here.
        EXPECT_TRUE(lookups.state().errorMessage->startsWith(c.error)) << lookups.state().errorMessage->toStdString();
        EXPECT_EQ(lookups.state().results, found);
    }

    // The demo's bison 7 comes in on top, the goat stays below it.
    backend->clearRequests();
    runTask(lookups.lookup("7", QString()));
    EXPECT_EQ(sent(), QStringList{R"({"Serial":7})"});
    ASSERT_EQ(lookups.state().results.size(), 2);
    EXPECT_EQ(lookups.state().results[0].serial, 7);
    EXPECT_EQ(lookups.state().results[1].carcassNumber, "88-A");
    EXPECT_EQ(lookups.state().errorMessage, std::nullopt);
}

// A new lookup clears the old error at once but keeps the old rows on show until its reply is in.
TEST_F(CarcassLookupTest, WhileAReplyIsHeldTheStateIsLoadingWithItsResults) {
    runTask(lookups.lookup("G-7", QStringLiteral("Goat"), false));
    ASSERT_EQ(lookups.state().results.size(), 1);
    runTask(lookups.lookup("-1")); // an error to clear
    reply(standin::StandinReply::success(rowsText({90})).held());
    // The state is checked straight after this call, so the lookup has to switch to loading before
    // it first suspends.
    spawn(lookupAndMark(lookups, "5550001112", done));
    EXPECT_TRUE(lookups.state().isLoading);
    EXPECT_EQ(lookups.state().results.size(), 1);
    EXPECT_EQ(lookups.state().errorMessage, std::nullopt);
    // The request must have reached the backend first, as there would be no held reply to release
    // before that.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(lookups.state().isLoading);
    EXPECT_EQ(lookups.state().results.size(), 2);
    EXPECT_EQ(lookups.state().results.front().id, 90);
}

TEST_F(CarcassLookupTest, ASearchReplacesTheResultsWithEveryRow) {
    runTask(lookups.lookup("G-7", QStringLiteral("Goat"), false));
    // An ordered object keeps its keys in this order, which the exact comparison of the sent text
    // depends on.
    const ordered_json params = json::parse(std::string_view(R"({"CarcassNumber":"4410","SlaughterDate":"2025-02-14","AnimalCategory":"Pork"})"));
    // The demo finds its pork carcass 4410 of that day.
    runTask(lookups.search(params));
    EXPECT_EQ(sent().back(), R"({"CarcassNumber":"4410","SlaughterDate":"2025-02-14","AnimalCategory":"Pork"})");
    ASSERT_EQ(lookups.state().results.size(), 1);
    EXPECT_EQ(lookups.state().results.front().carcassNumber, "4410");

    // Thirty rows are more than the twenty a merge keeps, which shows that a search does not cut
    // its results.
    QList<qint64> thirty;
    for (qint64 id = 1; id <= 30; ++id) {
        thirty << id;
    }
    reply(standin::StandinReply::success(rowsText(thirty)));
    runTask(lookups.search(params));
    EXPECT_EQ(ids(lookups.state().results), thirty);

    // An empty reply is treated as an error, so the thirty rows from before stay.
    reply(standin::StandinReply::success("[]"));
    runTask(lookups.search(params));
    EXPECT_EQ(lookups.state().errorMessage, "No records found.");
    EXPECT_EQ(ids(lookups.state().results), thirty);
}

TEST(CarcassConstantsTest, MergePutsFreshRowsFirstAndKeepsTwenty) {
    struct Case {
        QList<qint64> existing;
        QList<qint64> fresh;
        QList<qint64> merged;
    };
    // Gives ids 1 to 25 and 101 to 115. The second range is kept apart so that the cases can
    // choose which ids overlap.
    QList<qint64> twentyFive;
    QList<qint64> fifteen;
    for (qint64 id = 1; id <= 25; ++id) {
        twentyFive << id;
        if (id <= 15) {
            fifteen << 100 + id;
        }
    }
    // Fresh rows may repeat among themselves, but an existing row with a fresh id is dropped: 9,
    // 3, 5, 1 under 5, 5, 9 leaves 3 and 1. In the third case ten fresh rows replace 101 to 103,
    // twelve of the fifteen remain, and the total of 22 is cut to 20, ending at 113.
    const QList<Case> cases{
        {{9, 3, 5, 1}, {5, 5, 9}, {5, 5, 9, 3, 1}},
        {{}, twentyFive, twentyFive.mid(0, 20)},
        {fifteen, {1, 2, 3, 4, 5, 6, 7, 101, 102, 103},
         QList<qint64>{1, 2, 3, 4, 5, 6, 7, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}},
        {{4, 2}, {}, {4, 2}},
    };
    for (const Case& c : cases) {
        QList<BRCoolerModel> existing;
        QList<BRCoolerModel> fresh;
        for (qint64 id : c.existing) {
            existing << record(id);
        }
        for (qint64 id : c.fresh) {
            fresh << record(id);
        }
        EXPECT_EQ(ids(mergeLookupResults(existing, fresh)), c.merged);
    }
}

TEST(CarcassConstantsTest, TheCarcassNumberComesFromTheRightTagLine) {
    struct Case {
        QList<CarcassTagLine> lines;
        std::optional<QString> number;
    };
    // The number beside each text is its position, and the fifth and sixth cases show that the
    // list order does not matter. With a date line further down, the line just before it is used,
    // so 4521 at 40 wins over the weight at 100. Other characters are stripped around digits, as
    // in "A-12/B" to 12, but a text without digits such as "HOG-" is kept whole. Blank or missing
    // lines give no number.
    const QList<Case> cases{
        {{{"TATTOO 12", 5}, {"WT 188", 20}, {"DATE 03/04", 35}}, "188"},
        {{{"LOT ABC", 50}, {"HOG-", 10}}, "HOG-"},
        {{{"X1", 10}, {"Y2", 10}}, "1"},
        {{{"DATE 1/2", 10}, {"WT 3", 20}}, "12"},
        {{{"PORK", 10}, {"4521", 40}, {"DATE 01/02/25", 70}, {"WT 210", 100}}, "4521"},
        {{{"WT 210", 100}, {"DATE 01/02/25", 70}, {"PORK", 10}, {"4521", 40}}, "4521"},
        {{{"KILL DATE 2/3", 5}, {"WT 9", 10}, {"A-12/B", 20}}, "12"},
        {{{"ABC", 5}}, "ABC"},
        {{{"  ", 5}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.value_or("none").toStdString());
        EXPECT_EQ(parseCarcassNumberFromTagLines(c.lines), c.number);
    }
}

} // namespace
} // namespace qv::test
