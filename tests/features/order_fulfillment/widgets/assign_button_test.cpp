/*
 * Drives the assign control with real mouse clicks, from its button through the users dialog and
 * the confirmation to the update request and the reload. The control is built with an order but
 * follows the app's order view, so tests load the order first and read the outcome from the view,
 * the recorded requests and the window. Some tests let the demo carry out the assignment, and
 * others script or hold a reply to reach failures and in-between states. Clicks return before the
 * replies arrive, which is why the checks sit behind waits.
 */
#include "features/order_fulfillment/widgets/activity_widgets_fixture.h"
#include "features/order_fulfillment/widgets/order_assignment_button.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The control reports a finished assignment through its callback, which appends to assigned. An
// empty list therefore means that no assignment went through.
class AssignButtonTest : public ActivityWidgetsTest {
protected:
    // The callback captures this fixture, and control is a plain pointer to the hosted widget. A
    // test that deletes the widget must not call button() afterwards.
    OrderAssignmentButton* showButton(const RukOrderModel& order) {
        control = host(new OrderAssignmentButton(order, [this](const MobileUserModel& user) { assigned << user; }));
        return control;
    }
    // Searched anew on each call, so no pointer to a button is kept across a redraw.
    QPushButton* button() const { return findByName<QPushButton>(control, "assignUserButton"); }
    // Presses the control and waits for the users dialog.
    DialogPopup* openUsers() {
        click(button());
        return waitForDialog("Select a user to assign");
    }
    // A snapshot of one row of the dialog. The widget pointers belong to the dialog and are good
    // only as long as its rows exist, so take the cards again after anything that may rebuild
    // them.
    struct Card {
        QString name;
        QString action; // the button's text, or the label's
        bool isButton = false;
        QWidget* nameLabel = nullptr;
        QWidget* actionWidget = nullptr;
    };
    // Finds the rows by object name and returns them from top to bottom, which lets tests check
    // the order the user sees.
    static QList<Card> cards(DialogPopup* users) {
        QList<Card> found;
        for (QFrame* frame : users->findChildren<QFrame*>()) {
            if (frame->objectName() != "assignMeCard" && frame->objectName() != "assignUserCard") {
                continue;
            }
            Card card;
            card.nameLabel = findByName<QLabel>(frame, "assignCardName");
            card.name = static_cast<QLabel*>(card.nameLabel)->text();
            // A row that can be picked has a button, and the current assignee has a label instead.
            // With neither, action stays empty and actionWidget null.
            if (auto* b = findByName<QPushButton>(frame, "assignCardButton")) {
                card.action = b->text();
                card.isButton = true;
                card.actionWidget = b;
            } else if (auto* l = findByName<QLabel>(frame, "assignCardAssigned")) {
                card.action = l->text();
                card.actionWidget = l;
            }
            found << card;
        }
        // findChildren() follows the object tree, not the screen. The labels sit in different
        // parents, so their positions are mapped to the window before they are compared.
        std::sort(found.begin(), found.end(),
                  [](const Card& a, const Card& b) { return a.nameLabel->mapTo(a.nameLabel->window(), QPoint()).y() <
                                                            b.nameLabel->mapTo(b.nameLabel->window(), QPoint()).y(); });
        return found;
    }
    static QStringList names(const QList<Card>& shown) {
        QStringList out;
        for (const Card& c : shown) {
            out << c.name + " | " + c.action;
        }
        return out;
    }
    // Presses the card's button and "Ok" in the confirmation.
    void assignTo(DialogPopup* users, const QString& name, const QString& question) {
        // Returns once "Ok" is pressed, without waiting for the update, so callers wait for its
        // effects themselves. A card showing a label does not match, which means that trying to
        // pick the current assignee ends in the failure below.
        for (const Card& c : cards(users)) {
            if (c.name == name && c.isButton) {
                click(c.actionWidget);
                DialogPopup* confirm = waitForDialog("Assign User");
                ASSERT_NE(confirm, nullptr);
                EXPECT_EQ(confirm->message(), question);
                EXPECT_EQ(confirm->actionLabels(), (QStringList{"Ok", "Cancel"}));
                ASSERT_TRUE(confirm->press("Ok"));
                return;
            }
        }
        FAIL() << "no card " << name.toStdString();
    }

    OrderAssignmentButton* control = nullptr;
    QList<MobileUserModel> assigned;
};

// One control is kept through all the cases and each load changes the order under it, so this
// checks that it follows the view and not the order it was built with.
TEST_F(AssignButtonTest, TheButtonFollowsTheAssigneeAndTheStatus) {
    struct Case {
        QString assignedTo;
        qint64 status;
        QString button; // "" for none
    };
    // Without an assignee the button is offered in status 5 too. With assignee 102, status 5 hides
    // it while 6 and 2 show "re-assign".
    const QList<Case> cases{
        {"", 5, "Assign User"},   {"", 6, "Assign User"},  {"", 1, "Assign User"},
        {"102", 6, "re-assign"},  {"102", 2, "re-assign"}, {"102", 5, ""},
    };
    showButton(order315());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignedTo.toStdString() + " / " + std::to_string(c.status));
        script(order315(c.assignedTo, c.status), {});
        load(315);
        EXPECT_EQ(button()->isVisible(), !c.button.isEmpty());
        if (!c.button.isEmpty()) {
            EXPECT_EQ(button()->text(), c.button);
        }
    }
}

// Avery has ID 101, the same as the order's assignee, so the first card has a label where the
// others have a button.
TEST_F(AssignButtonTest, TheSignedInAssigneeComesFirstAsAssigned) {
    script(order315("101", 2), {});
    load(315);
    showButton(order315("101", 2));
    // An empty row list counts as success here. The scripted order does not change, so this test
    // checks the requests and messages, and the next one the redraw.
    backend->setReplyForProcedure(kUpdate, standin::StandinReply::success("[]"));
    DialogPopup* users = openUsers();
    ASSERT_NE(users, nullptr);
    EXPECT_TRUE(overlayHidden());
    ASSERT_EQ(requestsFor(kUsers).size(), 1);
    EXPECT_EQ(requestsFor(kUsers).front().jsonString, R"({"MenuCode":"ORF_ORDER_FULLFILLMENT"})");
    const QList<Card> shown = cards(users);
    EXPECT_EQ(names(shown),
              (QStringList{"Avery Holt (me) | Assigned", "Jordan Reyes | Assign"})); // listed once
    EXPECT_FALSE(shown.front().isButton);
    EXPECT_EQ(users->actionLabels(), QStringList{"Close"});

    // Loading the order at the start already made such a request, so the reload shows as one more
    // than this count.
    const qsizetype loadsBefore = requestsFor(kById).size();
    assignTo(users, "Jordan Reyes", "Assign Jordan Reyes?");
    ASSERT_TRUE(waitUntil([&] { return !snackTexts().isEmpty(); }));
    ASSERT_EQ(requestsFor(kUpdate).size(), 1);
    EXPECT_EQ(requestsFor(kUpdate).front().jsonString, R"({"UpdateType":"Assign","OrderID":315,"EmployeeID":102})");
    EXPECT_EQ(requestsFor(kById).size(), loadsBefore + 1);
    EXPECT_EQ(requestsFor(kById).back().jsonString, R"({"ID":315})");
    ASSERT_EQ(assigned.size(), 1);
    EXPECT_EQ(assigned.front().ID, 102);
    EXPECT_EQ(snackTexts(), QStringList{"Order successfully assigned to Jordan Reyes"});
    EXPECT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    EXPECT_TRUE(overlayHidden());
}

// No reply is scripted, so the demo applies the update and the reload brings back the new
// assignee. That makes the change from "Assign User" to "re-assign" a result of the stored order.
TEST_F(AssignButtonTest, AnAssignmentAtTheStandInRedrawsTheControl) {
    load(kUnassignedDemoOrder);
    showButton(view().order());
    ASSERT_EQ(button()->text(), "Assign User");
    DialogPopup* users = openUsers();
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(cards(users).front().name, "Avery Holt (me)");
    EXPECT_EQ(cards(users).front().action, "Assign to Me");
    assignTo(users, "Jordan Reyes", "Assign Jordan Reyes?");
    // Waits for both the callback and the hidden overlay, so the checks do not depend on which
    // comes first.
    ASSERT_TRUE(waitUntil([&] { return assigned.size() == 1 && overlayHidden(); }));
    EXPECT_EQ(view().order().assignedTo, "102");
    EXPECT_EQ(view().order().assignedToName, "Jordan Reyes");
    EXPECT_EQ(button()->text(), "re-assign");
    EXPECT_TRUE(button()->isVisible());
}

// The user handed over is built from the signed-in account, not taken from the list. The employee
// number goes from the text "1001" to the number 1001, and the profile code comes out empty
// although the account has one.
TEST_F(AssignButtonTest, AssignToMeHandsOverTheSignedInUser) {
    load(kUnassignedDemoOrder);
    showButton(view().order());
    DialogPopup* users = openUsers();
    ASSERT_NE(users, nullptr);
    assignTo(users, "Avery Holt (me)", "Assign Avery Holt?");
    ASSERT_TRUE(waitUntil([&] { return assigned.size() == 1 && overlayHidden(); }));
    const MobileUserModel& me = assigned.front();
    EXPECT_EQ(me.ID, 101);
    EXPECT_EQ(me.EmployeeID, 1001);
    EXPECT_EQ(me.FirstName, "Avery");
    EXPECT_EQ(me.LastName, "Holt");
    EXPECT_TRUE(me.IsEnabled);
    EXPECT_EQ(me.CreatedBy, "");
    EXPECT_EQ(me.ProfileCode, "");
    EXPECT_EQ(requestsFor(kUpdate).front().jsonString,
              R"({"UpdateType":"Assign","OrderID":502,"EmployeeID":101})");
    EXPECT_EQ(view().order().assignedTo, "101");
}

// A failed list is not reported: the dialog still opens, without a snack bar, and the signed-in
// user can take the order.
TEST_F(AssignButtonTest, AFailedUserListOpensTheDialogWithMeAlone) {
    load(kUnassignedDemoOrder);
    showButton(view().order());
    backend->setReplyForProcedure(kUsers, standin::StandinReply::failure("SP-500", "users down"));
    DialogPopup* users = openUsers();
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(names(cards(users)), QStringList{"Avery Holt (me) | Assign to Me"});
    EXPECT_TRUE(snackTexts().isEmpty());
    EXPECT_TRUE(overlayHidden());
}

// Here the reply succeeds but its row has no FirstName. Unlike the failed reply above, this ends
// in an error message and no dialog.
TEST_F(AssignButtonTest, AnUnreadableUserShowsTheErrorAndNoDialog) {
    load(kUnassignedDemoOrder);
    showButton(view().order());
    backend->setReplyForProcedure(
        kUsers, standin::StandinReply::success(R"([{"ID":102,"EmployeeID":"1002","LastName":"Reyes",)"
                                               R"("CreatedDate":"2024-01-08T08:00:00.000","CreatedBy":"system",)"
                                               R"("IsEnabled":true,"ProfileCode":"WH_CLERK"}])"));
    click(button());
    ASSERT_TRUE(waitUntil([&] { return !snackTexts().isEmpty(); }));
    EXPECT_EQ(snackTexts(), QStringList{OrderAssignmentButton::kErrorMessage});
    // Spelled out as well, since comparing with the constant alone would accept any wording.
    EXPECT_EQ(OrderAssignmentButton::kErrorMessage,
              "An error has occured while processing the request. Please try again later.");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(overlayHidden());
}

// The refusal is held back so that the busy overlay can be seen while the update is under way.
TEST_F(AssignButtonTest, ARefusedUpdateLeavesTheDialogOpenAndReloadsNothing) {
    load(kUnassignedDemoOrder);
    showButton(view().order());
    backend->setReplyForProcedure(kUpdate, standin::StandinReply::failure("SP-409", "refused").held());
    DialogPopup* users = openUsers();
    ASSERT_NE(users, nullptr);
    const qsizetype loadsBefore = requestsFor(kById).size();
    assignTo(users, "Jordan Reyes", "Assign Jordan Reyes?");
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kUpdate).size() == 1; }));
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::busy);
    EXPECT_EQ(root->loadingOverlay().text(), "Loading...");
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return overlayHidden(); }));
    // Lets queued work run first, so that a late message or reload would still be caught by the
    // checks below.
    QCoreApplication::processEvents();
    // Compares pointers: the confirmation is gone and the same users dialog is on top again, ready
    // for another try.
    EXPECT_EQ(dialog(), users);
    EXPECT_TRUE(snackTexts().isEmpty());
    EXPECT_TRUE(assigned.isEmpty());
    EXPECT_EQ(requestsFor(kById).size(), loadsBefore);
}

// The control is destroyed while its request is still waiting for the reply. What runs after the
// reply must not touch the control, yet it still has to take the overlay down.
TEST_F(AssignButtonTest, AControlGoneWhileTheUsersLoadOpensNothing) {
    load(kUnassignedDemoOrder);
    showButton(view().order());
    backend->setReplyForProcedure(kUsers, standin::StandinReply::success("[]").held());
    click(button());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kUsers).size() == 1; }));
    EXPECT_EQ(root->loadingOverlay().text(), "Loading...");
    // Deleted only after the request has reached the backend, so the reply really arrives with the
    // control gone. The fixture's pointer dangles from here on.
    delete control;
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return overlayHidden(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(AssignButtonTest, TheListFollowsTheWindowSize) {
    struct Case {
        int width;
        int listWidth;
        bool buttonsUnderNames;
    };
    // The widths sit in pairs on both sides of a change: 800 and 799 for the wide list, 401 and
    // 400 for the buttons moving under the names. At 401 and 400 the list is the window less 56,
    // which gives 345 and 344, while 799 stays at 360.
    const QList<Case> cases{{1280, 740, false}, {800, 740, false}, {799, 360, false},
                            {401, 345, false},  {400, 344, true}};
    load(kUnassignedDemoOrder);
    showButton(view().order());
    DialogPopup* users = openUsers();
    ASSERT_NE(users, nullptr);
    auto* list = findByName<QWidget>(users, "assignUserList");
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        root->resize(c.width, 700);
        // The resize reaches the open dialog through events, so the width is waited for. The
        // events processed below then let the cards settle before they are measured.
        ASSERT_TRUE(waitUntil([&] { return list->width() == c.listWidth; }));
        EXPECT_EQ(list->height(), 420);
        QCoreApplication::processEvents();
        for (const Card& card : cards(users)) {
            const QPoint name = card.nameLabel->mapTo(users, QPoint());
            const QPoint action = card.actionWidget->mapTo(users, QPoint());
            // An action counts as under the name when its top lies below the middle of the name
            // label. This leaves room for widgets of different heights that share a row.
            EXPECT_EQ(action.y() > name.y() + card.nameLabel->height() / 2, c.buttonsUnderNames) << card.name.toStdString();
            EXPECT_EQ(action.x() > name.x() + 40, !c.buttonsUnderNames) << card.name.toStdString();
        }
        // The card holds the whole list, inside the window.
        auto* card = findByName<QWidget>(users, "dialogCard");
        // The 48 is what the card needs beyond the list. At a window width of 401 that makes 345 +
        // 48 = 393, which still fits.
        EXPECT_GE(card->width(), c.listWidth + 48);
        EXPECT_LE(card->width(), c.width);
    }
}

} // namespace
} // namespace qv::test
