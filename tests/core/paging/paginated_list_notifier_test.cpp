#include "core/logging/app_log_notifier.h"
#include "core/paging/paginated_list_notifier.h"
#include "core/utils/ccommon.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"

#include <QCoroTimer>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <deque>
#include <gtest/gtest.h>
#include <utility>

using namespace qv;
using namespace std::chrono_literals;

namespace {

// The smallest row a list can hold. The defaulted equality lets tests compare whole lists instead
// of single ids.
struct Row {
    qint64 id = 0;
    static Row fromJson(const ordered_json& j) { return {json::toInt(j, "id")}; }
    ordered_json toJson() const { return {{"id", id}}; }
    bool operator==(const Row&) const = default;
};

// Ids run upwards from the first argument: rows(4, 2) gives ids 4 and 5, and a count of 0 gives an
// empty array.
QString rows(int from, int count) {
    ordered_json list = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"id", from + i}});
    }
    return json::writeCompactText(list);
}

// The leading 1 marks success, where the failed reply further down has 0. A payload that is not
// JSON therefore still counts as an answered request, and the failure arises when the list reads
// it.
ApiResult ok(const QString& payload) {
    return ApiResult{BaseResult{1, "", ""}, payload.toUtf8(), "", 0, false, 0};
}

// Rows that count the copies of a reply's rows freed away from the UI thread.
struct FreedRow {
    // Atomic because workers raise it while the test thread polls it. It is shared by all lists of
    // this row type, so each test sets it to 0 first.
    static inline std::atomic<int> freedOffUiThread{0};
    qint64 id = 0;
    bool read = false; // read from a reply (a moved-from row is not)

    static FreedRow fromJson(const ordered_json& j) { return {json::toInt(j, "id"), true}; }
    FreedRow() = default;
    FreedRow(qint64 i, bool r)
        : id(i)
        , read(r) {}
    // A copy keeps the flag and so counts as a row of its own. A list that duplicated its 2500
    // rows and freed both sets on a worker would push the count past 2500.
    FreedRow(const FreedRow&) = default;
    // Taking the flag from the source means a row moved through several containers is still
    // counted once, by its last holder.
    FreedRow(FreedRow&& other) noexcept
        : id(other.id)
        , read(std::exchange(other.read, false)) {}
    FreedRow& operator=(const FreedRow&) = default;
    FreedRow& operator=(FreedRow&& other) noexcept {
        id = other.id;
        read = std::exchange(other.read, false);
        return *this;
    }
    // Rows not read from a reply stop at the first condition, so the application object is needed
    // only when a read row dies.
    ~FreedRow() {
        if (read && QThread::currentThread() != QCoreApplication::instance()->thread()) {
            ++freedOffUiThread;
        }
    }
};

// A list whose service answers only when the test says so, in any order.
template <typename R> class ScriptedListOf : public PaginatedListNotifier<R> {
public:
    struct Call {
        ordered_json params;
        std::optional<ApiResult> answer;
        bool taken = false; // the answer went back to the list
    };

    explicit ScriptedListOf(int pagingLimit = 3)
        : PaginatedListNotifier<R>(pagingLimit, QStringLiteral("dbo.sp_rows_select")) {}
    // In the order the list asked, oldest first. The fetch that waits on a call shares ownership
    // of it, so clearing this queue does not pull the call away from it.
    std::deque<std::shared_ptr<Call>> calls;

    // An index with no call throws instead of writing past the end. The waiting fetch notices the
    // answer at its next poll, not at once.
    void answer(size_t index, ApiResult reply) { calls.at(index)->answer = std::move(reply); }

protected:
    // After the call is queued, only the local pointer is used and no member. That lets this
    // coroutine run to its end even when the list has been destroyed meanwhile.
    QCoro::Task<ApiResult> fetch(QString jsonText) override {
        auto call = std::make_shared<Call>(Call{json::parse(jsonText), std::nullopt});
        calls.push_back(call);
        // Each sleep gives the thread back to the event loop, so several fetches can wait side by
        // side and be answered in any order.
        while (!call->answer) {
            co_await QCoro::sleepFor(1ms);
        }
        // Set just before the reply is handed over, so tests that wait for it run the event loop
        // once more before they look at the list.
        call->taken = true;
        co_return *call->answer;
    }
};
using ScriptedList = ScriptedListOf<Row>;

class PaginatedListTest : public testing::Test {
protected:
    // One pass over the pending events without waiting. It suits checks that nothing further was
    // asked, where there is no condition to wait for.
    void settle() { QCoreApplication::processEvents(); }
    void load(QString filter = "{}") { spawn(list.loadInitial(filter)); }
    // Holds at once when no load is under way, so it says something only after a load has started
    // and its reply was supplied.
    bool waitIdle() {
        return test::waitUntil([&] { return !list.list().isLoading && !list.list().isLoadingMore; });
    }
    ScriptedList list;
};

} // namespace

TEST(PaginatedState, CopyWithClearsTheErrorUnlessGiven) {
    // Fields not named keep their value, except the error, which falls back to none. From two rows
    // with the error "bad", changing only isLoading drops the error, while giving "worse" keeps
    // both rows and the loading flag.
    PaginatedState<Row> s = PaginatedState<Row>::loading().copyWith({.items = QList<Row>{{1}, {2}}, .error = "bad"});
    EXPECT_EQ(s.copyWith({.isLoading = false}).error, std::nullopt);
    const auto kept = s.copyWith({.error = "worse"});
    EXPECT_EQ(kept.items.size(), 2);
    EXPECT_TRUE(kept.isLoading);
    EXPECT_EQ(kept.error, QString("worse"));
    // Written from the first state, which still says "bad": the two copies above left their source
    // untouched.
    EXPECT_EQ(json::writeCompact(s.toMap()),
              R"({"items":[{"id":1},{"id":2}],"isLoading":true,"isLoadingMore":false,"hasMore":true,"page":1,"error":"bad","totalCount":0})");
}

// Thousands of rows left for a new search are freed on a worker, not on the UI thread; a few are freed
// where they are.
TEST(PaginatedListFreeing, ManyRowsLeftAreFreedOffTheUiThread) {
    // The two counts lie on either side of the 2000 used below: 10 rows expect 0 freed on a
    // worker, 2500 rows expect all 2500.
    for (const int count : {10, 2500}) {
        SCOPED_TRACE(count);
        FreedRow::freedOffUiThread = 0;
        {
            // A limit above both counts, so either one fits in a single page.
            ScriptedListOf<FreedRow> list(5000);
            spawn(list.loadInitial());
            ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 1; }, 30s));
            list.answer(0, ok(rows(1, count)));
            ASSERT_TRUE(test::waitUntil([&] { return list.list().items.size() == count; }, 30s));
            spawn(list.loadInitial(R"({"search":"x"})"));
            // No events run between the spawn and this check, so the old rows must leave the list
            // before the new search waits for its reply.
            EXPECT_TRUE(list.list().items.isEmpty());
            ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 2; }, 30s));
            // This single row stays in the list until the block ends and is then freed on the UI
            // thread, so it does not add to the count.
            list.answer(1, ok(rows(1, 1)));
            ASSERT_TRUE(test::waitUntil([&] { return list.list().items.size() == 1; }, 30s));
            const int expected = count >= 2000 ? count : 0;
            // For 10 rows this is true immediately, as 0 equals 0. The check after the block, once
            // the pool has finished, is what shows that no row was freed late on a worker.
            EXPECT_TRUE(test::waitUntil([&] { return FreedRow::freedOffUiThread == expected; }, 30s));
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        EXPECT_EQ(FreedRow::freedOffUiThread, count >= 2000 ? count : 0);
    }
}

// A list that ends holding thousands of rows frees them on a worker as well.
TEST(PaginatedListFreeing, ManyRowsOfAListThatEndsAreFreedOffTheUiThread) {
    FreedRow::freedOffUiThread = 0;
    {
        // The inner block exists to end the list while it holds the rows; the count is awaited
        // only after that.
        ScriptedListOf<FreedRow> list(5000);
        spawn(list.loadInitial());
        ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 1; }, 30s));
        list.answer(0, ok(rows(1, 2500)));
        ASSERT_TRUE(test::waitUntil([&] { return list.list().items.size() == 2500; }, 30s));
    }
    EXPECT_TRUE(test::waitUntil([] { return FreedRow::freedOffUiThread == 2500; }, 30s));
    QThreadPool::globalInstance()->waitForDone();
}

TEST_F(PaginatedListTest, FullPageMeansMoreAndPagingKeysOverrideTheFilter) {
    load(R"({"search":"x","paging_page":9})");
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 1; }));
    // The page 9 of the filter becomes 1 in its old place, and the missing limit is appended.
    EXPECT_EQ(json::writeCompact(list.calls[0]->params), R"({"search":"x","paging_page":1,"paging_limit":3})");
    // Three rows fill the limit of 3, so more may follow. The two rows of the next page fall short
    // of it and end the list.
    list.answer(0, ok(rows(1, 3)));
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(list.list().hasMore);
    EXPECT_EQ(list.list().items.size(), 3);

    // Two quick calls ask for one page.
    spawn(list.loadMore(R"({"search":"x"})"));
    // This call must find the first one under way and ask nothing, so the number of requests goes
    // from 1 to 2, not to 3.
    spawn(list.loadMore(R"({"search":"x"})"));
    settle();
    ASSERT_EQ(list.calls.size(), 2u);
    EXPECT_EQ(list.calls[1]->params["paging_page"], 2);
    list.answer(1, ok(rows(4, 2)));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(list.list().items.size(), 5);
    EXPECT_FALSE(list.list().hasMore);
    EXPECT_EQ(list.list().page, 2);

    spawn(list.loadMore()); // the list has ended
    settle();
    EXPECT_EQ(list.calls.size(), 2u);
}

// What a screen reads to show only what changed: a new revision when the rows change, the old one kept
// by a change of flags, an append naming the revision it grew from and the rows it kept.
TEST_F(PaginatedListTest, RowsRevisionTellsAnAppendFromOtherChanges) {
    load();
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 1; }));
    list.answer(0, ok(rows(1, 3)));
    ASSERT_TRUE(waitIdle());
    const RowsRevision first = list.rowsRevision();
    EXPECT_NE(first.id, 0u);
    EXPECT_EQ(first.kept, 0);

    spawn(list.loadMore());
    settle();
    ASSERT_TRUE(list.list().isLoadingMore);
    EXPECT_EQ(list.rowsRevision().id, first.id); // a flag changed, the rows did not
    list.answer(1, ok(rows(4, 3)));
    ASSERT_TRUE(waitIdle());
    const RowsRevision appended = list.rowsRevision();
    EXPECT_NE(appended.id, first.id);
    EXPECT_EQ(appended.previous, first.id);
    // The first 3 of the 6 rows are unchanged since the named revision, so a screen holding that
    // revision needs to add only ids 4 to 6.
    EXPECT_EQ(appended.kept, 3);

    spawn(list.loadMore());
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 3; }));
    list.answer(2, ok("not json")); // a failed page changes a flag only
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(list.rowsRevision().id, appended.id);

    // Checked before any reply arrives: emptying the list is itself a change of rows, and nothing
    // is kept from the list before.
    load();
    EXPECT_NE(list.rowsRevision().id, appended.id);
    EXPECT_EQ(list.rowsRevision().kept, 0);
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 4; }));
    // Answering lets the waiting fetch finish before the fixture goes away.
    list.answer(3, ok(rows(1, 1)));
    ASSERT_TRUE(waitIdle());
}

TEST_F(PaginatedListTest, FailedFirstPageShowsTheMessageFailedFurtherPageIsSilent) {
    load();
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 1; }));
    list.answer(0, ApiResult{BaseResult{0, "NET-408", "Request timed out. Please try again."}, "", "", 0, false, 0});
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(list.list().error, QString("Request timed out. Please try again."));
    EXPECT_TRUE(list.list().items.isEmpty());

    load();
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 2; }));
    list.answer(1, ok(rows(1, 3)));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(list.list().error, std::nullopt);

    spawn(list.loadMore());
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 3; }));
    // The request succeeds but its payload cannot be read. Page, rows and error stay as they were,
    // so the list remains usable and a later call can try again.
    list.answer(2, ok("not json"));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(list.list().page, 1);
    EXPECT_EQ(list.list().items.size(), 3);
    EXPECT_EQ(list.list().error, std::nullopt);

    spawn(list.loadMore());
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 4; }));
    EXPECT_EQ(list.calls[3]->params["paging_page"], 2); // the same page again
    list.answer(3, ok(rows(4, 3)));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(list.list().items.size(), 6);
}

TEST_F(PaginatedListTest, AnOlderSearchNeverReplacesOrJoinsTheNewerList) {
    load(R"({"search":"old"})");
    load(R"({"search":"new"})");
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 2; }));
    // The newer search is answered first, which makes the list idle while the old request is still
    // open.
    list.answer(1, ok(rows(100, 3)));
    ASSERT_TRUE(waitIdle());
    list.answer(0, ok(rows(1, 3))); // the old search answers last
    // The flags are no help here, since the list is idle already. Only the mark on the call tells
    // that the late reply was delivered.
    ASSERT_TRUE(test::waitUntil([&] { return list.calls[0]->taken; }));
    settle();
    EXPECT_EQ(list.list().items.first().id, 100);

    // A further page of the old generation is dropped too.
    spawn(list.loadMore(R"({"search":"new"})"));
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 3; }));
    load(R"({"search":"newest"})");
    ASSERT_TRUE(test::waitUntil([&] { return list.calls.size() == 4; }));
    // Both replies are set before any event runs, so the dropped page and the newest rows compete.
    // The exact comparison below would fail if any id from 200 on had joined.
    list.answer(2, ok(rows(200, 3)));
    list.answer(3, ok(rows(300, 2)));
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(test::waitUntil([&] { return list.calls[2]->taken; }));
    settle();
    EXPECT_EQ(list.list().items, (QList<Row>{{300}, {301}}));
}

// A large page is read on a worker; a newer search started meanwhile wins, whether the large page was
// still being read (first page) or was a further page of the older list.
TEST_F(PaginatedListTest, ALargePageReadWhileANewerSearchStartsIsDropped) {
    // Ids of four to six digits make this about two million characters, enough to pass the size
    // from which a worker does the reading.
    const QString large = rows(1000, 150000);
    ASSERT_GE(large.size(), ScriptedList::kReadOffThreadFrom);
    for (const bool furtherPage : {false, true}) {
        SCOPED_TRACE(furtherPage);
        load(R"({"search":"old"})");
        ASSERT_TRUE(test::waitUntil([&] { return !list.calls.empty(); }));
        if (furtherPage) {
            list.answer(list.calls.size() - 1, ok(rows(1, 3)));
            ASSERT_TRUE(waitIdle());
            spawn(list.loadMore(R"({"search":"old"})"));
            ASSERT_TRUE(test::waitUntil([&] { return list.calls.back()->params["paging_page"] == 2; }));
        }
        // Kept by pointer, so the next request can be recognised as a different call at the back
        // of the queue.
        const std::shared_ptr<ScriptedList::Call> stale = list.calls.back();
        stale->answer = ok(large);
        // The large reply must be with the list before the new search starts; otherwise the
        // worker's part would not be tested.
        ASSERT_TRUE(test::waitUntil([&] { return stale->taken; }));
        load(R"({"search":"new"})");
        ASSERT_TRUE(test::waitUntil([&] { return list.calls.back() != stale; }));
        list.answer(list.calls.size() - 1, ok(rows(7, 2)));
        ASSERT_TRUE(waitIdle());
        // However long the worker takes, what it read is dropped.
        QThreadPool::globalInstance()->waitForDone();
        // The finished worker hands its result back through this thread's event loop, so the
        // events must run before the rows are compared.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(list.list().items, (QList<Row>{{7}, {8}}));
        EXPECT_FALSE(list.list().isLoading);
        EXPECT_FALSE(list.list().isLoadingMore);
        // The next round starts by waiting for a queue that is not empty, which a leftover call
        // would satisfy too early.
        list.calls.clear();
    }
}

TEST(PaginatedListStart, AScreensFirstLoadIsNotOverriddenByTheBuildLoad) {
    struct AutoList : ScriptedList {
        // The load asked for here waits for the event loop, which leaves the caller time to start
        // its own load first. It then gives way, so one request goes out and not two.
        AutoList() { startInitialLoad(); }
    } list;
    spawn(list.loadInitial(R"({"search":"mine"})")); // the screen's own first load, in the same turn
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0]->params["search"], "mine");
    list.answer(0, ok(rows(1, 1)));
    ASSERT_TRUE(test::waitUntil([&] { return !list.list().isLoading; }));

    struct IdleList : ScriptedList {
        IdleList() { startInitialLoad(); }
    } idle;
    // With no load of the caller's own, the postponed one goes out, carrying only the paging keys.
    ASSERT_TRUE(test::waitUntil([&] { return idle.calls.size() == 1; }));
    EXPECT_EQ(json::writeCompact(idle.calls[0]->params), R"({"paging_page":1,"paging_limit":3})");
    idle.answer(0, ok(rows(1, 1)));
    ASSERT_TRUE(test::waitUntil([&] { return !idle.list().isLoading; }));
}

TEST_F(PaginatedListTest, NotifierGoneBeforeTheReplyIsSafe) {
    auto owned = std::make_unique<ScriptedList>();
    auto* raw = owned.get();
    spawn(raw->loadInitial());
    ASSERT_TRUE(test::waitUntil([&] { return raw->calls.size() == 1; }));
    // This copy keeps the call alive once the list and its queue are gone, so the reply can still
    // be supplied.
    auto call = raw->calls[0];
    owned.reset();
    call->answer = ok(rows(1, 1));
    ASSERT_TRUE(test::waitUntil([&] { return call->taken; }));
    QCoreApplication::processEvents();
}

namespace {

// A list that asks the stand-in back end, over real HTTPS.
class RemoteList : public PaginatedListNotifier<Row> {
public:
    // With a limit of 2, a reply of two rows promises more and a reply of one row ends the list.
    RemoteList()
        : PaginatedListNotifier<Row>(2, QStringLiteral("dbo.sp_rows_select")) {}

    int answered = 0; // replies handed back to the list

protected:
    QCoro::Task<ApiResult> fetch(QString jsonText) override {
        ApiResult reply = co_await CCommon::sendGenericAPIRequest(QStringLiteral("dbo.sp_rows_select"), jsonText);
        // A member is touched after the wait, so a test must keep the list alive until the replies
        // it asked for are in.
        ++answered;
        co_return reply;
    }
};

class PaginatedListOverHttps : public test::StandinTest {};

} // namespace

TEST_F(PaginatedListOverHttps, AFirstPageHeldBackDoesNotReplaceTheNewerRows) {
    // Replies are queued in the order of the requests: the old search takes the held one, the new
    // search the one after it.
    backend->queueReplyForProcedure("dbo.sp_rows_select", standin::StandinReply::success(rows(1, 2)).held());
    backend->queueReplyForProcedure("dbo.sp_rows_select", standin::StandinReply::success(rows(50, 1)));
    RemoteList list;
    spawn(list.loadInitial(R"({"search":"old"})"));
    // Without this wait the new search could reach the back end first and take the held reply.
    ASSERT_TRUE(test::waitUntil([&] { return backend->heldCount() == 1; }));
    spawn(list.loadInitial(R"({"search":"new"})"));
    ASSERT_TRUE(test::waitUntil([&] { return !list.list().isLoading; }));
    EXPECT_EQ(list.list().items, QList<Row>{{50}});
    backend->releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return list.answered == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(list.list().items, QList<Row>{{50}});
    // The old page of two rows would have set this to true, so the flag also shows that the late
    // reply was dropped.
    EXPECT_FALSE(list.list().hasMore);
    EXPECT_EQ(json::parse(backend->requests().last().jsonString)["search"], "new");
}

// Replies from a megabyte on are read on a worker thread: every row arrives, and a row that does not read
// fails the page as on the UI thread.
TEST_F(PaginatedListOverHttps, LargeRepliesAreReadOffTheUiThreadWithEveryRow) {
    // Ids 1 to 90000 come to about 1.16 million characters, just over the megabyte.
    const int count = 90000;
    const QString large = rows(1, count);
    ASSERT_GE(large.size(), RemoteList::kReadOffThreadFrom);
    QString broken = large;
    // Only the key of the last row changes, and its length stays the same. The reader must get
    // through 89999 good rows before it fails, and none of them may be shown.
    broken.replace(broken.lastIndexOf(QStringLiteral("\"id\"")), 4, QStringLiteral("\"ix\""));
    backend->queueReplyForProcedure("dbo.sp_rows_select", standin::StandinReply::success(large));
    backend->queueReplyForProcedure("dbo.sp_rows_select", standin::StandinReply::success(broken));
    RemoteList list;
    spawn(list.loadInitial());
    ASSERT_TRUE(test::waitUntil([&] { return !list.list().isLoading; }, std::chrono::seconds(120)));
    ASSERT_EQ(list.list().error, std::nullopt);
    ASSERT_EQ(list.list().items.size(), count);
    EXPECT_EQ(list.list().items.first().id, 1);
    EXPECT_EQ(list.list().items.last().id, count);

    spawn(list.loadInitial());
    ASSERT_TRUE(test::waitUntil([&] { return !list.list().isLoading; }, std::chrono::seconds(120)));
    // Failed without words of the back end; the reader's detail is in the log.
    EXPECT_EQ(list.list().error, QString());
    EXPECT_TRUE(list.list().items.isEmpty());
    const QList<AppLogEntry>& log = AppLogNotifier::instance().entries();
    const auto entry =
        std::find_if(log.begin(), log.end(), [](const AppLogEntry& e) { return e.tag == kListLogTag; });
    ASSERT_NE(entry, log.end());
    EXPECT_EQ(entry->level, AppLogLevel::warning);
    EXPECT_EQ(entry->message, "The list of dbo.sp_rows_select could not be read");
    EXPECT_TRUE(entry->details.value_or("").contains(QStringLiteral("\"id\"")))
        << entry->details.value_or("").toStdString();
}
