#include "features/order_fulfillment/widgets/activity_widgets_fixture.h"
#include "features/order_fulfillment/widgets/order_session_widget.h"
#include "widgets/lists/recycle_list_view.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Finds the parts of the log by object name on each call, so the helpers follow log when showLog()
// replaces it with a new widget.
class ActivityLogTest : public ActivityWidgetsTest {
protected:
    OrderSessionWidget* showLog() {
        log = host(new OrderSessionWidget);
        return log;
    }
    RecycleListView* list() const { return findByName<RecycleListView>(log, "activityLogList"); }
    QPushButton* toggle() const { return findByName<QPushButton>(log, "activityToggle"); }
    QPlainTextEdit* field() const { return findByName<QPlainTextEdit>(log, "commentField"); }
    QLabel* fieldError() const { return findByName<QLabel>(log, "commentFieldError"); }
    // Gives an empty text when the row has no widget yet, lacks the label or hides it.
    // isVisibleTo() asks about the label within its row, so the answer does not depend on whether
    // the row itself is on screen.
    QString rowText(int row, const char* name) const {
        QWidget* widget = list()->rowWidget(row);
        auto* label = widget ? widget->findChild<QLabel*>(name) : nullptr;
        return label && label->isVisibleTo(widget) ? label->text() : QString();
    }
    // The shown entries' titles, once the list has bound them.
    QStringList titles() const {
        // An empty text marks a row that is not bound yet. With no rows the condition holds at
        // once and the result is empty; if the wait runs out, the last reading is returned and the
        // caller's comparison fails.
        QStringList shown;
        waitUntil([&] {
            shown.clear();
            for (int row = 0; row < list()->model()->rowCount(); ++row) {
                shown << rowText(row, "activityEntryTitle");
            }
            return !shown.contains(QString());
        });
        return shown;
    }
    void type(const QString& text) {
        field()->setFocus();
        QTest::keyClicks(field(), text);
    }
    // Types the comment, presses Add Comment and confirms.
    void sendComment(const QString& text) {
        // Returns as soon as Confirm is pressed, so callers still have to wait for the request or
        // for the overlay to go.
        type(text);
        click(findByName<QPushButton>(log, "addCommentButton"));
        DialogPopup* confirm = waitForDialog("Confirm Save");
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(confirm->press("Confirm"));
    }

    // Points to the log hosted last and does not own it.
    OrderSessionWidget* log = nullptr;
};

TEST_F(ActivityLogTest, EntriesShowTheirTitlesRemarksAndAuthors) {
    struct Case {
        RUKOrderSessionModel entry;
        QString title;
        QString remarks;
    };
    // The first number is the kind of entry and the second the status. A status change names its
    // new status after the arrow, so 2 with 4 reads "Processing"; kind 0 with the same 4 gets the
    // bare title. For a comment the status plays no part in the title.
    const QList<Case> cases{
        {entry(1, 1), "Order Created", ""},
        {entry(2, 8), "Status Change \u2192 Cancelled", ""},
        {entry(2, 42), "Status Change \u2192 Draft", ""},
        {entry(0, 4), "Status Change", ""},
        {entry(3, 0, "Checked temps"), "Comment", "Checked temps"},
        {entry(2, 4, "Started on line 2"), "Status Change \u2192 Processing", "Started on line 2"},
    };
    QList<RUKOrderSessionModel> entries;
    for (const Case& c : cases) {
        entries << c.entry;
    }
    script(order315(), entries);
    load(315);
    showLog();
    // The log starts with two entries, so it is unfolded to bring all six rows into the model.
    click(toggle());
    // titles() also waits until the rows are bound, which the direct row reads in the loop rely
    // on.
    ASSERT_EQ(titles().size(), cases.size());
    for (int row = 0; row < cases.size(); ++row) {
        SCOPED_TRACE(cases[row].title.toStdString());
        EXPECT_EQ(rowText(row, "activityEntryTitle"), cases[row].title);
        EXPECT_EQ(rowText(row, "activityEntryRemarks"), cases[row].remarks);
        EXPECT_EQ(rowText(row, "activityEntryAuthor"), "\u2014 Dana Wu");
        auto* when = list()->rowWidget(row)->findChild<QWidget*>("timeAgoWidget");
        ASSERT_NE(when, nullptr);
        EXPECT_EQ(findByName<QLabel>(when, "timeAgoDate")->text(), "2025-02-14");
    }
}

TEST_F(ActivityLogTest, ShowsTwoEntriesOrAllOfThem) {
    struct Case {
        int entries;
        bool emptyLine;
        QString toggle; // "" for none
        int shownAfterPress;
        QString toggleAfterPress;
    };
    // Up to two entries need no toggle. Beyond that the label counts what is hidden, so five
    // entries give 5 - 2 = 3 more.
    const QList<Case> cases{
        {0, true, "", 0, ""},
        {2, false, "", 2, ""},
        {3, false, "View more (1 more)", 3, "View less"},
        {5, false, "View more (3 more)", 5, "View less"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        QList<RUKOrderSessionModel> entries;
        for (int i = 0; i < c.entries; ++i) {
            entries << entry(3, 0, QStringLiteral("note %1").arg(i + 1));
        }
        script(order315(), entries);
        load(315);
        showLog();
        auto* empty = findByName<QLabel>(log, "activityEmptyLine");
        EXPECT_EQ(empty->isVisible(), c.emptyLine);
        EXPECT_EQ(empty->text(), "No activity yet.");
        EXPECT_TRUE(field()->isVisible());
        EXPECT_EQ(list()->model()->rowCount(), std::min(c.entries, 2));
        EXPECT_EQ(toggle()->isVisible(), !c.toggle.isEmpty());
        if (!c.toggle.isEmpty()) {
            EXPECT_EQ(toggle()->text(), c.toggle);
            click(toggle());
            EXPECT_EQ(list()->model()->rowCount(), c.shownAfterPress);
            EXPECT_EQ(toggle()->text(), c.toggleAfterPress);
            EXPECT_EQ(titles().size(), c.shownAfterPress);
            // A second press folds the list back to two rows and brings the first label back.
            click(toggle());
            EXPECT_EQ(list()->model()->rowCount(), 2);
            EXPECT_EQ(toggle()->text(), c.toggle);
        }
        // Removes this case's log before the next one is hosted.
        root->navigator().pop();
    }
}

TEST_F(ActivityLogTest, TheCommentIsCheckedOnlyWhenAddIsPressed) {
    script(order315(), {});
    load(315);
    showLog();
    EXPECT_FALSE(fieldError()->isVisible());
    EXPECT_EQ(field()->placeholderText(), "Add a comment\u2026");
    click(findByName<QPushButton>(log, "addCommentButton"));
    EXPECT_TRUE(fieldError()->isVisible());
    EXPECT_EQ(fieldError()->text(), "Comment is required");
    // An empty field stops at the message; the confirmation is not even asked for.
    EXPECT_EQ(dialog(), nullptr);

    // Blanks are a comment; Cancel keeps them and sends nothing.
    type("   ");
    click(findByName<QPushButton>(log, "addCommentButton"));
    DialogPopup* confirm = waitForDialog("Confirm Save");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(fieldError()->isVisible());
    EXPECT_EQ(confirm->message(), "Click confirm to save the comment");
    EXPECT_EQ(confirm->actionLabels(), (QStringList{"Confirm", "Cancel"}));
    ASSERT_TRUE(confirm->press("Cancel"));
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    // Cancel leaves the typed text alone, so the user can go on editing it.
    EXPECT_EQ(field()->toPlainText(), "   ");
    EXPECT_TRUE(requestsFor(kComment).isEmpty());
}

TEST_F(ActivityLogTest, ASavedCommentIsSentShownAndCleared) {
    const RUKOrderSessionModel created = entry(1, 1);
    script(order315(), {created});
    load(315);
    showLog();
    // The held reply keeps the save pending, so that the busy overlay can be checked before it
    // goes.
    backend->setReplyForProcedure(kComment, standin::StandinReply::success("[]").held());
    // This is what the reload after the save will read, so it has to be scripted before the held
    // reply is let go.
    scriptLog({created, entry(3, 0, "Box 3 re-taped")});
    const qsizetype loadsBefore = requestsFor(kById).size();

    sendComment("Box 3 re-taped");
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kComment).size() == 1; }));
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::busy);
    EXPECT_EQ(root->loadingOverlay().text(), "Saving\u2026");
    EXPECT_EQ(requestsFor(kComment).front().jsonString,
              R"({"ReferenceNumber":"SO-1042","orderID":315,"Remarks":"Box 3 re-taped","sessionTypeID":3})");
    backend->releaseHeld();

    ASSERT_TRUE(waitUntil([&] { return overlayHidden(); }));
    EXPECT_EQ(snackTexts(), QStringList{"Comment added"});
    // Exactly one reload follows the save. The new entry comes from that reload and is not added
    // by the widget on its own.
    ASSERT_EQ(requestsFor(kById).size(), loadsBefore + 1);
    EXPECT_EQ(requestsFor(kById).back().jsonString, R"({"ID":315})");
    EXPECT_EQ(titles(), (QStringList{"Order Created", "Comment"}));
    EXPECT_EQ(rowText(1, "activityEntryRemarks"), "Box 3 re-taped");
    EXPECT_EQ(field()->toPlainText(), "");
    EXPECT_FALSE(fieldError()->isVisible());
}

TEST_F(ActivityLogTest, ACommentOnADemoOrderComesBackInTheLog) {
    load(kUnassignedDemoOrder);
    showLog();
    ASSERT_EQ(titles(), QStringList{"Order Created"});
    sendComment("Checked temps");
    // The overlay alone is not enough, as it is also hidden before the save starts; the second row
    // proves that the reload has come through.
    ASSERT_TRUE(waitUntil([&] { return overlayHidden() && list()->model()->rowCount() == 2; }));
    EXPECT_EQ(titles(), (QStringList{"Order Created", "Comment"}));
    EXPECT_EQ(rowText(1, "activityEntryRemarks"), "Checked temps");
    EXPECT_EQ(rowText(1, "activityEntryAuthor"), "\u2014 Avery Holt");
}

// No order is loaded here, and the comment is still sent, with JSON null for the reference number
// and the order ID.
TEST_F(ActivityLogTest, WithoutAnOrderTheOrderValuesAreNull) {
    showLog();
    sendComment("x");
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kComment).size() == 1 && overlayHidden(); }));
    EXPECT_EQ(requestsFor(kComment).front().jsonString,
              R"({"ReferenceNumber":null,"orderID":null,"Remarks":"x","sessionTypeID":3})");
}

TEST_F(ActivityLogTest, AFailedCommentIsShownReloadsAndStaysInTheField) {
    script(order315(), {entry(1, 1)});
    load(315);
    showLog();
    // The message of the failed reply is what the snack bar is expected to show word for word.
    backend->setReplyForProcedure(kComment, standin::StandinReply::failure("SP-500", "Insert failed"));
    const qsizetype loadsBefore = requestsFor(kById).size();
    sendComment("Box 3 re-taped");
    ASSERT_TRUE(waitUntil([&] { return !snackTexts().isEmpty() && overlayHidden(); }));
    EXPECT_EQ(snackTexts(), QStringList{"Insert failed"});
    EXPECT_EQ(root->snackBarHost().history().front().spec.background, SnackBarOptions::error("").background);
    // The order is loaded again after a failure too, just as after a successful save.
    EXPECT_EQ(requestsFor(kById).size(), loadsBefore + 1);
    // The text stays, so the comment can be sent again without retyping.
    EXPECT_EQ(field()->toPlainText(), "Box 3 re-taped");
}

TEST_F(ActivityLogTest, TheFieldTakesFiveHundredCharacters) {
    showLog();
    // One character short of the limit: of "bc" the "b" fits as the 500th and the "c" is dropped.
    type(QString(499, 'a'));
    type("bc");
    EXPECT_EQ(field()->toPlainText(), QString(499, 'a') + "b");
    EXPECT_EQ(findByName<QLabel>(log, "commentCounter")->text(), "500/500");
    // A paste beyond the limit is cut where it went in.
    field()->clear();
    field()->insertPlainText(QString(600, 'z'));
    EXPECT_EQ(field()->toPlainText().size(), 500);
}

} // namespace
} // namespace qv::test
