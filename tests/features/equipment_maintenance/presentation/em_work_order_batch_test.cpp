/*
 * Drives the page that turns one week's maintenance schedules into work orders, with a scripted
 * back end in place of a real one. A test builds schedules as JSON, scripts them as the reply to
 * the schedule read, opens the page and then checks its labels, its cards and the insert requests
 * it sent. The schedule and holiday lists live in providers of one shared container, so a provider
 * is invalidated when a newly scripted list has to be read. Unless a test picks another day, the
 * page shows the week around 2026-01-08. Insert replies can be queued or held, which makes the
 * order of the saves visible.
 */
#include "maintenance_screens_fixture.h"
#include "features/equipment_maintenance/presentation/em_work_order_batch.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance.h"
#include "features/equipment_maintenance/widgets/em_work_order_batch_card.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"

#include <QLabel>
#include <algorithm>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// A weekly schedule as the back end sends it, started on Monday 2025-12-01.
ordered_json weekly(qint64 id, QList<qint64> days, const QString& title, const QString& priority = "Medium") {
    // Days count from 1 for Monday, so 6 is a Saturday. An empty `days` gives `[]`, which the
    // tests use for a schedule that has nothing due in any week.
    ordered_json weekDays = ordered_json::array();
    for (qint64 d : days) {
        weekDays.push_back(d);
    }
    // The equipment id is derived from the schedule id, so a sent order can be traced back:
    // schedule 5 must give equipment 45. The section sequences 4 and 9 leave a gap on purpose of
    // the check further down, where a renumbering to 1 and 2 would show.
    return {{"id", id},
            {"equipment_id", 40 + id},
            {"equipment_name", "Pump 3"},
            {"title", title},
            {"summary", "Check seals"},
            {"location_id", 0},
            {"location_name", ""},
            {"room_id", 7},
            {"room_name", "Boiler Room"},
            {"priority", priority},
            {"recurrence_type", "Weekly"},
            {"start_date", "2025-12-01T07:00:00.000"},
            {"interval_value", 1},
            {"week_days", weekDays},
            {"sections_json", R"([{"type":"text","sequence":4,"content":"Open"},{"type":"text","sequence":9,"content":"Shut"}])"}};
}

// Rows are appended one at a time, so a single row still gives a list of one. The result is text
// because a scripted reply carries its payload as a string.
QString rowsOf(std::initializer_list<ordered_json> rows) {
    ordered_json list = ordered_json::array();
    for (const ordered_json& row : rows) {
        list.push_back(row);
    }
    return json::writeCompactText(list);
}

// Adds the opening steps for the batch page to the shared screens fixture. The openers return null
// when the page did not appear or its body stayed in the loading state, so a test has to assert on
// the pointer before it uses the page.
class EmWorkOrderBatchTest : public MaintenanceScreensTest {
protected:
    EmWorkOrderBatch* openWith(const QString& schedulesReply) {
        // The order matters: the reply is scripted first, then the cached list is dropped, and
        // only then does the page open and read. Without the invalidation the page could show the
        // schedules of an earlier test or case.
        backend->setReplyForProcedure(kSchedules, standin::StandinReply::success(schedulesReply));
        ProviderContainer::instance().invalidate(pmScheduleAllListProvider);
        EmWorkOrderBatch* page = open<EmWorkOrderBatch>(PageKinds::EmWorkOrderBatch);
        // The wait ends on "loaded" as well as on "failed", so one opener serves both outcomes. A
        // test that depends on which one it got checks `bodyState()` itself.
        if (page && !waitUntil([&] { return page->bodyState() != "loading"; })) {
            return nullptr;
        }
        return page;
    }
    static QList<EmWorkOrderBatchCard*> cards(EmWorkOrderBatch* page) {
        // A schedule with nothing due in the shown week has no card, so the size of this list
        // counts plans and not work orders. Three orders from two schedules give two cards.
        return page->planList()->boundWidgets<EmWorkOrderBatchCard>();
    }
    // Two schedules of two and one days in the week of 2026-01-08.
    EmWorkOrderBatch* openWithThreeOrders() {
        // Days 1 and 3 fall on Jan 5 and Jan 7. Day 6 is Saturday, Jan 10, which moves to Monday,
        // Jan 12, yet still counts for this week. The blank priority of schedule 6 exercises the
        // default priority id.
        return openWith(rowsOf({weekly(5, {1, 3}, "Belts", "Critical"), weekly(6, {6}, "Seals", "")}));
    }
};

TEST_F(EmWorkOrderBatchTest, TheWeekItsCountAndOneCardPerScheduleWithItsDays) {
    // Both cases use a schedule due on Monday and Saturday. Saturday, Jan 10 moves to Monday, Jan
    // 12, and when that day is a holiday it moves on to Tuesday, Jan 13.
    const struct {
        const char* name;
        QString holidays;
        QStringList chips;
    } cases[] = {
        {"no holidays", "[]", {"Mon, Jan 5", "Mon, Jan 12"}},
        {"the Monday after is a holiday", R"([{"id":1,"title":"Closed","year":2026,"month":1,"day":12}])",
         {"Mon, Jan 5", "Tue, Jan 13"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The holidays are cached too. Without this the second case would keep the empty list of
        // the first and still show Jan 12.
        ProviderContainer::instance().invalidate(holidayListProvider);
        backend->setReplyForProcedure(kHolidays, standin::StandinReply::success(c.holidays));
        // The days are given as 6 and 1 while the chips are expected with Monday first, so the
        // page has to order by date and not by the order in `week_days`. The blank title brings
        // out the placeholder text.
        ordered_json untitled = weekly(1, {6, 1}, "");
        EmWorkOrderBatch* page = openWith(rowsOf({untitled, weekly(2, {}, "never")}));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->weekLabel()->text(), QString::fromUtf8("Jan 5 \u2013 Jan 11, 2026"));
        // The opener waits only for the body to leave its loading state. The chips also depend on
        // the holiday list, so they are polled until they have the expected dates. The single card
        // shows that the schedule without days was left out.
        ASSERT_TRUE(waitUntil([&] { return cards(page).size() == 1 && cards(page).first()->chipTexts() == c.chips; }));
        EXPECT_EQ(page->countLabel()->text(), "2 work order(s) will be generated");
        EmWorkOrderBatchCard* card = cards(page).first();
        EXPECT_EQ(card->titleText(), "(untitled plan)");
        EXPECT_EQ(card->badgeText(), QString::fromUtf8("2\u00D7"));
        EXPECT_EQ(card->assetText(), QString::fromUtf8("Pump 3 \u00B7 Boiler Room"));
        EXPECT_TRUE(card->isVisible());
        // The lower bound is computed for a blank plan with two dates at the card's own width, so
        // it stands for the room that two chips need. A card laid out for fewer chips would fall
        // below it.
        EXPECT_GE(card->height(), EmWorkOrderBatchCard::heightFor({{}, {DateTime::now(), DateTime::now()}}, card->width()));
        EXPECT_TRUE(page->generateButton()->isEnabled());
        EXPECT_TRUE(page->changeWeekButton()->isEnabled());
    }

    // The picker runs from 2020 to 2100 and starts on the selected day.
    EmWorkOrderBatch* page = test::shownPage<EmWorkOrderBatch>(*root);
    DatePickerContent* picker = openPicker(page->changeWeekButton());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2100, 1, 1));
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2026, 1, 8));
    // Cancelling must leave the page on its week, so the label is compared again once the dialog
    // is gone.
    root->dialogHost().topDialog()->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() == nullptr; }));
    EXPECT_EQ(page->weekLabel()->text(), QString::fromUtf8("Jan 5 \u2013 Jan 11, 2026"));

    // Feb 18, 2026 is a Wednesday. The page keeps that exact day as its selection and derives the
    // week from it, Monday the 16th to Sunday the 22nd. Saturday the 21st again moves on, to
    // Monday the 23rd.
    pick(page->changeWeekButton(), QDate(2026, 2, 18));
    EXPECT_EQ(page->weekLabel()->text(), QString::fromUtf8("Feb 16 \u2013 Feb 22, 2026"));
    EXPECT_EQ(page->selectedDate().toIso8601(), "2026-02-18T00:00:00.000");
    ASSERT_TRUE(waitUntil([&] { return !cards(page).isEmpty(); }));
    EXPECT_EQ(cards(page).first()->chipTexts(), (QStringList{"Mon, Feb 16", "Mon, Feb 23"}));
}

// Covers two ways to have nothing to send. A readable list without occurrences counts as loaded
// and shows the empty text, while a reply that cannot be parsed counts as failed and shows the
// failure view. Pressing generate sends no insert in either state.
TEST_F(EmWorkOrderBatchTest, AnEmptyWeekGeneratesNothingAndAnUnreadableListSaysWhy) {
    EmWorkOrderBatch* page = openWith(rowsOf({weekly(1, {}, "never")}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->bodyState(), "loaded");
    EXPECT_EQ(page->countLabel()->text(), "0 work order(s) will be generated");
    auto* empty = page->findChild<QLabel*>("emWorkOrderBatchEmptyText");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "No PM occurrences due this week");
    click(page->generateButton());
    // The event loop gets a turn before the negative checks, since a request or overlay started by
    // a queued call would otherwise go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(page->isGenerating());
    EXPECT_TRUE(requestsFor(kWoInsert).isEmpty());
    EXPECT_TRUE(snackTexts().isEmpty());

    // The back end reports success here and only the payload is unreadable. That is why the
    // sentence is the page's own and the back end message is empty.
    page = openWith("this is no list");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->bodyState(), "failed");
    EXPECT_TRUE(page->failureView()->isVisible());
    // The reader's detail is for the log; the back end said nothing.
    EXPECT_EQ(page->failureView()->sentence(), "Failed to load PM schedules");
    EXPECT_EQ(page->failureView()->backEndMessage(), "");
    click(page->generateButton());
    QCoreApplication::processEvents();
    EXPECT_TRUE(requestsFor(kWoInsert).isEmpty());

    // Trying again reads the schedules again.
    backend->setReplyForProcedure(kSchedules,
                                  standin::StandinReply::success(rowsOf({weekly(1, {}, "never")})));
    // The readable reply has to be in place before the press, because the retry sends a new read
    // and would otherwise meet the same unreadable text again.
    click(page->failureView()->retryButton());
    ASSERT_TRUE(waitUntil([&] { return page->bodyState() == "loaded"; }));
}

TEST_F(EmWorkOrderBatchTest, GeneratingSavesEachOrderAfterThePreviousReplyThenReloadsAndReports) {
    // The second case refuses the first and the last order, which shows that a refusal does not
    // end the run. It also signs the user out, so the orders must go out with an empty requester.
    const struct {
        const char* name;
        bool signedIn;
        std::array<bool, 3> accepted;
        const char* message;
        SnackBarOptions::Icon icon;
        const char* requestedBy;
    } cases[] = {
        {"all accepted", true, {true, true, true}, "3 work order(s) generated.", SnackBarOptions::Icon::success, "Ann Lee"},
        {"first and third refused, nobody signed in", false, {false, true, false}, "1 generated, 2 failed.",
         SnackBarOptions::Icon::error, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests pile up over the cases, and the counts below are absolute, so the record is
        // emptied before each case.
        backend->clearRequests();
        root->snackBarHost().clearSnackBars();
        if (!c.signedIn) {
            CCommon::currentUser.reset();
        }
        EmWorkOrderBatch* page = openWithThreeOrders();
        ASSERT_NE(page, nullptr);
        // The first case has already saved these same three orders. That the second still starts
        // at three shows that saved occurrences are not carried over from one opening of the page
        // to the next.
        ASSERT_EQ(page->countLabel()->text(), "3 work order(s) will be generated");
        // Every insert is held until the test answers it, with the reply chosen here.
        for (bool accept : c.accepted) {
            backend->queueReplyForProcedure(kWoInsert, (accept ? standin::StandinReply::success("[]")
                                                               : standin::StandinReply::failure("WO-1", "refused"))
                                                           .held());
        }
        const int snacksBefore = int(snackTexts().size());
        click(page->generateButton());
        // These checks run directly after the click, without a wait: the page must lock both
        // buttons and raise the overlay before the first reply is there.
        EXPECT_TRUE(page->isGenerating());
        EXPECT_FALSE(page->generateButton()->isEnabled());
        EXPECT_FALSE(page->changeWeekButton()->isEnabled());
        EXPECT_TRUE(overlayShown());
        EXPECT_EQ(root->loadingOverlay().text(), "Generating work orders...");
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // One held reply at a time proves that the saves run in sequence. With `i` at 0, one
            // insert has been sent and the second may follow only after `releaseHeld()`. The list
            // must not be read again while saves are outstanding.
            ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
            EXPECT_EQ(requestsFor(kWoInsert).size(), i + 1);
            EXPECT_FALSE(page->generateButton()->isEnabled());
            EXPECT_TRUE(requestsFor(kWoList).isEmpty());
            backend->releaseHeld();
        }
        ASSERT_TRUE(waitUntil([&] { return !page->isGenerating(); }));
        ASSERT_TRUE(waitUntil([&] { return requestsFor(kWoList).size() == 1; }));
        // The reload asks for the first page of 20 entries, once for the whole run and not once
        // per saved order.
        EXPECT_EQ(json::parse(requestsFor(kWoList).first().jsonString).dump(), R"({"paging_page":1,"paging_limit":20})");
        EXPECT_FALSE(overlayShown());
        // Only what failed is left to generate.
        const bool anyFailed = std::count(c.accepted.begin(), c.accepted.end(), false) > 0;
        EXPECT_EQ(page->generateButton()->isEnabled(), anyFailed);
        EXPECT_TRUE(page->changeWeekButton()->isEnabled());
        // Comparing with the count taken before the click shows that the run reports once, with a
        // summary, and not once per order.
        ASSERT_EQ(snackTexts().size(), snacksBefore + 1);
        EXPECT_EQ(snackTexts().last(), c.message);
        EXPECT_EQ(lastSnackIcon(), c.icon);

        // The payloads are compared in sending order: by schedule as listed, and within a schedule
        // by date.
        const QList<ordered_json> sent = inserts();
        ASSERT_GE(sent.size(), 3);
        const struct {
            qint64 plan;
            const char* start;
            qint64 priority;
            const char* priorityName;
        } orders[] = {{5, "2026-01-05T00:00:00.000", 4, "Critical"},
                      {5, "2026-01-07T00:00:00.000", 4, "Critical"},
                      {6, "2026-01-12T00:00:00.000", 2, ""}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const ordered_json& o = sent[i];
            EXPECT_EQ(o["maintenance_plan_id"], orders[i].plan);
            EXPECT_EQ(o["equipment_id"], 40 + orders[i].plan);
            EXPECT_EQ(o["room_id"], 7);
            EXPECT_EQ(o["room_name"], "Boiler Room");
            EXPECT_EQ(o["scheduled_start"], orders[i].start);
            EXPECT_EQ(o["priority_id"], orders[i].priority);
            EXPECT_EQ(o["priority_name"], orders[i].priorityName);
            // The request type id travels as text, unlike the numeric priority id, so the quotes
            // are part of what is checked.
            EXPECT_EQ(o["request_type_id"], "2");
            EXPECT_EQ(o["request_type_name"], "Preventive");
            EXPECT_EQ(o["status"], "Open");
            EXPECT_EQ(o["issue_description"], "Check seals");
            EXPECT_EQ(o["assigned_to"], "");
            EXPECT_EQ(o["requested_by"], c.requestedBy);
            EXPECT_EQ(o["created_by_id"], 0);
            EXPECT_EQ(o["created_by"], "");
            // The sections are written out again in full: the two image keys, absent from the
            // schedule, appear as null, and the sequences 4 and 9 are kept as they were.
            EXPECT_EQ(o["sections_json"], R"([{"type":"text","sequence":4,"content":"Open","image_data":null,)"
                                          R"("image_description":null},{"type":"text","sequence":9,"content":"Shut",)"
                                          R"("image_data":null,"image_description":null}])");
        }
    }
}

// A saved occurrence is never sent twice from the page: a further press retries only what failed.
TEST_F(EmWorkOrderBatchTest, AFurtherPressSendsOnlyTheFailedOccurrencesAndThenNothingIsLeft) {
    EmWorkOrderBatch* page = openWithThreeOrders();
    ASSERT_NE(page, nullptr);
    // Replies are used up in sending order, so the refusal meets the second order, which is
    // schedule 5 on Wednesday, Jan 7.
    backend->queueReplyForProcedure(kWoInsert, standin::StandinReply::success("[]"));
    backend->queueReplyForProcedure(kWoInsert, standin::StandinReply::failure("WO-1", "refused"));
    backend->queueReplyForProcedure(kWoInsert, standin::StandinReply::success("[]"));
    click(page->generateButton());
    ASSERT_TRUE(waitUntil([&] { return !page->isGenerating() && requestsFor(kWoInsert).size() == 3; }));
    EXPECT_EQ(snackTexts().last(), "2 generated, 1 failed.");
    EXPECT_EQ(page->countLabel()->text(), "1 work order(s) will be generated");
    ASSERT_TRUE(page->generateButton()->isEnabled());

    click(page->generateButton());
    // The button state alone would not do here, as the page is also idle before the run starts.
    // The new message marks the end of the second run.
    ASSERT_TRUE(waitUntil([&] { return !page->isGenerating() && snackTexts().last() == "1 work order(s) generated."; }));
    // Three inserts from the first run and one from the second. A resend of the whole week would
    // give six.
    ASSERT_EQ(inserts().size(), 4);
    EXPECT_EQ(inserts().last()["maintenance_plan_id"], 5);
    EXPECT_EQ(inserts().last()["scheduled_start"], "2026-01-07T00:00:00.000");
    EXPECT_EQ(page->countLabel()->text(), "0 work order(s) will be generated");
    EXPECT_FALSE(page->generateButton()->isEnabled());
    EXPECT_EQ(cards(page).size(), 2); // the week's plan is still shown
    // A press with nothing left must not send anything, so the total stays at four.
    click(page->generateButton());
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsFor(kWoInsert).size(), 4);
}

// A holiday moves Monday's occurrence onto Tuesday's: the two are counted, saved and retried apart.
TEST_F(EmWorkOrderBatchTest, TwoOccurrencesOnOneDayAreEachSentUntilSaved) {
    ProviderContainer::instance().invalidate(holidayListProvider);
    backend->setReplyForProcedure(
        kHolidays,
        standin::StandinReply::success(R"([{"id":1,"title":"Closed","year":2026,"month":1,"day":5}])"));
    EmWorkOrderBatch* page = openWith(rowsOf({weekly(5, {1, 2}, "Belts")}));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cards(page).size() == 1; }));
    // Monday, Jan 5 is closed and moves to Tuesday, where the schedule already has an occurrence
    // of its own. Both chips stay, so equal dates are not merged.
    EXPECT_EQ(cards(page).first()->chipTexts(), (QStringList{"Tue, Jan 6", "Tue, Jan 6"}));
    EXPECT_EQ(page->countLabel()->text(), "2 work order(s) will be generated");

    backend->queueReplyForProcedure(kWoInsert, standin::StandinReply::success("[]"));
    backend->queueReplyForProcedure(kWoInsert, standin::StandinReply::failure("WO-1", "refused"));
    click(page->generateButton());
    ASSERT_TRUE(waitUntil([&] { return !page->isGenerating() && requestsFor(kWoInsert).size() == 2; }));
    EXPECT_EQ(snackTexts().last(), "1 generated, 1 failed.");
    // If saved occurrences were remembered by the day they land on, the one success on Jan 6 would
    // cover both and the count would drop to 0 instead of 1.
    EXPECT_EQ(page->countLabel()->text(), "1 work order(s) will be generated");
    ASSERT_TRUE(page->generateButton()->isEnabled());

    backend->queueReplyForProcedure(kWoInsert, standin::StandinReply::success("[]"));
    click(page->generateButton());
    ASSERT_TRUE(waitUntil(
        [&] { return !page->isGenerating() && snackTexts().last() == "1 work order(s) generated."; }));
    ASSERT_EQ(inserts().size(), 3);
    EXPECT_EQ(inserts().last()["maintenance_plan_id"], 5);
    EXPECT_EQ(inserts().last()["scheduled_start"], "2026-01-06T00:00:00.000");
    EXPECT_EQ(page->countLabel()->text(), "0 work order(s) will be generated");
    EXPECT_FALSE(page->generateButton()->isEnabled());
}

// What was saved belongs to its occurrence (a schedule's due date), not to the day it lands on: a
// week whose weekend moves onto the next Monday leaves that Monday's own occurrence to be generated.
TEST_F(EmWorkOrderBatchTest, EachWeekCountsAndSendsItsOwnUnsavedOccurrencesAcrossWeekChanges) {
    // The weekly builder is reused with its recurrence overwritten. Mar 3, 2025 is a Monday, so
    // both weeks under test lie wholly after the start and have seven occurrences each.
    ordered_json everyDay = weekly(8, {}, "Every day");
    everyDay["recurrence_type"] = "Daily";
    everyDay["start_date"] = "2025-03-03T07:00:00.000";
    everyDay["run_on_weekdays"] = false;
    const auto starts = [](const QStringList& days) {
        QStringList texts;
        for (const QString& day : days) {
            texts << QStringLiteral("2025-03-%1T00:00:00.000").arg(day);
        }
        return texts;
    };
    const struct {
        const char* name;
        QString holidays;
        QStringList first;  // the week of Mar 10: the weekend moves into the next week
        QStringList second; // the week of Mar 17
    } cases[] = {
        {"no holiday", "[]", {"10", "11", "12", "13", "14", "17", "17"}, {"17", "18", "19", "20", "21", "24", "24"}},
        {"Monday Mar 17 closed", R"([{"id":1,"title":"Closed","year":2025,"month":3,"day":17}])",
         {"10", "11", "12", "13", "14", "18", "18"}, {"18", "18", "19", "20", "21", "24", "24"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend->clearRequests();
        ProviderContainer::instance().invalidate(holidayListProvider);
        backend->setReplyForProcedure(kHolidays, standin::StandinReply::success(c.holidays));
        EmWorkOrderBatch* page = openWith(rowsOf({everyDay}));
        ASSERT_NE(page, nullptr);
        // Shared by the two lambdas below: `generate` records how many inserts existed before its
        // click, and `sentSince` returns the start dates from that index on. So `sentSince`
        // describes the latest run only.
        int sentBefore = 0;
        // Generates the shown week with the replies given; true when it ran to its end.
        const auto generate = [&](const QList<bool>& accepted) {
            for (bool accept : accepted) {
                backend->queueReplyForProcedure(kWoInsert, accept ? standin::StandinReply::success("[]")
                                                                  : standin::StandinReply::failure("WO-1", "refused"));
            }
            sentBefore = int(inserts().size());
            click(page->generateButton());
            // Idle alone is also true before the run begins and the count alone is reached before
            // the last reply is handled, so the wait asks for both.
            return waitUntil([&] {
                return !page->isGenerating() && requestsFor(kWoInsert).size() == sentBefore + accepted.size();
            });
        };
        const auto sentSince = [&] {
            QStringList texts;
            const QList<ordered_json> sent = inserts();
            for (qsizetype i = sentBefore; i < sent.size(); ++i) {
                texts << QString::fromStdString(sent.at(i)["scheduled_start"].get<std::string>());
            }
            return texts;
        };

        pick(page->changeWeekButton(), QDate(2025, 3, 12));
        ASSERT_TRUE(waitUntil([&] { return cards(page).size() == 1; }));
        EXPECT_EQ(page->countLabel()->text(), "7 work order(s) will be generated");
        // Saturday's occurrence is refused.
        ASSERT_TRUE(generate({true, true, true, true, true, false, true}));
        EXPECT_EQ(sentSince(), starts(c.first));
        EXPECT_EQ(page->countLabel()->text(), "1 work order(s) will be generated");

        pick(page->changeWeekButton(), QDate(2025, 3, 19));
        EXPECT_EQ(page->weekLabel()->text(), QString::fromUtf8("Mar 17 \u2013 Mar 23, 2025"));
        // Sunday's occurrence of the week before was already saved with a start on this week's
        // Monday, or on Tuesday in the closed case. The count is still seven, because that save
        // belongs to another due date.
        EXPECT_EQ(page->countLabel()->text(), "7 work order(s) will be generated");
        ASSERT_TRUE(page->generateButton()->isEnabled());
        ASSERT_TRUE(generate({true, true, true, true, true, true, true}));
        EXPECT_EQ(sentSince(), starts(c.second));
        EXPECT_EQ(page->countLabel()->text(), "0 work order(s) will be generated");

        // Back in the first week only the refused occurrence is left.
        pick(page->changeWeekButton(), QDate(2025, 3, 12));
        EXPECT_EQ(page->countLabel()->text(), "1 work order(s) will be generated");
        ASSERT_TRUE(generate({true}));
        // Index 5 is Saturday's entry, the one refused earlier. It goes out again with the same
        // moved date, the 17th or the 18th.
        EXPECT_EQ(sentSince(), starts({c.first.at(5)}));
        EXPECT_EQ(page->countLabel()->text(), "0 work order(s) will be generated");
        EXPECT_FALSE(page->generateButton()->isEnabled());
        pick(page->changeWeekButton(), QDate(2025, 3, 19));
        EXPECT_EQ(page->countLabel()->text(), "0 work order(s) will be generated");
        // Seven for the first week, seven for the second and one retry make 15. A duplicate
        // anywhere in the week changes would raise this.
        EXPECT_EQ(requestsFor(kWoInsert).size(), 15);
    }
}

TEST_F(EmWorkOrderBatchTest, LeavingDuringTheRunLetsTheSavesFinishWithoutAReport) {
    EmWorkOrderBatch* page = openWithThreeOrders();
    ASSERT_NE(page, nullptr);
    // This sets a standing reply, not a queued one, so each of the three inserts is held in turn.
    backend->setReplyForProcedure(kWoInsert, standin::StandinReply::success("[]").held());
    QPointer<EmWorkOrderBatch> batch(page);
    click(page->generateButton());
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::EquipmentMaintenance)));
    ASSERT_NE(test::shownPage<EquipmentMaintenance>(*root), nullptr);
    ASSERT_TRUE(waitUntil([&] {
        // Objects released with `deleteLater()` wait for a DeferredDelete event, which a nested
        // event loop may not deliver. Sending these events by hand makes sure the page is really
        // gone before the run goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return batch.isNull();
    }));
    // The page no longer exists while the replies are released one by one. The remaining orders
    // must still be sent, so the run cannot depend on the page's lifetime.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1 && requestsFor(kWoInsert).size() == i; }));
        backend->releaseHeld();
    }
    ASSERT_TRUE(waitUntil([&] { return !overlayShown(); }));
    // A turn for anything that would still follow the last reply.
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsFor(kWoInsert).size(), 3);
    // The reload and the summary message come after the saves on a living page. With the page
    // gone, both are skipped, though the overlay is still taken down.
    EXPECT_TRUE(requestsFor(kWoList).isEmpty());
    EXPECT_TRUE(snackTexts().isEmpty());
}

} // namespace
} // namespace qv::test
