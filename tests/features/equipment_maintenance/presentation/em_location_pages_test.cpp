#include "em_place_pages_fixture.h"
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/presentation/em_list_panels.h"
#include "features/equipment_maintenance/presentation/em_location_view.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"
#include "features/equipment_maintenance/widgets/em_location_detail_panel.h"
#include "support/scripted_gateway.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/snack_bar_host.h"

#include <QMouseEvent>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// Supplies the two things the tests share: an opened add page, and a location record as it might
// come from the back end.
class EmLocationPagesTest : public EmPlacePagesTest {
protected:
    // With the default empty page to return to, a successful save ends at the location list.
    EmLocationAdd* openAdd(const PageDescriptor& returnPage = {}) {
        return open<EmLocationAdd>(emLocationAddPage(returnPage));
    }
    // Starts from the empty model, so whatever a test does not set keeps its default. The
    // thumbnail address is derived from the id: id 2 gives location-2.jpg.
    static EmLocationModel stored(qint64 id, const QString& name, const QString& code) {
        EmLocationModel location = EmLocationModel::empty();
        location.id = id;
        location.name = name;
        location.code = code;
        location.imageThumbURL = QStringLiteral("https://pictures.test/location-%1.jpg").arg(id);
        return location;
    }
};

TEST_F(EmLocationPagesTest, TheAddPageChecksTheTextsAsTypedAndSendsNothingUntilTheyPass) {
    EmLocationAdd* page = openAdd();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        QString nameText, codeText, nameError, codeError;
    };
    // Two blanks count as two characters, so that code is reported as too short and not as
    // missing. "Do" fails the same minimum of three, while "C-1" just meets it.
    const Case cases[] = {
        {"two blanks as code", "Dock", "  ", "", "Location code must be at least 3 characters long"},
        {"nothing", "", "", "Please enter a Location name", "Please enter a code"},
        {"short name", "Do", "C-1", "Location name must be at least 3 characters long", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text is reached by typing a letter and then clearing it, so the field really
        // changes and is checked even if it was empty before.
        type(page->nameField(), c.nameText.isEmpty() ? QStringLiteral("x") : c.nameText);
        type(page->codeField(), c.codeText.isEmpty() ? QStringLiteral("x") : c.codeText);
        if (c.nameText.isEmpty()) {
            type(page->nameField(), QString());
        }
        if (c.codeText.isEmpty()) {
            type(page->codeField(), QString());
        }
        // Every case ends in the same toast text, so only the growing count shows that this press
        // raised one of its own.
        const qsizetype toasts = snacks().size();
        click(page->saveButton());
        EXPECT_EQ(errorOf(page->nameField()), c.nameError);
        EXPECT_EQ(errorOf(page->codeField()), c.codeError);
        ASSERT_TRUE(waitUntil([&] { return snacks().size() == toasts + 1; }));
        EXPECT_EQ(snacks().last(), "Validation error: Please check your inputs and try again.");
        EXPECT_FALSE(page->isSaving());
    }
    // Checked after all the cases, so a request from any one of them would be caught.
    EXPECT_TRUE(sent(kLocationInsert).isEmpty());

    // Blanks count as characters and are sent as typed.
    type(page->nameField(), "   ");
    type(page->codeField(), "C-1");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return sent(kLocationInsert).size() == 1; }));
    const ordered_json body = parsed(sent(kLocationInsert).first());
    EXPECT_EQ(body["Name"], "   ");
    EXPECT_EQ(body["Code"], "C-1");
}

TEST_F(EmLocationPagesTest, ASavedLocationIsSentWholeAndThePageToReturnToShows) {
    EmLocationAdd* page = openAdd(PageDescriptor(PageKinds::EMEquipments));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->saveButton()->text(), "Save Location");
    type(page->nameField(), "East Dock");
    type(page->codeField(), "ED-01");
    type(static_cast<QLineEdit*>(page->descriptionField()), "Cold store");
    // A second press while the insert runs sends nothing more.
    click(page->saveButton());
    // Sent straight after the first press, before the events that finish the insert. The page must
    // ignore it, and the single request counted below proves that it did.
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EMEquipments; }));
    ASSERT_EQ(sent(kLocationInsert).size(), 1);
    const QString text = sent(kLocationInsert).first();
    // Compared as raw text to pin the order of the keys as well. It stops at the opening quote of
    // the creation date, whose value changes with each run.
    EXPECT_TRUE(text.startsWith(R"({"ID":0,"Code":"ED-01","Name":"East Dock","Description":"Cold store","CreatedDate":")"))
        << text.toStdString();
    const ordered_json body = parsed(text);
    EXPECT_EQ(body["CreatedBy"], "system");
    EXPECT_EQ(body["CountRooms"], 0);
    EXPECT_EQ(body["CountEquipments"], 0);
    // The two empty values are sent differently: no images is an empty array, while a missing
    // thumbnail is null.
    EXPECT_EQ(body["ImageList"], ordered_json::array());
    EXPECT_TRUE(body["ImageThumbURL"].is_null());
    ASSERT_TRUE(waitUntil([&] { return snacks().contains("Location created successfully."); }));

    // Without a page to return to, a save shows the location list.
    page = openAdd();
    type(page->nameField(), "West Dock");
    type(page->codeField(), "WD-01");
    click(page->saveButton());
    EXPECT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmLocationManage; }));
}

// The page remembers the refused name and marks it again without asking the back end, but only
// while the text is exactly the same.
TEST_F(EmLocationPagesTest, ARefusedNameIsMarkedExactlyUntilItChanges) {
    EmLocationAdd* page = openAdd();
    ASSERT_NE(page, nullptr);
    type(page->nameField(), "East Dock");
    type(page->codeField(), "ED-01");
    backend->queueReplyForProcedure(kLocationInsert,
                                    StandinReply::failure("SP-409", "Location Name already Exists (ED)"));
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return snacks().contains("Location Name already Exists (ED)"); }));
    // The toast repeats the whole message, while the field's mark leaves out the part in brackets.
    EXPECT_EQ(errorOf(page->nameField()), "Location Name already Exists");

    struct Step {
        QString typed, error;
    };
    // One more letter lifts the mark, and so does a change of case alone. Typing the refused name
    // again brings it back, with no second request, as the count after the loop shows.
    const Step steps[] = {{"East Docks", ""}, {"east dock", ""}, {"East Dock", "Location Name already Exists"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed.toStdString());
        type(page->nameField(), s.typed);
        EXPECT_EQ(errorOf(page->nameField()), s.error);
    }
    EXPECT_EQ(sent(kLocationInsert).size(), 1);
    EXPECT_EQ(currentKind(), PageKinds::EmLocationAdd);
}

TEST_F(EmLocationPagesTest, OtherFailuresShowTheirToastAndMarkNothing) {
    EmLocationAdd* page = openAdd();
    ASSERT_NE(page, nullptr);
    type(page->nameField(), "East Dock");
    type(page->codeField(), "ED-01");
    struct Case {
        const char* name;
        StandinReply reply;
        QString toast;
    };
    // The first number is the reply's status. For the transport failure the message itself is
    // shown; for statuses 2 and 3 the message "Odd" is replaced by a general text.
    const Case cases[] = {
        {"a transport failure",
         StandinReply::json(standin::replyEnvelope(0, "NET-408", "The request timed out.", QString())),
         "The request timed out."},
        {"status 3", StandinReply::json(standin::replyEnvelope(3, "X-3", "Odd", QString())),
         "An error occurred. Please try again later."},
        {"status 2", StandinReply::json(standin::replyEnvelope(2, "X-2", "Odd", QString())),
         "An error occurred. Please try again later."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->queueReplyForProcedure(kLocationInsert, c.reply);
        // The last two cases share one toast text, so a new toast is recognised by the count and
        // not by its words.
        const qsizetype toasts = snacks().size();
        click(page->saveButton());
        // Waits for the end of the save as well as for the toast, because a press made while the
        // page is still saving would be ignored and the next case would send nothing.
        ASSERT_TRUE(waitUntil([&] { return snacks().size() == toasts + 1 && !page->isSaving(); }));
        EXPECT_EQ(snacks().last(), c.toast);
        EXPECT_EQ(errorOf(page->nameField()), "");
        EXPECT_EQ(page->nameField()->text(), "East Dock");
    }
    EXPECT_EQ(currentKind(), PageKinds::EmLocationAdd);
}

TEST_F(EmLocationPagesTest, TheEditPageShowsItsOwnTextsAndSavesToANewList) {
    EmLocationModel location = stored(2, "Cold Storage", "CS-1");
    location.description = "Freezers";
    // The page is given the location view to return to, which makes it visible below that a save
    // does not go there.
    EmLocationEdit* page =
        open<EmLocationEdit>(emLocationEditPage(PageDescriptor(PageKinds::EmLocationView), location));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->nameField()->text(), "Cold Storage");
    EXPECT_EQ(page->codeField()->text(), "CS-1");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(page->descriptionField())->toPlainText(), "Freezers");
    EXPECT_EQ(page->nameField()->placeholderText(), "Enter location name");
    EXPECT_EQ(page->codeField()->placeholderText(), "Enter location code");
    EXPECT_EQ(page->saveButton()->text(), "Save Changes");

    // Here the marks appear from typing alone, before Save is pressed. The wording also differs
    // from that of the add page.
    type(page->nameField(), "");
    type(page->codeField(), "ED");
    EXPECT_EQ(errorOf(page->nameField()), "Please enter a location name");
    EXPECT_EQ(errorOf(page->codeField()), "Code must be at least 3 characters");
    type(page->nameField(), "Co");
    EXPECT_EQ(errorOf(page->nameField()), "Name must be at least 3 characters");

    type(page->nameField(), "Main Plant");
    type(page->codeField(), "CS-2");
    backend->queueReplyForProcedure(kLocationUpdate, StandinReply::failure("SP-409", "Location Name already Exists"));
    click(page->saveButton());
    // Right after the press the page may not be saving yet, so the sent request is part of the
    // condition; otherwise the wait could end before the save had begun.
    ASSERT_TRUE(waitUntil([&] { return !sent(kLocationUpdate).isEmpty() && !page->isSaving(); }));
    // The edit page marks the field in its own words and not in those of the back end.
    EXPECT_EQ(errorOf(page->nameField()), "This location name already exists");

    // A different name lifts the mark, and with the queued refusal used up the next save goes
    // through.
    type(page->nameField(), "Cold Storage East");
    click(page->saveButton());
    // A new list, not the page it came from.
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmLocationManage; }));
    ASSERT_TRUE(waitUntil([&] { return snacks().contains("Location updated successfully."); }));
    // The last request is the accepted one; the first carried the refused name.
    const ordered_json body = parsed(sent(kLocationUpdate).last());
    EXPECT_EQ(body["ID"], 2);
    EXPECT_EQ(body["Name"], "Cold Storage East");
    EXPECT_EQ(body["Code"], "CS-2");
    EXPECT_EQ(body["CreatedBy"], "system");
}

// Only what was typed changes: counts, creation, thumbnail and the room's location name go back as
// they came.
TEST_F(EmLocationPagesTest, AnEditSendsTheRecordWithOnlyTheTypedFieldsChanged) {
    EmLocationModel location = stored(1, "Main Plant", "MPL");
    location.countRooms = 3;
    location.countEquipments = 4;
    location.createdBy = "Rae Ortiz";
    location.createdDate = DateTime::fromParts(2024, 3, 1, 8, 0);
    location.imageList = QList<EMImageModel>();
    auto* locationPage = open<EmLocationEdit>(emLocationEditPage({}, location));
    ASSERT_NE(locationPage, nullptr);
    type(locationPage->nameField(), "Main Plant East");
    click(locationPage->saveButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmLocationManage; }));
    ASSERT_EQ(sent(kLocationUpdate).size(), 1);
    // The expected body is the record that was opened with a single field replaced, and the whole
    // JSON is compared. A field that the page drops, resets or fills in anew would therefore fail
    // here.
    EmLocationModel expected = location;
    expected.name = "Main Plant East";
    EXPECT_EQ(parsed(sent(kLocationUpdate).first()), expected.toJson());

    // The same rule for a room. Its location name and count are not typed on the page, yet they
    // must survive the round trip.
    EmRoomModel room;
    room.id = 1;
    room.locationId = 1;
    room.locationName = "Main Plant";
    room.name = "Kill Floor";
    room.countEquipment = 1;
    room.createdBy = "Rae Ortiz";
    room.createdDate = DateTime::fromParts(2024, 3, 10, 8, 0);
    room.imageThumbURL = "https://pictures.test/room-1.jpg";
    auto* roomPage = open<EmRoomEdit>(emRoomEditPage({}, room));
    ASSERT_NE(roomPage, nullptr);
    type(roomPage->descriptionField(), "Line 1");
    click(roomPage->saveButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmRoomManage; }));
    ASSERT_EQ(sent(kRoomUpdate).size(), 1);
    EXPECT_EQ(parsed(sent(kRoomUpdate).first()), room.copyWith({.description = QStringLiteral("Line 1")}).toJson());
}

// Presses 30 ms apart, queued as the window system hands them over: all wait while the first runs.
void queuePresses(QWidget* button, int count) {
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    for (int i = 0; i < count; ++i) {
        // A click is a press followed by a release. The left button is reported as held during the
        // press and no longer at the release, which is how Qt describes a real click.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            auto* event = new QMouseEvent(type, at, global, Qt::LeftButton,
                                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                          Qt::NoModifier);
            // The presses carry the times 1000, 1030 and 1060, and each release shares the time of
            // its press.
            event->setTimestamp(quint64(1000 + 30 * i));
            // Posting only queues the event and hands its ownership to Qt. Nothing is delivered
            // until the event loop runs, so the whole burst is waiting before the first press is
            // handled.
            QCoreApplication::postEvent(button, event);
        }
    }
}

// A back end that refuses at once: the save or delete is over before the next queued press.
TEST_F(EmLocationPagesTest, ABurstOfPressesSavesOrDeletesOnceAndAPressAfterTheFailureRetries) {
    auto refusing = std::make_shared<ScriptedGateway>();
    ApiGateway::setInstance(refusing);
    // The gateway is global. The guard puts it back even when an assertion leaves the test early.
    const auto restore = qScopeGuard([] { ApiGateway::setInstance(nullptr); });
    const auto calls = [&](const QString& procedure) { return refusing->procedures().count(procedure); };
    // Shown and waiting for their turn: a toast waits while the one before it shows.
    const auto notices = [&] {
        QStringList texts = snacks();
        for (const auto& waiting : root->snackBarHost().queued()) {
            texts << waiting.text;
        }
        return texts;
    };
    // Two calls of each kind are expected, but four refusals are ready, so a surplus call would
    // also be answered and would then show up in the counts.
    for (int i = 0; i < 4; ++i) {
        refusing->queue(EmLocationService::kUpdateProcedure, {ScriptedGateway::failure("Not saved")});
        refusing->queue(EmLocationService::kDeleteProcedure, {ScriptedGateway::failure("Not deleted")});
    }
    EmLocationEdit* page = open<EmLocationEdit>(emLocationEditPage({}, stored(2, "Cold Storage", "CST")));
    ASSERT_NE(page, nullptr);
    queuePresses(page->saveButton(), 3);
    ASSERT_TRUE(waitUntil([&] { return notices().contains("Not saved") && !page->isSaving(); }));
    // Delivers whatever is left of the burst before counting, so a late press cannot go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls(EmLocationService::kUpdateProcedure), 1);
    EXPECT_EQ(notices().count("Not saved"), 1);
    // The guard against bursts must not outlast the failure: a later, separate press has to send a
    // second request.
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return calls(EmLocationService::kUpdateProcedure) == 2 && !page->isSaving(); }));

    // The profile code must match the one in the access record below, or the right to delete would
    // not apply. Both are set before the view opens, because the Delete button depends on them.
    CCommon::currentUser->ProfileCode = QStringLiteral("EMT");
    box(kBoxUserAccessCache).add(BoxValue::record(
        HiveUserMenuAccess{"EMT", "EQM_EM_LOCATION_MANAGE", "EQM", true, true, true, true, false, false, false}));
    auto* view = open<EmLocationView>(emLocationFullPage({}, stored(3, "Shipping Dock", "SHD")));
    ASSERT_NE(view, nullptr);
    ActionBtn* remove = view->panel()->actionButton("Delete");
    ASSERT_NE(remove, nullptr);
    queuePresses(remove, 3);
    DialogPopup* question = nullptr;
    // Stores the dialog as soon as it appears, so that the check after the remaining presses can
    // tell whether it is still the same one.
    ASSERT_TRUE(waitUntil([&] { return (question = root->dialogHost().topDialog()) != nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(root->dialogHost().topDialog(), question); // one question for the burst
    ASSERT_TRUE(question->press("Delete"));
    ASSERT_TRUE(waitUntil([&] { return notices().contains("Not deleted"); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls(EmLocationService::kDeleteProcedure), 1);
    // None of the burst's other presses may have left a second question waiting behind the first.
    EXPECT_EQ(root->dialogHost().topDialog(), nullptr);
    // After the refusal Delete works again, and it asks once more before it sends anything.
    click(remove);
    ASSERT_TRUE(waitUntil([&] { return (question = root->dialogHost().topDialog()) != nullptr; }));
    ASSERT_TRUE(question->press("Delete"));
    ASSERT_TRUE(waitUntil([&] { return calls(EmLocationService::kDeleteProcedure) == 2; }));
}

TEST_F(EmLocationPagesTest, TypingImagesAndAPendingSaveSurviveEveryWidth) {
    EmLocationAdd* page = openAdd();
    ASSERT_NE(page, nullptr);
    type(page->nameField(), "East Dock");
    type(page->codeField(), "ED-01");
    // Hands the picture to the page directly, so the test needs no file chooser.
    page->takeImage(std::nullopt, ImageUploadModel{.base64String = QStringLiteral("@@"), .fileName = "dock.png"});
    // The held answer keeps the save running through all the widths.
    backend->setReplyForProcedure(kLocationInsert, StandinReply::success("[]").held());
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return sent(kLocationInsert).size() == 1; }));
    for (const int width : {600, 900, 1280, 420, 600}) {
        SCOPED_TRACE(width);
        root->resize(width, 720);
        QCoreApplication::processEvents();
        // It has to be the same page object and not a rebuilt one, because the typed texts, the
        // pictures and the running save live in it.
        EXPECT_EQ(shown<EmLocationAdd>(), page);
        EXPECT_EQ(page->nameField()->text(), "East Dock");
        EXPECT_EQ(page->images().size(), 1);
        EXPECT_TRUE(page->isSaving());
        // The card may shrink with a narrow window, but it must not grow beyond the form's set
        // width.
        EXPECT_LE(page->findChild<QWidget*>("emPlaceDetailsCard")->width(), EmPlaceForm::kBodyWidth);
    }
    backend->releaseHeld();
    EXPECT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmLocationManage; }));
    // Still one request: neither the resizing nor the late answer sent the location again.
    EXPECT_EQ(sent(kLocationInsert).size(), 1);
}

} // namespace
} // namespace qv::test
