#include "../em_shell_fixture.h"
#include "core/async/spawn.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_equipment_add.h"
#include "features/equipment_maintenance/presentation/em_equipment_edit.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"
#include "features/equipment_maintenance/widgets/em_dropdown.h"
#include "features/equipment_maintenance/widgets/em_image_rows.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/home_routes.h"
#include "support/shown_page.h"
#include "support/snack_texts.h"
#include "widgets/images/picture_cache.h"
#include "widgets/lists/reorderable_column.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/loading_overlay.h"
#include "widgets/window/window_close_guard.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// Encodes a real PNG in memory, so its thumbnail can be decoded and told apart from the one drawn
// for broken data. The buffer writes into bytes without owning it, so bytes has to outlive the
// buffer.
QString pngBase64(QColor color) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The name runs through every identifier: picture("A") has uuid "uuid-A", file name "A" and a
// thumbnail address ending in "A.png", so a test can recognise it by any of them. Sequence
// defaults to 3 for all, so the add form's order cannot come from that number.
EMImageModel picture(const QString& name, qint64 sequence = 3, const QString& data = pngBase64(Qt::red)) {
    EMImageModel image = EMImageModel::empty();
    image.uuid = QStringLiteral("uuid-") + name;
    image.fileName = name;
    image.fileType = QStringLiteral("png");
    image.fileData = data;
    image.sequence = sequence;
    image.imageThumbURL = QStringLiteral("https://h/Images/%1.png").arg(name);
    return image;
}

// The home shell over the stand-in, locations 3 and 5 and rooms 12 and 14 in the drop-downs.
class EquipmentFormTest : public EquipmentShellTest {
protected:
    void SetUp() override {
        EquipmentShellTest::SetUp();
        // Depot (2) and Dock (9) are here for storedRecord, whose edit form opens with both
        // already chosen.
        backend->setReplyForProcedure(
            EmLocationService::kDropdownProcedure,
            StandinReply::success(R"([{"Text":"North Plant","Value":"3","ID":"3"},{"Text":"South Plant","Value":"5","ID":"5"},)"
                                  R"({"Text":"Depot","Value":"2","ID":"2"}])"));
        // The same rooms come back for every location, so a reload is visible only in the number
        // and body of the requests, not in the list itself.
        backend->setReplyForProcedure(
            EmRoomService::kDropdownProcedure,
            StandinReply::success(R"([{"Text":"Boning Room","Value":"12","ID":"12"},{"Text":"Cooler 1","Value":"14","ID":"14"},)"
                                  R"({"Text":"Dock","Value":"9","ID":"9"}])"));
        // Opened last, so that both drop-down replies are waiting before a form can ask for them.
        openShell({HomePage::descriptor()}, {1280, 900});
    }

    // Returns null when the page shown is not a T, so callers assert on the result first. The
    // drop-downs are awaited because choose finds its item by text and would miss it in a list
    // still loading. A timeout is not reported here; it surfaces in the checks that follow.
    template <typename T> T* open(const PageDescriptor& descriptor) {
        spawn(selectedAppDrawerMenu().moveToWidget(descriptor));
        T* page = this->template shown<T>();
        if (page) {
            waitUntil([&] { return dropdownsLoaded(page); }, std::chrono::seconds(30));
        }
        return page;
    }
    static bool dropdownsLoaded(QWidget* page) {
        for (const char* name : {"locationDropdownCombo", "roomDropdownCombo"}) {
            // A combo with one item holds no more than a prompt such as "Select a Room", so fewer
            // than 2 counts as still loading, just like a hidden or absent combo.
            const auto* combo = page->findChild<QComboBox*>(name);
            if (!combo || combo->isHidden() || combo->count() < 2) {
                return false;
            }
        }
        return true;
    }
    static void choose(QWidget* page, const char* combo, const QString& text) {
        auto* box = page->findChild<QComboBox*>(combo);
        const int at = box->findText(text);
        // An unknown text ends this helper only; the calling test goes on with the failure
        // recorded.
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
        // QComboBox emits activated only when a user picks an item, not on setCurrentIndex, so the
        // signal is sent by hand to reach code that listens for a user's choice.
        emit box->activated(at);
    }
    static QString chosen(QWidget* page, const char* combo) {
        return page->findChild<QComboBox*>(combo)->currentText();
    }
    // The label's name is the editor's plus "Error", as in "equipmentNameFieldError". A missing or
    // hidden label gives an empty string, so comparing with "" means that no message is showing.
    // isHidden looks at the label's own state and not at whether its ancestors are on screen.
    static QString error(QWidget* page, const char* editor) {
        const auto* label = page->findChild<QLabel*>(QString::fromLatin1(editor) + "Error");
        return label && !label->isHidden() ? label->text() : QString();
    }
    // Selecting all first makes the keys replace the old text. Real key events are used because
    // QLineEdit emits textEdited for a user's typing but not for setText.
    static void type(QWidget* page, const char* name, const QString& text) {
        auto* edit = page->findChild<QLineEdit*>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void save(EmEquipmentForm* page) { QTest::mouseClick(page->saveButton(), Qt::LeftButton); }
    static QString label(QWidget* page, const char* name) { return page->findChild<QLabel*>(name)->text(); }
    // Lists the file names from top to bottom and adds "*" to a row that carries the caption
    // label, so {"A*", "B"} means that A is first and marked as the default.
    static QStringList captions(EmEquipmentForm* page) {
        QStringList out;
        ReorderableColumn* column = page->imageRows()->column();
        for (int i = 0; i < column->count(); ++i) {
            const auto* caption = column->tile(i)->findChild<QLabel*>("imageRowCaption");
            out << column->tile(i)->findChild<QLabel*>("imageRowFileName")->text() + (caption ? "*" : "");
        }
        return out;
    }
    bool overlayHidden() const { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }
    // Gives a null value when the procedure has had no request.
    ordered_json lastBody(const QString& procedure) const {
        const auto sent = requestsFor(procedure);
        return sent.isEmpty() ? ordered_json() : json::parse(sent.last().jsonString);
    }
    // The draft of the add screen, as the screen sees it.
    EquipmentAdd* draft(EmEquipmentAdd* page) const {
        Q_UNUSED(page);
        return &ProviderContainer::instance().read(equipmentAddProvider);
    }
};

TEST_F(EquipmentFormTest, TheAddScreenRefusesBadInputWithItsMessagesAndSendsNothing) {
    auto* page = open<EmEquipmentAdd>(EmEquipmentAdd::descriptor());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(label(page, "detailsSectionTitle"), "Equipment Details");
    EXPECT_EQ(chosen(page, "locationDropdownCombo"), "Select a Location");
    EXPECT_EQ(chosen(page, "roomDropdownCombo"), "Select a Room");
    EXPECT_EQ(page->saveButton()->text(), "Save Equipment");

    // Saving the untouched form brings up all three messages at once instead of stopping at the
    // first.
    save(page);
    EXPECT_EQ(error(page, "locationDropdown"), "Please choose a location");
    EXPECT_EQ(error(page, "roomDropdown"), "Please choose a room");
    EXPECT_EQ(error(page, "equipmentNameField"), "Please enter a name");

    // Three characters are refused and four accepted, and spaces around a name do no harm. The
    // message is read right after typing, so the check runs on each edit and does not wait for
    // another save.
    const std::pair<const char*, const char*> names[] = {
        {"Mix", "name must be at least 4 characters long"}, {"Pump", ""}, {"  Mixer  ", ""}};
    for (const auto& [text, message] : names) {
        SCOPED_TRACE(text);
        type(page, "equipmentNameField", text);
        EXPECT_EQ(error(page, "equipmentNameField"), message);
    }
    choose(page, "locationDropdownCombo", "North Plant");
    // Name and location are good now, so the missing room alone has to hold the save back.
    save(page);
    EXPECT_EQ(error(page, "locationDropdown"), "");
    EXPECT_EQ(error(page, "roomDropdown"), "Please choose a room");
    // Lets work posted by the save run first; otherwise the empty request list might only mean
    // that nothing had been sent yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(requestsFor(kInsert).isEmpty());
}

TEST_F(EquipmentFormTest, AnotherLocationReloadsItsRoomsAndTheRoomMustBeChosenAgain) {
    auto* page = open<EmEquipmentAdd>(EmEquipmentAdd::descriptor());
    ASSERT_NE(page, nullptr);
    type(page, "equipmentNameField", "Mixer");
    choose(page, "locationDropdownCombo", "North Plant");
    // Picking a location loads the rooms again. A room chosen before that ends could be lost when
    // the new list arrives.
    ASSERT_TRUE(waitUntil([&] { return dropdownsLoaded(page); }));
    choose(page, "roomDropdownCombo", "Boning Room");
    // Counted after the first location's load, so the next choice must add exactly one request.
    const auto roomLoads = requestsFor(EmRoomService::kDropdownProcedure).size();
    choose(page, "locationDropdownCombo", "South Plant");
    ASSERT_TRUE(waitUntil([&] { return requestsFor(EmRoomService::kDropdownProcedure).size() == roomLoads + 1; }));
    EXPECT_EQ(requestsFor(EmRoomService::kDropdownProcedure).last().jsonString, R"({"ID":"5"})");
    ASSERT_TRUE(waitUntil([&] { return dropdownsLoaded(page); }));
    // Boning Room is in the reloaded list as well, so the prompt proves that the choice was
    // cleared on purpose and not lost for want of a matching item.
    EXPECT_EQ(chosen(page, "roomDropdownCombo"), "Select a Room");
    save(page);
    EXPECT_EQ(error(page, "roomDropdown"), "Please choose a room");
    EXPECT_TRUE(requestsFor(kInsert).isEmpty());
}

TEST_F(EquipmentFormTest, SectionsMoveBetweenOneAndTwoColumnsKeepingWhatWasTyped) {
    auto* page = open<EmEquipmentAdd>(EmEquipmentAdd::descriptor());
    ASSERT_NE(page, nullptr);
    type(page, "equipmentNameField", "Grinder");
    // Kept to compare addresses at each width: the sections have to be moved, not built anew, or
    // the typed text and the focus would be at risk.
    auto* name = page->findChild<QLineEdit*>("equipmentNameField");
    auto* electrical = page->findChild<QWidget*>("electricalSection");
    auto* details = page->findChild<QWidget*>("detailsSection");
    // 900 is the narrowest width with two columns and 899 the widest with one. The order crosses
    // the limit several times, so both directions of the move are tried.
    const struct {
        int width;
        bool two;
    } widths[] = {{900, true}, {899, false}, {420, false}, {1600, true}, {600, false}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.width);
        // The page's own width: the shell around it takes its part of the window.
        ASSERT_TRUE(waitUntil([&] {
            if (page->width() != w.width) {
                // Widens or narrows the window by what the page lacks: a page of 1000 in a window
                // of 1280 that should be 900 gives 1280 + 900 - 1000 = 1180. It is repeated until
                // the width fits, as the shell's own share may change with the window.
                root->resize(root->width() + w.width - page->width(), 800);
            }
            return page->width() == w.width;
        })) << page->width();
        EXPECT_EQ(page->twoColumns(), w.two);
        // Positions settle only when the layout has run, hence the wait. Two columns put the
        // electrical section to the right at its fixed width; one column puts it below the details
        // at the same left edge.
        ASSERT_TRUE(waitUntil([&] {
            return w.two ? electrical->x() > details->x() && electrical->width() == EmEquipmentForm::kRightColumnWidth
                         : electrical->y() > details->y() && electrical->x() == details->x();
        }));
        EXPECT_EQ(page->findChild<QLineEdit*>("equipmentNameField"), name);
        EXPECT_EQ(name->text(), "Grinder");
    }
}

TEST_F(EquipmentFormTest, PicturesAreCountedReorderedAndRemovedWithTheFirstAsDefault) {
    auto* page = open<EmEquipmentAdd>(EmEquipmentAdd::descriptor());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(label(page, "imagesSectionTitle"), "Images (0/3)");
    EXPECT_EQ(label(page, "imageCountLabel"), "0 images");
    EXPECT_TRUE(page->imageRows()->addButton()->isVisible());

    EquipmentAdd* images = draft(page);
    images->addImage(picture("A"));
    EXPECT_EQ(label(page, "imageCountLabel"), "1 image");
    images->addImage(picture("B"));
    EXPECT_EQ(label(page, "imagesSectionTitle"), "Images (2/3)");
    EXPECT_TRUE(page->imageRows()->addButton()->isVisible());
    // The third picture reaches the limit of 3, so the add button must go. Its data is broken on
    // purpose for the thumbnail checks, and it still counts as a picture.
    images->addImage(picture("C", 3, QStringLiteral("###")));
    EXPECT_EQ(label(page, "imagesSectionTitle"), "Images (3/3)");
    EXPECT_EQ(label(page, "imageCountLabel"), "3 images");
    EXPECT_FALSE(page->imageRows()->addButton()->isVisible());
    EXPECT_EQ(captions(page), (QStringList{"A*", "B", "C"}));

    // "###" is no Base64: the broken-picture asset stands in, at the thumbnail's size.
    const QImage broken = EmImageRows::thumbnail(QStringLiteral("###"), 50, page->devicePixelRatioF());
    const QImage cThumb = page->imageRows()->column()->tile(2)->findChild<QLabel*>("imageRowThumbnail")->pixmap().toImage();
    EXPECT_EQ(cThumb, broken);
    // Guards the check above, which would also pass if every thumbnail came out the same.
    EXPECT_NE(cThumb, EmImageRows::thumbnail(pngBase64(Qt::red), 50, page->devicePixelRatioF()));
    EXPECT_EQ(page->imageRows()->column()->tile(0)->findChild<QLabel*>("imageRowThumbnail")->size(), QSize(50, 50));

    // B dropped in the gap before A.
    page->imageRows()->column()->move(1, 0);
    // The default mark belongs to the first place and not to a picture, so it passes from A to B.
    // The draft must hold the new order too, because that is what gets saved.
    EXPECT_EQ(captions(page), (QStringList{"B*", "A", "C"}));
    EXPECT_EQ(images->state().imageList.at(0).uuid, "uuid-B");

    QTest::mouseClick(page->imageRows()->column()->tile(0)->findChild<QWidget*>("imageRowDelete"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() != nullptr; }));
    DialogPopup* ask = root->dialogHost().topDialog();
    EXPECT_EQ(ask->title(), "Remove Image");
    EXPECT_EQ(ask->message(), "Are you sure you want to remove this image?");
    ask->press("Confirm");
    // The picture leaves the draft some time after Confirm. With B gone, A is first again and
    // takes the mark, and being below the limit brings the add button back.
    ASSERT_TRUE(waitUntil([&] { return images->state().imageList.size() == 2; }));
    EXPECT_EQ(captions(page), (QStringList{"A*", "C"}));
    EXPECT_EQ(label(page, "imagesSectionTitle"), "Images (2/3)");
    EXPECT_TRUE(page->imageRows()->addButton()->isVisible());
}

TEST_F(EquipmentFormTest, AReplacedPictureKeepsItsPlaceAndUuid) {
    auto* page = open<EmEquipmentAdd>(EmEquipmentAdd::descriptor());
    ASSERT_NE(page, nullptr);
    EquipmentAdd* images = draft(page);
    EMImageModel a = picture("A");
    // Serves as a marker: the upload page is saved as it opened, and the note turning empty is the
    // sign that the replacement has reached the draft.
    a.description = QStringLiteral("old note");
    images->addImage(a);
    images->addImage(picture("B"));
    QWidget* thumb = page->imageRows()->column()->tile(0)->findChild<QWidget*>("imageRowThumbnail");
    QTest::mouseDClick(thumb, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentPage() != nullptr &&
                                       root->navigator().currentPage()->objectName() == "rukImageUpload"; }));
    QWidget* upload = root->navigator().currentPage();
    QTest::mouseClick(upload->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return images->state().imageList.at(0).description.isEmpty(); }));
    const auto& list = images->state().imageList;
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].uuid, "uuid-A");
    EXPECT_EQ(list[0].fileName, "A");
    EXPECT_EQ(list[1].uuid, "uuid-B");

    // A new picture gets a random (version 4) uuid and id 0. Its file type stays empty, so it is
    // not worked out from the ".jpg" ending.
    const EMImageModel fresh = EmImageRows::newImage(ImageUploadModel{.base64String = QStringLiteral("QUJD"),
                                                                      .fileName = QStringLiteral("new.jpg")});
    EXPECT_EQ(QUuid(fresh.uuid).version(), QUuid::Random);
    EXPECT_EQ(fresh.fileData, "QUJD");
    EXPECT_EQ(fresh.fileType, "");
    EXPECT_EQ(fresh.id, 0);
}

TEST_F(EquipmentFormTest, SaveSendsTheRecordAndFollowsTheReply) {
    auto* page = open<EmEquipmentAdd>(EmEquipmentAdd::descriptor());
    ASSERT_NE(page, nullptr);
    type(page, "equipmentNameField", "  Mixer  ");
    choose(page, "locationDropdownCombo", "North Plant");
    ASSERT_TRUE(waitUntil([&] { return dropdownsLoaded(page); }));
    choose(page, "roomDropdownCombo", "Boning Room");
    draft(page)->addImage(picture("A"));
    draft(page)->addImage(picture("B"));
    // Puts B before A, so the order in the request can be seen to follow the screen and not the
    // order of adding.
    page->imageRows()->column()->move(1, 0);

    backend->queueReplyForProcedure(kInsert, StandinReply::failure("NET-999", "Gateway down"));
    save(page);
    // The overlay is hidden before the save as well, so its state proves nothing without the
    // request count beside it.
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kInsert).size() == 1 && overlayHidden(); }));
    // The user sees a general message here, not the "Gateway down" of the reply.
    ASSERT_TRUE(waitUntil([&] { return shownSnackTexts(*root).contains(
                                    "An error has occured while processing the request. Please try again later."); }));
    // A failed save must leave the form filled in, since the second save below sends it again
    // without retyping.
    EXPECT_EQ(page->findChild<QLineEdit*>("equipmentNameField")->text(), "  Mixer  ");
    EXPECT_EQ(chosen(page, "roomDropdownCombo"), "Boning Room");

    const ordered_json sent = lastBody(kInsert);
    QStringList keys;
    for (const auto& [key, value] : sent.items()) {
        keys << QString::fromStdString(key);
    }
    QStringList documented;
    // The keys of a blank record serve as the expected list, compared in order. The fixed count of
    // 18 catches a field added to or dropped from the model, which would change both lists alike.
    const ordered_json blank = EmEquipmentModel::empty().toJson();
    for (const auto& [key, value] : blank.items()) {
        documented << QString::fromStdString(key);
    }
    EXPECT_EQ(keys.size(), 18);
    EXPECT_EQ(keys, documented);
    EXPECT_EQ(sent["ID"], 0);
    EXPECT_EQ(sent["LocationID"], 3);
    EXPECT_EQ(sent["RoomID"], 12);
    // The spaces go out as typed: they are accepted by the name check but not trimmed. A field
    // left blank, like Manufacturer, is sent as an empty string and not left out.
    EXPECT_EQ(sent["Name"], "  Mixer  ");
    EXPECT_EQ(sent["Manufacturer"], "");
    ASSERT_EQ(sent["ImageList"].size(), 2u);
    EXPECT_EQ(sent["ImageList"][0]["UUID"], "uuid-B");
    EXPECT_EQ(sent["ImageList"][1]["UUID"], "uuid-A");

    // The earlier failure may still be in the list, so a silent success is shown by an unchanged
    // count, not by an empty list.
    const int snacksBefore = int(shownSnackTexts(*root).size());
    backend->queueReplyForProcedure(kInsert, StandinReply::success("[]"));
    save(page);
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EMEquipments && overlayHidden(); }));
    EXPECT_EQ(requestsFor(kInsert).size(), 2);
    EXPECT_EQ(int(shownSnackTexts(*root).size()), snacksBefore);
}

EmEquipmentModel storedRecord() {
    EmEquipmentModel record = EmEquipmentModel::empty();
    record.id = 42;
    record.locationId = 2;
    record.roomId = 9;
    record.name = QStringLiteral("Bandsaw");
    record.brand = QStringLiteral("Acme");
    record.imageThumbURL = QStringLiteral("https://h/Images/thumb42.png");
    // Stored out of order as 2, 3, 1, so the edit form has to sort by sequence to show S1 first.
    record.imageList = {picture("S2", 2), picture("S3", 3), picture("S1", 1)};
    return record;
}

TEST_F(EquipmentFormTest, TheEditScreenOpensFromTheRecordAndSavesItInThePicturesOrder) {
    auto* page = open<EmEquipmentEdit>(emEquipmentEditPage({}, storedRecord()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->saveButton()->text(), "Save Changes");
    EXPECT_EQ(chosen(page, "locationDropdownCombo"), "Depot");
    EXPECT_EQ(chosen(page, "roomDropdownCombo"), "Dock");
    EXPECT_EQ(page->findChild<QLineEdit*>("equipmentNameField")->text(), "Bandsaw");
    EXPECT_EQ(captions(page), (QStringList{"S1*", "S2", "S3"}));
    // Three stored pictures already fill the limit, so there is no adding from the start.
    EXPECT_FALSE(page->imageRows()->addButton()->isVisible());

    // A row added here belongs to equipment 42.
    QTest::mouseClick(page->mechanicalEdit()->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() != nullptr; }));
    // The dialog is saved just as it opened, which is enough to add one blank row.
    QTest::mouseClick(root->dialogHost().topDialog()->content()->findChild<QPushButton*>("specDialogSave"),
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() == nullptr; }));

    // Attached before the save so that no eviction is missed.
    QSignalSpy evicted(&PictureCache::instance(), &PictureCache::evicted);
    backend->queueReplyForProcedure(kUpdate, StandinReply::success("[]"));
    save(page);
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EMEquipments && overlayHidden(); }));
    const ordered_json sent = lastBody(kUpdate);
    EXPECT_EQ(sent["ID"], 42);
    EXPECT_EQ(sent["LocationID"], 2);
    EXPECT_EQ(sent["RoomID"], 9);
    EXPECT_EQ(sent["Brand"], "Acme");
    ASSERT_EQ(sent["ImageList"].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sent["ImageList"][i]["Sequence"], i + 1);
    }
    ASSERT_EQ(sent["MechanicalSpecification"].size(), 1u);
    // The new row has id 0 as it is not stored yet, but it already carries the id of the equipment
    // being edited.
    EXPECT_EQ(sent["MechanicalSpecification"][0]["id"], 0);
    EXPECT_EQ(sent["MechanicalSpecification"][0]["equipment_id"], 42);
    QStringList order;
    for (const auto& call : evicted) {
        // Keeps what follows the last slash of the address, so one ending in "Images/S1.png"
        // becomes "S1.png".
        order << call[0].toString().section('/', -1);
    }
    // The record's own thumbnail is evicted first and again at the end, with the pictures between
    // in screen order. The list compares order and repeats, so dropping either pass over the
    // thumbnail fails here.
    EXPECT_EQ(order, (QStringList{"thumb42.png", "S1.png", "S2.png", "S3.png", "thumb42.png"}));
}

TEST_F(EquipmentFormTest, AnUnassignedLocationIsRefusedOnTheEditScreen) {
    EmEquipmentModel record = storedRecord();
    // Zero ids show as "unassigned" in the edit form, not as a prompt, yet saving must refuse them
    // just like an empty choice.
    record.locationId = 0;
    record.roomId = 0;
    auto* page = open<EmEquipmentEdit>(emEquipmentEditPage({}, record));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(chosen(page, "locationDropdownCombo"), "unassigned");
    EXPECT_EQ(chosen(page, "roomDropdownCombo"), "unassigned");
    save(page);
    EXPECT_EQ(error(page, "locationDropdown"), "Please choose a location");
    QCoreApplication::processEvents();
    EXPECT_TRUE(requestsFor(kUpdate).isEmpty());

    // A failed room list still refuses a room of "0", its message under the error.
    backend->queueReplyForProcedure(EmRoomService::kDropdownProcedure,
                                    StandinReply::success(R"([{"Text":"Odd","ID":"1","isSelected":"yes"}])"));
    choose(page, "locationDropdownCombo", "North Plant");
    ASSERT_TRUE(waitUntil([&] {
        // Looked up anew on each pass, because the label may not exist until the load has failed.
        const auto* failed = page->findChild<QLabel*>("roomDropdownLoadError");
        return failed && failed->isVisible();
    }));
    // Only the prefix is checked, which leaves the wording of the failure free to change.
    EXPECT_TRUE(page->findChild<QLabel*>("roomDropdownLoadError")->text().startsWith("Error: "));
    save(page);
    EXPECT_EQ(error(page, "roomDropdown"), "Please choose a room");
    EXPECT_TRUE(requestsFor(kUpdate).isEmpty());
}

} // namespace
} // namespace qv::test
