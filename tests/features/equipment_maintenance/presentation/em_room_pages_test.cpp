/*
 * Tests the pages that add and edit a room, with most of the attention on the location drop-down,
 * whose entries come from the back end. The tests script that list, wait until it is filled, fill
 * in the form and compare the messages and the JSON body sent. Two locations share one name, which
 * shows that the form works with ids and not texts. The last test replaces the list's provider in
 * the shared container and puts it back when it ends.
 */
#include "em_place_pages_fixture.h"
#include "features/equipment_maintenance/widgets/em_dropdown.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/apply_theme.h"

#include <QAbstractItemView>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// The entries at index 0 and 1 look the same and differ only in their ids, 4 and 6. The tests
// choose index 1, so code that matched by text would land on 4 and be caught.
const QString kTwoAnnexes = QStringLiteral(
    R"([{"Text":"Annex","Value":"4","ID":"4","isSelected":false},{"Text":"Annex","Value":"6","ID":"6","isSelected":false},)"
    R"({"Text":"Main Plant","Value":"1","ID":"1","isSelected":false}])");

class EmRoomPagesTest : public EmPlacePagesTest {
protected:
    // Needs the exact count as well as an enabled field, so a list that is only partly there, or
    // not the scripted one, does not pass.
    static bool listed(const EmRoomForm* page, int entries) {
        return page->locationField()->isEnabled() && page->locationField()->count() == entries;
    }
    // Picks the drop-down's entry as a person does: opens the menu and chooses the row.
    static void choose(EmRoomForm* page, int index) {
        // Goes without the popup itself: focus, index and signal are set by hand. The signal is
        // needed because Qt does not send activated when code changes the index.
        QComboBox* box = page->locationField();
        box->setFocus();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Lies at location 6, the second of the two entries named "Annex", so the edit page has to
    // find its entry by id.
    static EmRoomModel stored() {
        EmRoomModel room;
        room.id = 11;
        room.locationId = 6;
        room.locationName = "Annex";
        room.name = "Boiler Room";
        room.description = "Hot";
        room.imageThumbURL = "https://pictures.test/room-11.jpg";
        return room;
    }
};

TEST_F(EmRoomPagesTest, TheBackArrowShowsOnlyWithAPageToReturnTo) {
    EmRoomAddnew* page = open<EmRoomAddnew>(emRoomAddnewPage(PageDescriptor(PageKinds::EmRoomManage), 0));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->backButton(), nullptr);
    EXPECT_EQ(page->saveButton()->text(), "Add Room");
    click(page->backButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmRoomManage; }));

    // With an empty page to return to, the arrow is not created at all, so there is nothing to
    // hide or disable.
    page = open<EmRoomAddnew>(emRoomAddnewPage({}, 0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->backButton(), nullptr);
}

// The location is chosen with the maintenance forms' drop-down: it says what to do while nothing is
// chosen, and at 420×720 its open list of many locations stays inside the window.
TEST_F(EmRoomPagesTest, TheLocationDropDownPromptsAndOpensInsideTheWindow) {
    // The theme affects the size of the list's rows and so the popup's height. It applies to the
    // whole application, which is why it is taken off again at the end.
    applyTheme(*qApp, ThemeState{});
    QStringList rows;
    for (int id = 1; id <= 20; ++id) {
        // arg() replaces every %1, so text, value and id of a row all carry the same number.
        rows << QStringLiteral(
                    R"({"Text":"North Dock Cold Storage Hall %1","Value":"%1","ID":"%1","isSelected":false})")
                    .arg(id);
    }
    backend->setReplyForProcedure(kLocationDropdown, StandinReply::success("[" + rows.join(',') + "]"));
    root->resize(420, 720);
    // The window's size is settled before the page opens, so the popup is measured against the
    // final size.
    ASSERT_TRUE(waitUntil([&] { return root->size() == QSize(420, 720); }));
    EmRoomAddnew* page = open<EmRoomAddnew>(emRoomAddnewPage({}, 0));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return listed(page, 20); }));
    QComboBox* box = page->locationField();
    EXPECT_NE(qobject_cast<EmComboBox*>(box), nullptr);
    // An index of -1 means nothing is chosen, and only then does a combo show its placeholder.
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->placeholderText(), "Select a Location");
    box->showPopup();
    // The view sits in a window of its own, and that window's geometry is what must fit.
    QWidget* popup = box->view()->window();
    ASSERT_TRUE(waitUntil([&] { return popup->isVisible(); }));
    // A popup's geometry is in screen coordinates, so the window's corner is mapped to them first.
    // contains() then asks for the whole popup to lie inside.
    const QRect window(root->mapToGlobal(QPoint(0, 0)), root->size());
    EXPECT_TRUE(window.contains(popup->geometry()))
        << popup->geometry().y() << "+" << popup->geometry().height();
    box->hidePopup();
    // Takes the style and palette off the shared application object, so that later tests start
    // without them.
    qApp->setStyleSheet(QString());
    qApp->setPalette(QPalette());
}

TEST_F(EmRoomPagesTest, WithoutAChosenLocationNothingIsSent) {
    // Held, so the first pass of the loop below finds the list still loading.
    backend->setReplyForProcedure(kLocationDropdown, StandinReply::success(kTwoAnnexes).held());
    EmRoomAddnew* page = open<EmRoomAddnew>(emRoomAddnewPage({}, 0));
    ASSERT_NE(page, nullptr);
    // Three characters counting the trailing space, which is enough for the name. The location is
    // then the only thing wrong with the form.
    type(page->nameField(), "Ab ");
    // While the list loads, and once it is there with nothing chosen.
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded" : "loading");
        if (loaded) {
            // The ordinary reply is set before the held one is released, so a repeated request
            // would not be held again.
            backend->setReplyForProcedure(kLocationDropdown, StandinReply::success(kTwoAnnexes));
            backend->releaseHeld();
            ASSERT_TRUE(waitUntil([&] { return listed(page, 3); }));
            EXPECT_FALSE(page->locationSpinner()->isVisible());
        } else {
            EXPECT_TRUE(page->locationSpinner()->isVisible());
        }
        // Counted before the presses, so the notice of the first pass cannot be taken for that of
        // the second.
        const qsizetype toasts = snacks().size();
        click(page->saveButton());
        click(page->saveButton());
        EXPECT_EQ(errorOf(page->locationField()), "Please select a location");
        EXPECT_TRUE(page->locationField()->property("qvError").toBool());
        EXPECT_EQ(errorOf(page->nameField()), "");
        ASSERT_TRUE(waitUntil([&] { return snacks().size() > toasts; }));
        EXPECT_EQ(snacks().last(), "Validation error: Please check your inputs and try again.");
    }
    // Covers all four presses, two while the list loaded and two after it.
    EXPECT_TRUE(sent(kRoomInsert).isEmpty());
}

TEST_F(EmRoomPagesTest, TheChosenEntrysIdIsSentOnceAndTheRoomListShows) {
    backend->setReplyForProcedure(kLocationDropdown, StandinReply::success(kTwoAnnexes));
    EmRoomAddnew* page = open<EmRoomAddnew>(emRoomAddnewPage({}, 0));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return listed(page, 3); }));
    EXPECT_EQ(page->locationField()->currentIndex(), -1);
    // Index 1 is the second "Annex", whose id is 6.
    choose(page, 1);
    EXPECT_EQ(errorOf(page->locationField()), "");
    // Two characters are too few. Adding a space makes three and clears the error, so the space
    // counts towards the length.
    type(page->nameField(), "Ab");
    EXPECT_EQ(errorOf(page->nameField()), "Room name must be at least 3 characters long");
    type(page->nameField(), "Ab ");
    page->descriptionField()->setText("Spare");

    // Queued for a single request: the next save is not refused.
    backend->queueReplyForProcedure(kRoomInsert,
                                    StandinReply::failure("SP-409", "Room Name already Exists: Ab "));
    click(page->saveButton());
    // Waits for both conditions, because the page is also not saving before the request has gone
    // out.
    ASSERT_TRUE(waitUntil([&] { return !sent(kRoomInsert).isEmpty() && !page->isSaving(); }));
    // The field shows the refusal without the name, while the notice below carries the back end's
    // full text.
    EXPECT_EQ(errorOf(page->nameField()), "Room Name already Exists");
    ASSERT_TRUE(waitUntil([&] { return snacks().contains("Room Name already Exists: Ab "); }));
    type(page->nameField(), "Ab 2");
    EXPECT_EQ(errorOf(page->nameField()), "");
    // The form remembers the refused name: another name clears the error, and typing the refused
    // one again brings it back without a request.
    type(page->nameField(), "Ab ");
    EXPECT_EQ(errorOf(page->nameField()), "Room Name already Exists");
    type(page->nameField(), "Annex store");

    // A double press sends one insert.
    click(page->saveButton());
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmRoomManage; }));
    ASSERT_TRUE(waitUntil([&] { return snacks().contains("Room created successfully."); }));
    // One refused insert and one from the double press; a third would mean that the second click
    // got through.
    ASSERT_EQ(sent(kRoomInsert).size(), 2);
    const ordered_json body = parsed(sent(kRoomInsert).last());
    EXPECT_EQ(body["ID"], 0);
    // The id of the entry chosen by its index. The location's name goes out empty even though an
    // entry with a text was chosen.
    EXPECT_EQ(body["LocationID"], 6);
    EXPECT_EQ(body["LocationName"], "");
    EXPECT_EQ(body["Name"], "Annex store");
    EXPECT_EQ(body["Description"], "Spare");
    EXPECT_EQ(body["ImageList"], ordered_json::array());
}

TEST_F(EmRoomPagesTest, AnEditedRoomKeepsItsLocationAndSavesToANewRoomList) {
    backend->setReplyForProcedure(kLocationDropdown, StandinReply::success(kTwoAnnexes));
    const EmRoomModel room = stored();
    EmRoomEdit* page = open<EmRoomEdit>(emRoomEditPage(PageDescriptor(PageKinds::EmRoomManage), room));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->saveButton()->text(), "Save Changes");
    ASSERT_TRUE(waitUntil([&] { return listed(page, 3); }));
    // Found by the room's location id 6. A search for the text "Annex" would have stopped at index
    // 0.
    EXPECT_EQ(page->locationField()->currentIndex(), 1);
    EXPECT_EQ(page->nameField()->text(), "Boiler Room");
    type(page->nameField(), "Boiler Room 2");
    // Queued before the press, because the save sends its request at once.
    backend->queueReplyForProcedure(kRoomUpdate, StandinReply::success("[]"));
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmRoomManage; }));
    ASSERT_TRUE(waitUntil([&] { return snacks().contains("Room updated successfully."); }));
    ASSERT_EQ(sent(kRoomUpdate).size(), 1);
    const ordered_json body = parsed(sent(kRoomUpdate).first());
    EXPECT_EQ(body["ID"], 11);
    // The location was not touched on the page, so the stored id must come back unchanged.
    EXPECT_EQ(body["LocationID"], 6);
    EXPECT_EQ(body["Name"], "Boiler Room 2");
}

// A location list that fails without a text of its own.
class SilentlyFailingLocations : public EquipmentLocationDrpDwnList {
public:
    // The base class wants a function to wait for before it reads. This one finishes at once, and
    // build() below does not use it.
    SilentlyFailingLocations()
        : EquipmentLocationDrpDwnList([]() -> QCoro::Task<> { co_return; }) {}
    QCoro::Task<QList<DropdownItemModel>> build() override {
        throw std::runtime_error("");
        // Never reached, but it makes build() a coroutine. The exception is then kept in the task
        // and reaches whoever awaits it, instead of being thrown at the call itself.
        co_return {};
    }
};

TEST_F(EmRoomPagesTest, AFailingLocationListShowsItsTextOrTheFallback) {
    // The reply arrives but cannot be read, so the failure has a text of its own, which must be
    // shown in place of the fallback.
    backend->setReplyForProcedure(kLocationDropdown, StandinReply::success("not json"));
    EmRoomEdit* page = open<EmRoomEdit>(emRoomEditPage(PageDescriptor(), stored()));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->locationProblem()->isVisible(); }));
    EXPECT_FALSE(page->locationProblem()->text().isEmpty());
    EXPECT_NE(page->locationProblem()->text(), EmRoomForm::kListFailed);
    EXPECT_FALSE(page->locationField()->isEnabled());

    // Puts the normal provider back in its destructor, so this happens even when an assertion
    // leaves the test early. The container is shared, and the failing list would otherwise stay
    // for later tests.
    struct Restore {
        ~Restore() {
            ProviderContainer::instance().overrideWith(
                equipmentLocationDrpDwnListProvider, [](ProviderContainer& c) {
                    return std::make_shared<EquipmentLocationDrpDwnList>(settingsServiceReady(c));
                });
        }
    } restore;
    ProviderContainer::instance().overrideWith(equipmentLocationDrpDwnListProvider, [](ProviderContainer&) {
        return std::make_shared<SilentlyFailingLocations>();
    });
    // Leaves the first edit page, so the next one is opened anew with the replaced list.
    open<HomePage>(HomePage::descriptor());
    page = open<EmRoomEdit>(emRoomEditPage(PageDescriptor(), stored()));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(waitUntil([&] { return page->locationProblem()->isVisible(); }));
    // The wording is written out instead of taken from kListFailed, so a change to that constant
    // shows up here.
    EXPECT_EQ(page->locationProblem()->text(),
              "An error has occured while processing the request. Please try again later.");
}

} // namespace
} // namespace qv::test
