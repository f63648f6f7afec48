/*
 * Checks the page of a single schedule: who gets its edit and delete buttons, which details it
 * lists, and where deleting, editing and going back lead. The first two tests build the view or
 * its body directly, without a shell, because they look only at what is constructed. The others
 * move to the page inside the shell and follow its dialogs, its requests and the page it returns
 * to. That return page is handed in through the view's descriptor, and an empty one stands for a
 * list with nothing chosen.
 */
#include "pm_schedule_screens_fixture.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_detail_body.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_edit.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"
#include "features/equipment_maintenance/widgets/em_titled_card.h"
#include "features/equipment_maintenance/widgets/pm_schedule_look.h"

#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The dates are fixed so that their displayed text can be compared. A creator id of 17 makes the
// fixture's user the owner; another id makes the schedule someone else's.
EmPMScheduleModel scheduleOf(qint64 id, const QString& title, qint64 createdById) {
    EmPMScheduleModel s = EmPMScheduleModel::empty();
    s.id = id;
    s.title = title;
    s.createdById = createdById;
    s.startDate = DateTime::fromParts(2025, 12, 25, 9, 30);
    s.createdDate = DateTime::fromParts(2025, 11, 3);
    return s;
}

using PmScheduleViewTest = PmScheduleScreensTest;

// A button appears when its own right is granted and the user either may approve or created the
// schedule. For example, with delete but neither edit nor approve, user 17 gets only the delete
// button on a schedule created by 17.
TEST_F(PmScheduleViewTest, EditAndDeleteNeedTheRightAndEitherApproveOrOwnership) {
    struct Case {
        const char* name;
        Rights rights;
        qint64 creator;
        bool signedIn;
        bool edit, remove;
    };
    // Creator 0 means no known owner: it must not match anyone, not even when nobody is signed in
    // and there is no user id to compare.
    const Case cases[] = {
        {"approver, other's", {true, true, true, true, true}, 5, true, true, true},
        {"approver, creator 0", {true, true, true, true, true}, 0, true, true, true},
        {"no approve, own", {true, true, true, true, false}, 17, true, true, true},
        {"no approve, other's", {true, true, true, true, false}, 5, true, false, false},
        {"no approve, creator 0", {true, true, true, true, false}, 0, true, false, false},
        {"delete only, own", {true, true, false, true, false}, 17, true, false, true},
        {"edit only, approver", {true, true, true, false, true}, 5, true, true, false},
        {"nobody signed in, creator 0", {true, true, true, true, false}, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grant(c.rights);
        if (!c.signedIn) {
            // The user is not put back within the loop, so the signed-out case has to stay last in
            // the table.
            CCommon::currentUser.reset();
        }
        EmPMScheduleView view(scheduleOf(3, QStringLiteral("Filter swap"), c.creator), PageDescriptor());
        EXPECT_EQ(view.editButton() != nullptr, c.edit);
        // A button that is not allowed is not created at all, rather than shown disabled, so null
        // is the thing to test for.
        EXPECT_EQ(view.deleteButton() != nullptr, c.remove);
        if (view.editButton()) {
            EXPECT_EQ(view.editButton()->toolTip(), "Edit");
        }
        if (view.deleteButton()) {
            EXPECT_EQ(view.deleteButton()->toolTip(), "Delete");
        }
    }
}

TEST_F(PmScheduleViewTest, TheBodyShowsOnlyTheRowsWithAValueAndCentresItsColumnAbove900) {
    // Title, equipment and priority are left empty on purpose: they fall back to fixed texts,
    // whereas an empty summary gets no label.
    EmPMScheduleModel s = scheduleOf(3, QString(), 0);
    s.roomName = QStringLiteral("R2");
    // 125 minutes are two full hours and 5 minutes over, shown as "2h 5m".
    s.estimatedDurationMinutes = 125;
    s.equipmentName.clear();
    s.priority.clear();
    EmPMScheduleDetailBody body(s);
    EXPECT_EQ(body.infoLabels(), (QStringList{"Room", "Recurrence", "Start date", "Estimated duration", "Created"}));
    // The values run parallel to the labels above, so index 2 is the start date and index 3 the
    // duration.
    EXPECT_EQ(body.infoValues().at(2), "Thu, Dec 25, 2025");
    EXPECT_EQ(body.infoValues().at(3), "2h 5m");
    EXPECT_EQ(body.findChild<QLabel*>("pmDetailTitle")->text(), "(Untitled)");
    EXPECT_EQ(body.findChild<QLabel*>("pmDetailEquipment")->text(), "—");
    EXPECT_EQ(body.findChild<PmPriorityBadge*>()->text(), "Medium");
    EXPECT_EQ(body.findChild<QLabel*>("pmDetailSummary"), nullptr);
    auto* sections = body.findChild<EmTitledCard*>("pmSectionsCard");
    EXPECT_EQ(sections->trailing(), "0 blocks");
    EXPECT_EQ(body.findChild<QLabel*>("pmNoSections")->text(), "No procedure sections defined.");

    s.sections = {EmPMSectionModel::ofType(QStringLiteral("text"), 1)};
    s.summary = QStringLiteral("  Swap the filter  ");
    s.endDate = DateTime::fromParts(2026, 1, 1);
    s.locationName = QStringLiteral("East");
    s.createdBy = QStringLiteral("Ann Lee");
    EmPMScheduleDetailBody full(s);
    // Location, end date and creator now have values, so the five rows become eight, each new one
    // at its fixed place among the others.
    EXPECT_EQ(full.infoLabels(), (QStringList{"Location", "Room", "Recurrence", "Start date", "End date",
                                              "Estimated duration", "Created by", "Created"}));
    EXPECT_EQ(full.findChild<EmTitledCard*>("pmSectionsCard")->trailing(), "1 block");
    // The spaces around the summary are kept: it is shown as it was stored.
    EXPECT_EQ(full.findChild<QLabel*>("pmDetailSummary")->text(), "  Swap the filter  ");
    EXPECT_EQ(full.findChild<QLabel*>("pmNoSections"), nullptr);

    for (const auto& [width, centred] : {std::pair{900, false}, std::pair{901, true}}) {
        SCOPED_TRACE(width);
        full.show();
        full.resize(width, 700);
        QCoreApplication::processEvents();
        // The first resize shows how much of the width the viewport loses; this one adds it back.
        // If 900 gave a viewport of 884, the new width would be 1800 - 884 = 916 and the viewport
        // exactly 900.
        full.resize(2 * width - full.viewport()->width(), 700);
        QCoreApplication::processEvents();
        ASSERT_EQ(full.viewport()->width(), width);
        const QRect column = full.column()->geometry();
        if (centred) {
            EXPECT_EQ(column.width(), EmPMScheduleDetailBody::kMaxColumn);
            // The two pixels allow for rounding, as half of 901 is taken as 450.
            EXPECT_NEAR(column.center().x(), width / 2, 2);
        } else {
            // Up to 900 the column fills the viewport except for 32 pixels: 868 of 900.
            EXPECT_EQ(column.width(), width - 32);
        }
    }
}

// Goes through the three ways a delete can end, in one page: cancelled, refused by the backend,
// and carried out.
TEST_F(PmScheduleViewTest, DeleteAsksShowsTheRefusalThenGoesToThePageToReturnTo) {
    grant({});
    openShell();
    const PageDescriptor back = EmPMScheduleManage::descriptor(3);
    auto* view = moveTo<EmPMScheduleView>(EmPMScheduleView::descriptor(scheduleOf(3, "Filter swap", 17), back));
    ASSERT_NE(view, nullptr);
    // Presses delete and returns the question that is then on top, or null if none came up. It is
    // used again after each outcome, which also shows that the button still works.
    const auto ask = [&] {
        click(view->deleteButton());
        return root->dialogHost().topDialog();
    };
    snapshot(QStringLiteral("pm_view"));
    DialogPopup* question = ask();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title(), "Delete PM Schedule");
    EXPECT_EQ(question->message(), R"(Are you sure you want to delete "Filter swap"? This cannot be undone.)");
    EXPECT_EQ(question->actionLabels(), (QStringList{"Delete", "Cancel"}));
    question->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() == nullptr; }));
    EXPECT_TRUE(requestsFor(kScheduleDelete).isEmpty());

    // One refusal is queued, so it meets the first confirmed delete; the second gets the backend's
    // normal answer.
    backend->queueReplyForProcedure(kScheduleDelete, standin::StandinReply::failure("SP-547", "in use"));
    ask()->press("Delete");
    EXPECT_EQ(root->loadingOverlay().text(), "Deleting...");
    ASSERT_TRUE(waitUntil([&] { return snackTexts() == QStringList{"in use"}; }));
    EXPECT_TRUE(overlayHidden());
    // After a refusal the same page object stays, so the user can try again.
    EXPECT_EQ(shown<EmPMScheduleView>(), view);

    ask()->press("Delete");
    auto* list = shown<EmPMScheduleManage>();
    ASSERT_NE(list, nullptr);
    // Looks at the waiting notices too, since the bar with the refusal may still be on screen and
    // hold this one back.
    EXPECT_TRUE(noticeTexts().contains("PM Schedule deleted."));
    // The list is opened from the descriptor handed to the view, so its preselected id 3 arrives
    // with it.
    EXPECT_EQ(list->selectedId(), std::optional<qint64>(3));
    // The refused and the successful delete make two; the cancelled one sent nothing.
    ASSERT_EQ(requestsFor(kScheduleDelete).size(), 2);
    EXPECT_EQ(requestTexts(kScheduleDelete).last(), R"({"id":3})");
}

TEST_F(PmScheduleViewTest, TheBackArrowAndADeleteWithoutAPageToReturnToShowANewList) {
    grant({});
    openShell();
    auto* view = moveTo<EmPMScheduleView>(EmPMScheduleView::descriptor(scheduleOf(0, QString(), 17), PageDescriptor()));
    ASSERT_NE(view, nullptr);
    click(view->backButton());
    auto* list = shown<EmPMScheduleManage>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->selectedId().has_value());

    // The earlier view was left behind by going back, so the pointer is taken anew from the page
    // now shown.
    view = moveTo<EmPMScheduleView>(EmPMScheduleView::descriptor(scheduleOf(5, QString(), 17), PageDescriptor()));
    click(view->deleteButton());
    DialogPopup* question = root->dialogHost().topDialog();
    ASSERT_NE(question, nullptr);
    // With no title to quote, the question names "this schedule" instead.
    EXPECT_EQ(question->message(), R"(Are you sure you want to delete "this schedule"? This cannot be undone.)");
    question->press("Delete");
    list = shown<EmPMScheduleManage>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->selectedId().has_value());
}

// The page to return to must survive the detour: the view hands it to the edit page, and going
// back there yields a view that still knows it.
TEST_F(PmScheduleViewTest, EditOpensTheEditPageOfTheScheduleWithTheSamePageToReturnTo) {
    grant({});
    openShell();
    const PageDescriptor back = EmPMScheduleManage::descriptor(3);
    auto* view = moveTo<EmPMScheduleView>(EmPMScheduleView::descriptor(scheduleOf(3, "Filter swap", 17), back));
    click(view->editButton());
    auto* edit = shown<EmPMScheduleEdit>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->schedule().title, "Filter swap");
    click(edit->backButton());
    // Looked up again instead of reusing the old pointer, because the move to the edit page
    // replaced the page that was shown.
    view = shown<EmPMScheduleView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->returnPage().kind(), PageKinds::EmPMScheduleManage);
    EXPECT_EQ(view->schedule().title, "Filter swap");
}

} // namespace
} // namespace qv::test
