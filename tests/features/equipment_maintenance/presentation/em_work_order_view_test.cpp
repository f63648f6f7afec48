/*
 * Drives the work order view page through a real window shell and a scripted back end, then checks
 * what it shows, what it sends and where it leads. A test first grants rights, then opens the page
 * on a stored record, because the rights decide which buttons exist. It clicks through dialogs and
 * compares the JSON that reached the back end with the notices and labels that follow. Replies are
 * asynchronous, so a result is read only after waiting for its request or notice. The shell, the
 * back end and the rights come from the shared fixture, and page pointers last only as long as the
 * shell or page behind them.
 */
#include "work_order_pages_fixture.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_work_order_edit.h"
#include "features/equipment_maintenance/presentation/em_work_order_view.h"
#include "features/equipment_maintenance/widgets/em_work_order_parts.h"
#include "widgets/elements/app_bar_sub_page.h"

#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

class EmWorkOrderViewTest : public WorkOrderPagesTest {
protected:
    // Builds a new shell at the given width and moves it to the view page. The returned pointer
    // belongs to that shell, so it dangles after root.reset(). With the default empty `back`, the
    // page's back button leads to the work order main page.
    EmWorkOrderView* openView(const EMWorkOrderModel& w, const PageDescriptor& back = {}, int width = 1400) {
        openShell(width);
        return moveTo<EmWorkOrderView>(emWorkOrderViewPage(back, w));
    }
};

TEST_F(EmWorkOrderViewTest, TheButtonNamesWhoIsAssigned) {
    // The label has three forms: no names gives the prompt, one name is shown as it is, and more
    // become a count, so these four give "4 Technicians".
    const QStringList four{"A B", "C D", "E F", "G H"};
    const struct {
        QStringList names;
        QString label;
    } cases[] = {{{}, "Select Technicians"}, {{"Lee Wong"}, "Lee Wong"}, {four, "4 Technicians"}};
    grantWorkOrders({.assignAny = true});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EMWorkOrderModel w = stored();
        w.assignedToStaged = c.names;
        EmWorkOrderView* page = openView(w);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->assignButton(), nullptr);
        EXPECT_EQ(page->assignButton()->button()->text(), c.label);
        // Tears the shell down so the next case opens on a new one. `page` must not be used after
        // this.
        root.reset();
    }
}

TEST_F(EmWorkOrderViewTest, AssigningAnyoneOffersTheFetchedUsersWithMeOnceAndSavesTheChoice) {
    grantWorkOrders({.assignAny = true});
    // Has to be in place before the checklist opens, since pressing the assign button is what
    // fetches the users.
    backend->setReplyForProcedure(kUsers, StandinReply::success(usersJson()));
    EmWorkOrderView* page = openView(stored());
    ASSERT_NE(page, nullptr);
    EmTechnicianChecklist* list = openChecklist(page->assignButton());
    ASSERT_NE(list, nullptr);
    // Comparing with a one-element list checks the request body and also that opening the dialog
    // fetched only once.
    EXPECT_EQ(requestTexts(kUsers), QStringList{R"({"MenuCode":"EQM_WORK_ORDER_USERS"})"});
    // The signed-in user is Ann Lee. The "(me)" suffix exists only in the row text: chosen() and
    // the saved list carry the plain name.
    EXPECT_EQ(rowsOf(list), (QStringList{"Rae Ortiz", "Ann Lee  (me)", "Tom Ng"}));
    // The dialog's widgets live inside the main window, not in a top-level window of their own,
    // which is why resizing the shell below also resizes the dialog.
    EXPECT_EQ(topDialog()->findChild<QWidget*>()->window(), root.get());
    EXPECT_TRUE(list->clearAllButton()->isHidden());
    snapshot(QStringLiteral("wo_assign_dialog"));
    // The dialog follows the window, and keeps its ticks.
    tick(list, "Rae Ortiz");
    for (const int width : {600, 900, 1280}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list);
        EXPECT_LE(list->width(), 400);
        // The height follows the window's height, not the number of rows: 720 * 0.6 gives 432 at
        // each of the three widths.
        EXPECT_EQ(list->height(), int(720 * 0.6));
    }
    tick(list, "Tom Ng");
    EXPECT_EQ(list->chosen(), (QStringList{"Rae Ortiz", "Tom Ng"}));
    ASSERT_TRUE(closeDialog("Done"));
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kWoUpdate).size() == 1; }));
    const ordered_json sent = lastJson(requestTexts(kWoUpdate));
    // The names travel as JSON text inside a string field, not as a nested array, so the
    // comparison is with the exact encoded text.
    EXPECT_EQ(sent["assigned_to_staged"], R"(["Rae Ortiz","Tom Ng"])");
    // The update carries other fields of the record along with the names, so an assignment must
    // not drop or blank them.
    EXPECT_EQ(sent["work_order_number"], "WO-7781");
    EXPECT_EQ(sent["issue_description"], "Grinder rattles");
    // The notice marks the end of the save. Reading the button or the record before it could still
    // see the old assignment.
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("Assigned to Rae Ortiz, Tom Ng."); }));
    ASSERT_NE(page->assignButton(), nullptr);
    EXPECT_EQ(page->assignButton()->button()->text(), "2 Technicians");
    EXPECT_EQ(page->workOrder().assignedToStaged, (QStringList{"Rae Ortiz", "Tom Ng"}));

    // A refused update leaves the page as it was.
    backend->setReplyForProcedure(kWoUpdate, StandinReply::failure("SP-1", "locked"));
    list = openChecklist(page->assignButton());
    ASSERT_NE(list, nullptr);
    click(list->clearAllButton());
    EXPECT_TRUE(list->chosen().isEmpty());
    ASSERT_TRUE(closeDialog("Done"));
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("locked"); }));
    // The empty choice did reach the back end as "[]", yet the label below still counts two: the
    // page adopts a new assignment only once the update succeeds.
    EXPECT_EQ(lastJson(requestTexts(kWoUpdate))["assigned_to_staged"], "[]");
    EXPECT_EQ(page->assignButton()->button()->text(), "2 Technicians");
    EXPECT_TRUE(overlayHidden());
}

// A row ticks whether its box or its name is clicked, and a second click unticks it.
TEST_F(EmWorkOrderViewTest, ClickingARowsBoxOrNameTicksIt) {
    grantWorkOrders({.assignAny = true});
    backend->setReplyForProcedure(kUsers, StandinReply::success(usersJson()));
    EmWorkOrderView* page = openView(stored());
    ASSERT_NE(page, nullptr);
    EmTechnicianChecklist* list = openChecklist(page->assignButton());
    ASSERT_NE(list, nullptr);
    QListWidget* rows = list->list();
    // Item rectangles are in viewport coordinates, so the clicks below go to rows->viewport() and
    // not to the list widget itself.
    const QRect first = rows->visualItemRect(rows->item(0));
    // The box stands at the row's left, inside its padding; the name to its right.
    const QPoint box(first.left() + 4 + rows->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2, first.center().y());
    const QPoint name(first.center());
    struct Click {
        const char* where;
        QPoint at;
        QStringList chosen;
    };
    // The clicks build on each other: each starts from the state the last one left. The second box
    // click has to untick the row, or the first name click would untick it instead of ticking it.
    for (const Click& c : {Click{"box", box, {"Rae Ortiz"}}, Click{"box again", box, {}},
                           Click{"name", name, {"Rae Ortiz"}}, Click{"name again", name, {}}}) {
        SCOPED_TRACE(c.where);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(list->chosen(), c.chosen);
        EXPECT_EQ(rows->item(0)->checkState(), c.chosen.isEmpty() ? Qt::Unchecked : Qt::Checked);
    }

    // "Clear All" coming and going moves no row: the next click, aimed at the next name, ticks it.
    const auto rowTops = [&] {
        // Showing or hiding the button only posts a layout request. Delivering it here makes the
        // positions below reflect the finished layout rather than the one before the change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QList<int> tops;
        for (int i = 0; i < rows->count(); ++i) {
            // Mapped to the root window because a shift of the whole list would not show in
            // viewport coordinates, where the first row would keep its old top.
            tops << rows->viewport()->mapTo(root.get(), rows->visualItemRect(rows->item(i)).topLeft()).y();
        }
        return tops;
    };
    const QList<int> before = rowTops();
    ASSERT_EQ(before.size(), 3);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, box);
    ASSERT_FALSE(list->clearAllButton()->isHidden());
    EXPECT_EQ(rowTops(), before);
    const QRect second = rows->visualItemRect(rows->item(1));
    // Takes x from the first row's box and y from the second row, so the click lands on the second
    // row's box.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(box.x(), second.center().y()));
    EXPECT_EQ(list->chosen(), (QStringList{"Rae Ortiz", "Ann Lee"}));
    click(list->clearAllButton());
    ASSERT_TRUE(list->clearAllButton()->isHidden());
    EXPECT_EQ(rowTops(), before);
}

TEST_F(EmWorkOrderViewTest, SelfAssignmentOffersMeAloneAndKeepsAStagedNameWithoutARow) {
    grantWorkOrders({.assignSelf = true});
    EMWorkOrderModel w = stored();
    // A staged name that matches no offered row. It has to survive a save made by someone who
    // cannot even see it in the list.
    w.assignedToStaged = {"Ghost"};
    EmWorkOrderView* page = openView(w);
    ASSERT_NE(page->assignButton(), nullptr);
    EmTechnicianChecklist* list = openChecklist(page->assignButton());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowsOf(list), QStringList{"Ann Lee  (me)"});
    // With only the right to assign oneself, the single row is built without asking the back end
    // for users.
    EXPECT_TRUE(requestsFor(kUsers).isEmpty());
    // The button is visible although no row is ticked, because the staged name without a row also
    // counts as chosen.
    EXPECT_FALSE(list->clearAllButton()->isHidden());
    tick(list, "Ann Lee  (me)");
    ASSERT_TRUE(closeDialog("Done"));
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kWoUpdate).size() == 1; }));
    // The staged name keeps its place and the new tick is appended, giving Ghost first and Ann Lee
    // second.
    EXPECT_EQ(lastJson(requestTexts(kWoUpdate))["assigned_to_staged"], R"(["Ghost","Ann Lee"])");
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("Assigned to Ghost, Ann Lee."); }));

    // "Cancel" changes nothing; "Clear All" drops the name without a row too.
    list = openChecklist(page->assignButton());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(closeDialog("Cancel"));
    // The count is still the one request from the earlier save, so "Cancel" sent nothing.
    EXPECT_EQ(requestsFor(kWoUpdate).size(), 1);
    list = openChecklist(page->assignButton());
    click(list->clearAllButton());
    ASSERT_TRUE(closeDialog("Done"));
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("Assignment cleared."); }));
    EXPECT_EQ(lastJson(requestTexts(kWoUpdate))["assigned_to_staged"], "[]");
    EXPECT_EQ(page->assignButton()->button()->text(), "Select Technicians");
}

TEST_F(EmWorkOrderViewTest, AUserListTheBackEndRefusesOrCannotBeReadGivesMeAloneOrTheErrorToast) {
    grantWorkOrders({.assignAny = true, .assignSelf = true});
    // A refused fetch is not fatal: the dialog still opens, with the signed-in user as its only
    // row.
    backend->setReplyForProcedure(kUsers, StandinReply::failure("SP-1", "no"));
    EmWorkOrderView* page = openView(stored());
    EmTechnicianChecklist* list = openChecklist(page->assignButton());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowsOf(list), QStringList{"Ann Lee  (me)"});
    ASSERT_TRUE(closeDialog("Cancel"));

    // The fetch succeeds this time, but its row cannot be read as a user. That ends in the error
    // toast with no dialog, unlike the refusal above. It also shows that the list is fetched again
    // at each press.
    backend->setReplyForProcedure(
        kUsers, StandinReply::success(R"([{"ID":"x","EmployeeID":"1","FirstName":"A","LastName":"B",)"
                                      R"("CreatedDate":"2024-01-01T00:00:00.000","CreatedBy":"","IsEnabled":true,)"
                                      R"("ProfileCode":""}])"));
    // Clicks the button directly instead of calling openChecklist, since no checklist is expected
    // to appear.
    click(page->assignButton()->button());
    ASSERT_TRUE(waitUntil([&] {
        return noticeTexts().contains(EMAssignWorkOrderButton::kErrorMessage);
    }));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_TRUE(overlayHidden());
}

TEST_F(EmWorkOrderViewTest, TheCardsShowWhatTheRecordHolds) {
    grantWorkOrders({});
    EMWorkOrderModel w = stored();
    w.actualCost = 15.5;
    // The section is set while the description is cleared just below. Issue sections are drawn
    // only along with a description, so this block must stay hidden until the second half of the
    // test fills one in.
    w.issueDetailSections = {EmPMSectionModel::ofType(QStringLiteral("text"), 1).copyWith({.content = QStringLiteral("Hidden block")})};
    w.issueDescription.clear();
    w.assignedToStaged = {"Rae Ortiz", "Tom Ng"};
    EmWorkOrderView* page = openView(w);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<AppBarSubPage*>()->subtitle(), "WO-7781");
    // Amounts are not padded to two decimals: 15.5 reads "$15.5" and a whole amount has no decimal
    // point.
    EXPECT_EQ(page->valueOf("Actual Cost"), "$15.5");
    EXPECT_EQ(page->valueOf("Estimated Cost"), "$250");
    EXPECT_EQ(page->valueOf("Downtime"), "45 min");
    EXPECT_EQ(page->valueOf("Actual End"), "—");
    EXPECT_EQ(page->valueOf("Scheduled Start"), "2026-04-02");
    EXPECT_EQ(page->valueOf("Requires Follow-up"), "No");
    // This row does not read the staged names: two are set above and it still shows the dash. They
    // appear as chips instead.
    EXPECT_EQ(page->valueOf("Assigned To"), "—");
    EXPECT_EQ(page->findChild<QWidget*>("woResolutionCard"), nullptr);
    EXPECT_EQ(page->findChild<QWidget*>("woProcedureCard"), nullptr);
    EXPECT_EQ(page->findChild<QWidget*>("woIssueCaption"), nullptr);
    EXPECT_TRUE(page->findChildren<PmSectionRender*>().isEmpty());
    // Without either assignment right the names are chips.
    EXPECT_EQ(page->assignButton(), nullptr);
    QStringList chips;
    for (auto* chip : page->findChildren<QLabel*>("woTechnicianChip")) {
        chips << chip->text();
    }
    EXPECT_EQ(chips, (QStringList{"Rae Ortiz", "Tom Ng"}));
    snapshot(QStringLiteral("wo_view_wide"));

    // Finished states share one green, and the lower-case "closed" gets it too. The other colours
    // are read from the current theme, so the table holds under whichever theme is active.
    const struct {
        QString status;
        QColor color;
    } badges[] = {{"Completed", QColor::fromRgba(0xFF2E7D32)},
                  {"closed", QColor::fromRgba(0xFF2E7D32)},
                  {"On Hold", AppTheme::current().colors.outline},
                  {"Open", AppTheme::current().colors.error},
                  {"In Progress", AppTheme::current().colors.primary}};
    for (const auto& b : badges) {
        SCOPED_TRACE(b.status.toStdString());
        EXPECT_EQ(EmWorkOrderView::_statusColor(b.status), b.color);
    }
    w.status = QStringLiteral("Completed");
    w.issueDescription = QStringLiteral("Worn blade");
    w.rootCause = "Dull";
    // The same block now sits in both lists. With the description filled in, it is drawn once as
    // issue detail and once as procedure, which gives the two renders counted below.
    w.sections = w.issueDetailSections;
    page = moveTo<EmWorkOrderView>(emWorkOrderViewPage({}, w));
    EXPECT_EQ(page->findChild<EmWorkOrderViewBadge*>()->color(), QColor::fromRgba(0xFF2E7D32));
    EXPECT_NE(page->findChild<QWidget*>("woResolutionCard"), nullptr);
    EXPECT_EQ(page->valueOf("Root Cause"), "Dull");
    // Empty values are treated in two ways on this card: "Closed By" keeps its row and shows a
    // dash, while "Corrective Action" has no row at all.
    EXPECT_EQ(page->valueOf("Closed By"), "—");
    EXPECT_FALSE(page->hasRow("Corrective Action"));
    EXPECT_NE(page->findChild<QWidget*>("woProcedureCard"), nullptr);
    EXPECT_EQ(page->findChildren<PmSectionRender*>().size(), 2);
}

TEST_F(EmWorkOrderViewTest, EditAndDeleteFollowTheOwnedByRules) {
    // The signed-in user's id is 17, and 0 stands for a record without a creator. Edit and delete
    // each need their own right, plus either being the creator or holding approve. A record with
    // id 0 therefore counts as nobody's own and needs approve. Rights not named in a case keep
    // their defaults, which include edit, remove and approve.
    const struct {
        const char* name;
        qint64 createdBy;
        WoRights rights;
        bool edit, remove;
    } cases[] = {
        {"mine without approve", 17, {.approve = false}, true, true},
        {"someone else's without approve", 9, {.approve = false}, false, false},
        {"someone else's with approve", 9, {}, true, true},
        {"nobody's without approve", 0, {.approve = false}, false, false},
        {"nobody's with approve", 0, {}, true, true},
        {"mine without the rights", 17, {.edit = false, .remove = false, .approve = false}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grantWorkOrders(c.rights);
        EMWorkOrderModel w = stored();
        w.createdById = c.createdBy;
        EmWorkOrderView* page = openView(w);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->editButton() != nullptr, c.edit);
        EXPECT_EQ(page->deleteButton() != nullptr, c.remove);
        root.reset();
    }
}

TEST_F(EmWorkOrderViewTest, DeleteAsksThenLeadsBackOrStaysWithTheError) {
    grantWorkOrders({});
    const PageDescriptor back = PageDescriptor(PageKinds::EmPMScheduleManage);
    EmWorkOrderView* page = openView(stored(), back);
    ASSERT_NE(page->deleteButton(), nullptr);
    // A queued reply serves one request, so the second delete further down gets the default
    // success. Holding it keeps the first delete running long enough to check the overlay and
    // press the button again.
    backend->queueReplyForProcedure(kWoDelete, StandinReply::failure("SP-1", "in use").held());
    click(page->deleteButton());
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(labelTextsOf(topDialog()).contains(
        R"(Are you sure you want to delete "WO-7781"? This cannot be undone.)"));
    ASSERT_TRUE(closeDialog("Delete"));
    // Waits until the request has reached the back end. Only then is the delete known to be in
    // progress, with its overlay up.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    EXPECT_EQ(root->loadingOverlay().text(), "Deleting...");
    // A second press while the first runs does nothing.
    click(page->deleteButton());
    EXPECT_EQ(topDialog(), nullptr);
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("in use"); }));
    // The same page object is still shown: a failed delete neither leaves the page nor rebuilds
    // it.
    EXPECT_EQ(shown<EmWorkOrderView>(), page);
    EXPECT_TRUE(overlayHidden());

    click(page->deleteButton());
    ASSERT_TRUE(closeDialog("Delete"));
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("Work order deleted."); }));
    // Success leads to the page given as `back`, not to the default main page.
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmPMScheduleManage; }));
    // The delete is keyed by the numeric id alone; the work order number appears only in the
    // question.
    EXPECT_EQ(lastJson(requestTexts(kWoDelete)), ordered_json::parse(R"({"id":77})"));
}

TEST_F(EmWorkOrderViewTest, EditOpensTheEditPageOfTheShownRecordAndAnEmptyNumberSaysWorkOrder) {
    grantWorkOrders({});
    EMWorkOrderModel w = stored();
    w.workOrderNumber.clear();
    EmWorkOrderView* page = openView(w);
    EXPECT_EQ(page->findChild<AppBarSubPage*>()->subtitle(), "Work Order");
    click(page->backButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmWorkOrderMain; }));
    // Going back left the first page, so `page` is pointed at a newly opened one before it is used
    // again.
    page = moveTo<EmWorkOrderView>(emWorkOrderViewPage({}, stored()));
    click(page->editButton());
    auto* edit = shown<EmWorkOrderEdit>();
    ASSERT_NE(edit, nullptr);
    // Compares whole records, so the edit page must receive every compared field unchanged, not
    // just the id.
    EXPECT_EQ(edit->workOrder(), stored());
}

TEST_F(EmWorkOrderViewTest, ResizingWithTheDialogOpenAndAnAssignmentPendingKeepsThePage) {
    grantWorkOrders({.assignAny = true});
    backend->setReplyForProcedure(kUsers, StandinReply::success(usersJson()));
    EmWorkOrderView* page = openView(stored(), {}, 1280);
    // Turns null if the page is destroyed, which a raw pointer would not reveal. It is checked
    // before `page` is used after the last round of resizing.
    QPointer<EmWorkOrderView> guard(page);
    EXPECT_TRUE(page->cardFlow()->isTwoColumns());
    EmTechnicianChecklist* list = openChecklist(page->assignButton());
    ASSERT_NE(list, nullptr);
    tick(list, "Tom Ng");
    // Passes through both layouts and ends at 600, where the cards stand in one column. The tick
    // made before must outlive these changes.
    for (const int width : {600, 900, 1280, 600}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(page->cardFlow()->isTwoColumns());
    EXPECT_EQ(list->chosen(), QStringList{"Tom Ng"});
    // The held reply keeps the save pending while the window is resized again, so its answer
    // arrives after the layout has changed several times.
    backend->queueReplyForProcedure(kWoUpdate, StandinReply::success("[]").held());
    ASSERT_TRUE(closeDialog("Done"));
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    // Ends at 1280 so that the two-column check below proves the layout also changed back during
    // the pending save.
    for (const int width : {900, 1280, 600, 1280}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    snapshot(QStringLiteral("wo_view_pending"));
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("Assigned to Tom Ng."); }));
    ASSERT_TRUE(guard);
    EXPECT_TRUE(page->cardFlow()->isTwoColumns());
    EXPECT_EQ(page->assignButton()->button()->text(), "Tom Ng");
}

} // namespace
} // namespace qv::test
