#include "features/holiday/presentation/holiday_add.h"
#include "features/holiday/presentation/holiday_dates.h"
#include "features/holiday/presentation/holiday_manage.h"
#include "features/holiday/presentation/holiday_tile.h"
#include "holiday_pages_fixture.h"
#include "support/press_times.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/loading_overlay.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

QString labelText(const QWidget* parent, const char* name) {
    const auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Searches only the rows the page has made at the moment, so a holiday far out of sight in a long
// list is not found. The first match wins, and null means no such row.
HolidayTile* tileTitled(HolidayManage* page, const QString& title) {
    for (HolidayTile* tile : page->tiles()) {
        if (tile->holiday().title == title) {
            return tile;
        }
    }
    return nullptr;
}

// A failed load must not count as loaded: showing the calendar again asks anew, while after a good
// load the kept list is used. The request count tells the cases apart: 1 after the failure, 2
// after the retry, and still 2 on the third showing.
TEST_F(HolidayPagesTest, AFailedFirstLoadIsRetriedWhenTheCalendarIsShownAgain) {
    signInWithPin("1001", "1234");
    openShell();
    backend->queueReplyForProcedure(kList, StandinReply::failure("SP-500", "Database offline"));
    HolidayManage* page = moveTo<HolidayManage>(HolidayManage::descriptor());
    // isLoading() is also false before the load begins, so the wait needs the recorded request as
    // well.
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kList).size() == 1 && !holidays().isLoading(); }));
    ASSERT_TRUE(waitUntil([&] { return page->isErrorShown(); }));
    EXPECT_FALSE(page->isEmptyStateShown());
    EXPECT_EQ(page->errorView()->sentence(), "Failed to load holidays");
    EXPECT_EQ(page->errorView()->backEndMessage(), "Database offline");
    // The labels of the empty state exist with their texts even while that state is not shown, so
    // they can be read here.
    EXPECT_EQ(labelText(page, "holidayEmptyTitle"), "No holidays defined");
    EXPECT_EQ(labelText(page, "holidayEmptyHint"),
              "Add holidays to prevent work orders from being\nscheduled on those dates.");

    moveTo<HomePage>(HomePage::descriptor());
    page = moveTo<HolidayManage>(HolidayManage::descriptor());
    ASSERT_TRUE(waitUntil([&] { return page->tiles().size() == 7; }));
    EXPECT_FALSE(page->isEmptyStateShown());
    EXPECT_EQ(requestsFor(kList).size(), 2);

    moveTo<HomePage>(HomePage::descriptor());
    page = moveTo<HolidayManage>(HolidayManage::descriptor());
    // No wait here: the rows have to be there as soon as the page is, since nothing is loaded.
    EXPECT_EQ(page->tiles().size(), 7);
    EXPECT_EQ(requestsFor(kList).size(), 2);
}

// Day 0 is a date the server can send. Month 3, day 0 of 2026 rolls back to the last day of
// February, so the subtitle reads February 28 and the badge month Feb, while the badge day keeps
// the 0 it was sent.
TEST_F(HolidayPagesTest, RowsShowTheRolledOverDateAndCutTheDescription) {
    // 53 characters six times make 318, too long for one line of the row, so the subtitle has to
    // be cut.
    const QString longText = QString("Plant closed for the annual deep clean of every line ").repeated(6);
    backend->setReplyForProcedure(
        kList, StandinReply::success(QStringLiteral(R"([{"id":1,"title":"Independence Day","year":2028,"month":7,"day":4},)"
                                                    R"({"id":2,"title":"Day Zero","year":2026,"month":3,"day":0},)"
                                                    R"({"id":3,"title":"Deep Clean","year":2026,"month":8,"day":14,)"
                                                    R"("description":")") +
                                     longText + R"("}])"));
    signInWithPin("1001", "1234");
    openShell();
    HolidayManage* page = moveTo<HolidayManage>(HolidayManage::descriptor());
    ASSERT_TRUE(waitUntil([&] { return page->tiles().size() == 3; }));
    struct Row {
        QString title, day, month, subtitle;
    };
    const Row rows[] = {
        {"Independence Day", "4", "Jul", "Tuesday, July 4, 2028"},
        {"Day Zero", "0", "Feb", "Saturday, February 28, 2026"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title.toStdString());
        HolidayTile* tile = tileTitled(page, row.title);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(labelText(tile, "holidayBadgeDay"), row.day);
        EXPECT_EQ(labelText(tile, "holidayBadgeMonth"), row.month);
        EXPECT_EQ(tile->shownSubtitle(), row.subtitle);
        EXPECT_EQ(tile->findChild<QWidget*>("holidayBadge")->size(), QSize(44, 44));
        ASSERT_NE(tile->removeButton(), nullptr);
        EXPECT_EQ(tile->removeButton()->toolTip(), "Remove");
    }
    HolidayTile* cut = tileTitled(page, "Deep Clean");
    ASSERT_NE(cut, nullptr);
    // The shown text ends in an ellipsis (U+2026); without that last character it must be an exact
    // beginning of the description, so nothing is reworded or dropped from the middle.
    EXPECT_TRUE(cut->shownSubtitle().endsWith(QChar(0x2026)));
    EXPECT_TRUE(longText.startsWith(cut->shownSubtitle().chopped(1)));
    const auto* subtitle = cut->findChild<QLabel*>("holidaySubtitle");
    // A height below two line spacings means the label has stayed on a single line.
    EXPECT_LT(subtitle->height(), 2 * subtitle->fontMetrics().lineSpacing());
    EXPECT_LE(cut->geometry().right(), page->width());

    // Back leaves for the shell's empty page, not the home page.
    click(page->backButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == "EmptyPlaceholderPage"; }));
    // The selected kind and the widget on screen are separate things, so the page's visibility is
    // awaited on its own.
    EXPECT_TRUE(waitUntil([&] {
        const auto* blank = root->findChild<QWidget*>("emptyPlaceholderPage");
        return blank && blank->isVisible();
    }));
}

// The list view makes widgets for the rows near the visible part only. With 3000 holidays the
// count must stay below 60 at the top and again after a jump to the end, so rows passed on the way
// may not pile up.
TEST_F(HolidayPagesTest, ALongCalendarMakesRowsOnlyForWhatIsInSight) {
    QStringList rows;
    for (int i = 1; i <= 3000; ++i) {
        // The remainders keep each date valid: months run from 1 to 12 and days from 1 to 28,
        // which every month has. Holiday 3000 gets month 3000 % 12 + 1 = 1 and day 3000 % 28 + 1 =
        // 5.
        rows << QStringLiteral(R"({"id":%1,"title":"Holiday %1","year":2027,"month":%2,"day":%3})")
                    .arg(i)
                    .arg(i % 12 + 1)
                    .arg(i % 28 + 1);
    }
    backend->setReplyForProcedure(kList, StandinReply::success("[" + rows.join(',') + "]"));
    signInWithPin("1001", "1234");
    openShell();
    HolidayManage* page = moveTo<HolidayManage>(HolidayManage::descriptor());
    ASSERT_TRUE(waitUntil([&] { return !page->tiles().isEmpty(); }));
    EXPECT_EQ(page->tiles().first()->holiday().title, "Holiday 1");
    EXPECT_LT(page->listView()->rowWidgetCount(), 60);

    QScrollBar* bar = page->listView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Rows for the new position may come after the scroll bar has moved, so the last title is
    // awaited before the last tile is fetched.
    ASSERT_TRUE(waitUntil([&] { return page->tiles().last()->holiday().title == "Holiday 3000"; }));
    EXPECT_LT(page->listView()->rowWidgetCount(), 60);
    HolidayTile* last = page->tiles().last();
    EXPECT_EQ(labelText(last, "holidayBadgeDay"), QString::number(3000 % 28 + 1));
    // Compared with the helper's own result, so this checks that a row made after scrolling
    // carries its own holiday's text, not how the text is worded.
    EXPECT_EQ(last->shownSubtitle(), holiday_dates::subtitle(last->holiday()));
}

// Follows one holiday from typing to the new row: the inputs are trimmed, the picked date is sent
// as year-month-day, the list is loaded again and the calendar comes back without a notice.
TEST_F(HolidayPagesTest, AddPageSavesTheTrimmedInputAndShowsTheNewRow) {
    // The add page starts with today's date, so the clock is fixed before the page is made;
    // February 10, 2027 then shows up in the field and in the picker.
    setClock(std::make_shared<FixedClock>(DateTime::fromParts(2027, 2, 10, 15, 30)));
    signInWithPin("1001", "1234");
    openShell();
    HolidayManage* calendar = moveTo<HolidayManage>(HolidayManage::descriptor());
    ASSERT_TRUE(waitUntil([&] { return calendar->tiles().size() == 7; }));
    ASSERT_NE(calendar->addButton(), nullptr);
    EXPECT_EQ(calendar->addButton()->toolTip(), "Add Holiday");
    click(calendar->addButton());
    HolidayAdd* add = shown<HolidayAdd>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(labelText(add, "holidayDetailsTitle"), "Holiday Details");
    EXPECT_EQ(add->dateField()->text(), "February 10, 2027");

    // The blanks around both texts are there to be trimmed; the request below must hold neither.
    QTest::keyClicks(add->nameField(), " Founders Day  ");
    QTest::keyClicks(add->notesField(), " plant closed ");
    click(add->dateField());
    DialogPopup* picker = root->dialogHost().topDialog();
    ASSERT_NE(picker, nullptr);
    auto* month = picker->findChild<QCalendarWidget*>();
    EXPECT_EQ(month->selectedDate(), QDate(2027, 2, 10));
    EXPECT_EQ(month->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(month->maximumDate(), QDate(2100, 1, 1));
    // Selecting a day changes only the picker; the field on the page follows after OK.
    month->setSelectedDate(QDate(2027, 3, 1));
    ASSERT_TRUE(picker->press("OK"));
    ASSERT_TRUE(waitUntil([&] { return add->dateField()->text() == "March 1, 2027"; }));

    click(add->saveButton());
    // Read straight after the click with no wait, so the overlay must go up within the click,
    // before the reply can arrive.
    EXPECT_EQ(root->loadingOverlay().text(), "Saving...");
    calendar = shown<HolidayManage>();
    ASSERT_NE(calendar, nullptr);
    const QList<standin::RecordedRequest> inserts = requestsFor(kInsert);
    ASSERT_EQ(inserts.size(), 1);
    // Compared as text, so the order of the fields counts too. March 1, 2027 becomes 2027-03-01,
    // and created_by is the name of the signed-in user.
    EXPECT_EQ(inserts[0].jsonString, R"({"title":"Founders Day","holiday_date":"2027-03-01",)"
                                     R"("description":"plant closed","created_by":"Avery Holt"})");
    EXPECT_EQ(requestsFor(kList).size(), 2); // the reload came before the page went back
    // The row comes from the second list reply, which shows that the demo data kept the insert.
    HolidayTile* added = tileTitled(calendar, "Founders Day");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(labelText(added, "holidayBadgeDay"), "1");
    EXPECT_EQ(labelText(added, "holidayBadgeMonth"), "Mar");
    // A holiday with a description shows it in place of the written-out date.
    EXPECT_EQ(added->shownSubtitle(), "plant closed");
    EXPECT_TRUE(snackTexts().isEmpty());
    // The calendar may be back before the overlay has gone, so its end is awaited.
    EXPECT_TRUE(waitUntil([&] { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }));
}

// Two ways a save can fail: a blank name is stopped on the page and sends nothing, while a refusal
// by the back end is shown as a notice and leaves the page and its input as they were, ready for
// another try.
TEST_F(HolidayPagesTest, AddPageRefusesABlankNameAndKeepsTheInputOnAFailure) {
    setClock(std::make_shared<FixedClock>(DateTime::fromParts(2027, 2, 10, 15, 30)));
    signInWithPin("1001", "1234");
    openShell();
    HolidayAdd* add = moveTo<HolidayAdd>(HolidayAdd::descriptor());
    ASSERT_NE(add, nullptr);

    // Three blanks count as no name, in line with the trimming done on save.
    QTest::keyClicks(add->nameField(), "   ");
    EXPECT_EQ(add->nameError(), HolidayAdd::kNameRequired); // checked from the first edit on
    click(add->saveButton());
    QTest::keyClick(add->nameField(), Qt::Key_Return);
    EXPECT_TRUE(requestsFor(kInsert).isEmpty());
    add->nameField()->clear();
    QTest::keyClicks(add->nameField(), "Founders Day");
    EXPECT_EQ(add->nameError(), "");

    backend->queueReplyForProcedure(kInsert, StandinReply::failure("SP-409", "Date already taken"));
    click(add->saveButton());
    ASSERT_TRUE(waitUntil([&] { return snackTexts() == QStringList{"Date already taken"}; }));
    // The same page object must still be on screen; a newly made page would have lost the input.
    EXPECT_EQ(shown<HolidayAdd>(), add);
    EXPECT_EQ(add->nameField()->text(), "Founders Day");
    EXPECT_EQ(add->dateField()->text(), "February 10, 2027");
    const QList<standin::RecordedRequest> inserts = requestsFor(kInsert);
    ASSERT_EQ(inserts.size(), 1);
    // Empty notes are sent as an empty description; the field is not left out.
    EXPECT_EQ(inserts[0].jsonString, R"({"title":"Founders Day","holiday_date":"2027-02-10",)"
                                     R"("description":"","created_by":"Avery Holt"})");
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);

    // Without a page to return to, Back shows the shell's empty page.
    click(add->backButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == "EmptyPlaceholderPage"; }));
}

// Each save and delete button of the calendar, against a refusal that comes at once: one request a
// burst of three presses, and the next burst is a new try (expectOneRequestPerBurst).
TEST_F(HolidayPagesTest, ABurstMadeBeforeTheFailureShowedSavesOrRemovesOnce) {
    signInWithPin("1001", "1234");
    openShell();
    // Each case names its button, the procedure it calls, how to reach it and whether a question
    // comes first, so that saving and removing go through the same burst check.
    const struct {
        const char* name;
        QString procedure;
        // Returns the button to press, or null when its page or the first row did not come, which
        // the loop turns into a failed assertion.
        std::function<QWidget*()> open;
        bool asks; // a removal asks first
    } cases[] = {
        {"Save Holiday", kInsert,
         [&]() -> QWidget* {
             HolidayAdd* add = moveTo<HolidayAdd>(HolidayAdd::descriptor());
             if (!add) {
                 return nullptr;
             }
             QTest::keyClicks(add->nameField(), "Founders Day");
             return add->saveButton();
         },
         false},
        {"Remove of a holiday", kDelete,
         [&]() -> QWidget* {
             HolidayManage* page = moveTo<HolidayManage>(HolidayManage::descriptor());
             if (!page || !waitUntil([&] { return !page->tiles().isEmpty(); })) {
                 return nullptr;
             }
             return page->tiles().at(0)->removeButton();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A set reply, not a queued one: each burst sends a request of its own, and every one of
        // them has to be refused.
        backend->setReplyForProcedure(c.procedure, StandinReply::failure("SP-409", "Refused"));
        QWidget* button = c.open();
        ASSERT_NE(button, nullptr);
        const auto answerRemove = [&] {
            DialogPopup* question = nullptr;
            // The lambda stores the dialog while it waits, so question is set as soon as the wait
            // succeeds.
            ASSERT_TRUE(waitUntil([&] { return (question = root->dialogHost().topDialog()) != nullptr; }));
            ASSERT_TRUE(question->press("Remove"));
        };
        // Notices still waiting their turn are counted along with the shown one, because a second
        // refusal could be hidden behind the first. For the removal, the first press has to be
        // answered in the dialog before anything is sent, and late presses may not leave another
        // question open.
        expectOneRequestPerBurst(
            {.button = button,
             .procedure = c.procedure,
             .failuresShown = [&] { return noticesShownOrWaiting(*root).count("Refused"); },
             .requests = [&] { return requestsFor(c.procedure).size(); },
             .afterFirstPress = c.asks ? std::function<void()>(answerRemove) : [] {},
             .afterLatePresses = [&] { EXPECT_EQ(root->dialogHost().topDialog(), nullptr); }});
        // Both cases count the text "Refused", so notices of the first must be gone before the
        // second begins.
        root->snackBarHost().clearSnackBars();
    }
}

TEST_F(HolidayPagesTest, EnterInTheNameDoesNotSaveOnlySaveHolidayDoes) {
    signInWithPin("1001", "1234");
    openShell();
    HolidayAdd* add = moveTo<HolidayAdd>(HolidayAdd::descriptor());
    ASSERT_NE(add, nullptr);
    QTest::keyClicks(add->nameField(), "Founders Day");
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter, so both
    // are tried.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(add->nameField(), key);
    }
    // A save raises the overlay within the click, so a hidden overlay right after the keys means
    // that none has begun.
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
    EXPECT_EQ(shown<HolidayAdd>(), add);
    click(add->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !requestsFor(kInsert).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }));
    // Counted only after the save has ended: the one request is the click's, so neither key sent
    // one.
    EXPECT_EQ(requestsFor(kInsert).size(), 1);
}

// Goes through the three outcomes of the question in turn. Cancel sends nothing, a refused removal
// keeps the row and shows the reason, and a successful one drops the row from the kept list
// without loading it again.
TEST_F(HolidayPagesTest, RemoveAsksThenDropsTheRowOrShowsTheRefusal) {
    backend->setReplyForProcedure(kList, StandinReply::success(R"([{"id":41,"title":"Founders Day","year":2027,)"
                                                               R"("month":3,"day":1,"description":"plant closed"}])"));
    signInWithPin("1001", "1234");
    openShell();
    HolidayManage* page = moveTo<HolidayManage>(HolidayManage::descriptor());
    ASSERT_TRUE(waitUntil([&] { return page->tiles().size() == 1; }));
    // Looks the tile up on every call, since the rows may have been rebuilt after the previous
    // answer. Gives the open dialog, or null if none came.
    const auto askToRemove = [&] {
        click(page->tiles().at(0)->removeButton());
        return root->dialogHost().topDialog();
    };

    DialogPopup* question = askToRemove();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title(), "Remove Holiday");
    EXPECT_EQ(question->message(), R"(Remove "Founders Day" from the holiday calendar?)");
    EXPECT_EQ(question->actionLabels(), (QStringList{"Remove", "Cancel"}));
    question->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() == nullptr; }));
    EXPECT_TRUE(requestsFor(kDelete).isEmpty());

    backend->queueReplyForProcedure(kDelete, StandinReply::failure("SP-547", "In use"));
    askToRemove()->press("Remove");
    EXPECT_EQ(root->loadingOverlay().text(), "Removing...");
    ASSERT_TRUE(waitUntil([&] { return snackTexts() == QStringList{"In use"}; }));
    EXPECT_EQ(page->tiles().size(), 1);

    // The queued refusal is used up, so this second try is answered by the demo data and succeeds.
    askToRemove()->press("Remove");
    ASSERT_TRUE(waitUntil([&] { return page->isEmptyStateShown(); }));
    EXPECT_EQ(labelText(page, "holidayEmptyTitle"), "No holidays defined");
    const QList<standin::RecordedRequest> deletes = requestsFor(kDelete);
    ASSERT_EQ(deletes.size(), 2);
    EXPECT_EQ(deletes[1].jsonString, R"({"id":41})");
    // Still the first load alone: the empty state comes from removing the row locally.
    EXPECT_EQ(requestsFor(kList).size(), 1);
    // The one notice is the earlier refusal; a successful removal adds none.
    EXPECT_EQ(snackTexts().size(), 1);
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
}

// The loaded holidays do not belong to a user, so the next one sees them without a new request.
// The rights are those of whoever is signed in: for a user who may not delete, the rows are made
// without a remove button, not with a disabled one.
TEST_F(HolidayPagesTest, TheListOutlivesASignOutAndRightsDecideRemove) {
    signInWithPin("1001", "1234");
    openShell();
    HolidayManage* page = moveTo<HolidayManage>(HolidayManage::descriptor());
    ASSERT_TRUE(waitUntil([&] { return page->tiles().size() == 7; }));
    EXPECT_NE(page->tiles().at(0)->removeButton(), nullptr);

    signOut();
    signInWithName("mlee", "demo-pass", "PLANT"); // may view and add, not delete
    moveTo<HomePage>(HomePage::descriptor());
    page = moveTo<HolidayManage>(HolidayManage::descriptor());
    EXPECT_EQ(page->tiles().size(), 7);
    // One request for both users, although the pages were left and shown again in between.
    EXPECT_EQ(requestsFor(kList).size(), 1);
    for (HolidayTile* tile : page->tiles()) {
        EXPECT_EQ(tile->removeButton(), nullptr);
    }
    EXPECT_NE(page->addButton(), nullptr);
}

} // namespace
} // namespace qv::test
