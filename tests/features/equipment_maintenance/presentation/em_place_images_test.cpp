#include "../../../widgets/background/fake_image_file_picker.h"
#include "core/platform/camera_platform.h"
#include "em_place_pages_fixture.h"
#include "features/equipment_maintenance/widgets/em_image_rows.h"
#include "features/equipment_maintenance/widgets/em_titled_card.h"
#include "support/handle_drag.h"
#include "widgets/lists/reorderable_column.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/image_upload/ruk_image_upload.h"
#include "widgets/images/picture_cache.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// Encodes a one-colour picture in memory. The same colour gives the same bytes within a run, so a
// test can compare uploaded data with a second call instead of keeping the first result.
QByteArray png(const QColor& color) {
    QImage image(QSize(8, 6), QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An image as a saved record carries it, with a nonzero id, the description "old" and a fixed
// creation date. Those marks let a test tell which fields a replacement keeps and which it resets.
EMImageModel storedImage(const QString& uuid, qint64 id, qint64 sequence, const QString& name, const QString& data) {
    EMImageModel image = EMImageModel::empty().copyWith({.uuid = uuid,
                                                         .id = id,
                                                         .fileName = name,
                                                         .fileType = "png",
                                                         .fileData = data,
                                                         .description = "old",
                                                         .dateCreated = DateTime::fromParts(2024, 2, 3, 10),
                                                         .sequence = sequence});
    // The URL is built from the id, so id 11 gives thumb-11.jpg; the eviction checks below count
    // on that pattern.
    image.imageThumbURL = QStringLiteral("https://pictures.test/thumb-%1.jpg").arg(id);
    return image;
}

// The pages with no camera, so the image page opens the file dialog, which answers a picture file.
class EmPlaceImagesTest : public EmPlacePagesTest {
protected:
    // The fakes are shared by the whole process, so they are put in before a test opens its first
    // form.
    void SetUp() override {
        EmPlacePagesTest::SetUp();
        CameraPlatform::setInstanceForTesting(camera);
        ImageFilePicker::setInstanceForTesting(files);
    }
    // The base goes first because it destroys the window and its pages; the fakes are still in
    // place while that happens and are taken out only afterwards.
    void TearDown() override {
        EmPlacePagesTest::TearDown();
        ImageFilePicker::setInstanceForTesting(nullptr);
        CameraPlatform::setInstanceForTesting(nullptr);
    }

    // Null while a page of another type is on top, which is how pickOnImagePage sees that the
    // image page has opened and, later, that it has closed.
    RUKImageUpload* imagePage() const { return qobject_cast<RUKImageUpload*>(root->navigator().currentPage()); }
    // Saves a new picture on the image page the form opened; the image page then closes.
    void pickOnImagePage(const QString& name, const QColor& color) {
        // Being on top is not enough: the transition must have ended too, or the click could land
        // while the page is still moving.
        ASSERT_TRUE(waitUntil([&] { return imagePage() != nullptr && !root->navigator().isTransitioning(); }));
        const QString path = dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png(color));
        // Closing writes the buffered bytes to disk; the image page reads the file by its path
        // after this.
        file.close();
        // The answer has to be set before the click, since the click is what makes the page ask
        // the picker for a file.
        files->answer = path;
        RUKImageUpload* upload = imagePage();
        click(upload->findChild<QWidget*>("uploadBox"));
        // Saving is pressed only once the page holds the picture and has stopped loading; pressed
        // earlier, there would be no final image to hand back to the form.
        ASSERT_TRUE(waitUntil([&] { return upload->finalImage().has_value() && !upload->isLoading(); }));
        click(upload->findChild<QPushButton*>("saveButton"));
        ASSERT_TRUE(waitUntil([&] { return imagePage() == nullptr && !root->navigator().isTransitioning(); }));
    }
    static QString headingOf(const EmPlaceForm* page) {
        return page->findChild<EmTitledCard*>("emPlaceImagesCard")->title();
    }
    static QString chipOf(const EmPlaceForm* page) { return page->findChild<QLabel*>("emPlaceImageCount")->text(); }
    // The index is a position in the column, not an identity: after a drag or a delete the same
    // index can give another image's tile.
    static QWidget* tile(const EmPlaceForm* page, int i) { return page->imageRows()->column()->tile(i); }
    // Each tile's title, "*" after it when it has the caption "Default image".
    static QStringList titles(const EmPlaceForm* page) {
        QStringList out;
        for (int i = 0; i < page->imageRows()->column()->count(); ++i) {
            // The caption label may be absent, so it is tested for null before its text is read;
            // the file name label is expected on each tile.
            const auto* caption = tile(page, i)->findChild<QLabel*>("imageRowCaption");
            out << tile(page, i)->findChild<QLabel*>("imageRowFileName")->text()
                       + (caption && caption->text() == "Default image" ? "*" : "");
        }
        return out;
    }
    // Taken as a QImage because its comparison goes by pixels, which lets a test match a thumbnail
    // against a reference picture.
    static QImage thumbOf(const EmPlaceForm* page, int i) {
        return tile(page, i)->findChild<QLabel*>("imageRowThumbnail")->pixmap().toImage();
    }
    static void pressDelete(const EmPlaceForm* page, int i) { click(tile(page, i)->findChild<QWidget*>("imageRowDelete")); }

    std::shared_ptr<FakeCameraPlatform> camera = std::make_shared<FakeCameraPlatform>();
    std::shared_ptr<FakeImageFilePicker> files = std::make_shared<FakeImageFilePicker>();
    QTemporaryDir dir;
};

// Follows a new location through three uploads, a drag, a delete and the save, then checks that
// the request carries what the list showed.
TEST_F(EmPlaceImagesTest, TheAddPageTakesUpToThreeNewImagesAndSendsThemInOrder) {
    EmLocationAdd* page = open<EmLocationAdd>(emLocationAddPage({}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(headingOf(page), "Images (0/3)");
    EXPECT_EQ(chipOf(page), "0 images");
    const QStringList names{"a.png", "b.png", "c.png"};
    const QStringList chips{"1 image", "2 images", "3 images"};
    // On the first pass the heading goes from 0/3 to "Images (1/3)" and the chip to "1 image", in
    // the singular; later passes read "2 images" and "3 images".
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(page->addImageButton()->isVisible());
        click(page->addImageButton());
        // The hues are 0, 60 and 120, so the three files differ in content as well as in name.
        pickOnImagePage(names[i], QColor::fromHsv(60 * i, 200, 200));
        EXPECT_EQ(headingOf(page), QStringLiteral("Images (%1/3)").arg(i + 1));
        EXPECT_EQ(chipOf(page), chips[i]);
    }
    // With three of three taken, the add button is hidden; it comes back below once a delete has
    // made room.
    EXPECT_FALSE(page->addImageButton()->isVisible());
    const EMImageModel first = page->images().first();
    // The uuid must be a version 4 one in lower case without braces: the third group starts with
    // 4, the fourth with 8, 9, a or b.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                    .match(first.uuid)
                    .hasMatch())
        << first.uuid.toStdString();
    EXPECT_EQ(first.fileName, "a.png");
    // The form holds the file's own bytes as base64, not a re-encoded picture, so decoding gives
    // exactly what png() wrote for hue 0.
    EXPECT_EQ(QByteArray::fromBase64(first.fileData.toLatin1()), png(QColor::fromHsv(0, 200, 200)));

    EXPECT_EQ(titles(page), (QStringList{"a.png*", "b.png", "c.png"}));
    EXPECT_EQ(tile(page, 0)->findChild<QLabel*>("imageRowThumbnail")->size(), QSize(50, 50));

    // The third dragged to the top becomes the default image and is sent first; a delete here asks nothing.
    QWidget* top = tile(page, 0);
    // The drop point lies 2 pixels below the top edge of the first tile, so the dragged tile lands
    // above it rather than below.
    dragHandle(tile(page, 2)->findChild<QWidget*>("imageRowHandle"), top->mapToGlobal(QPoint(10, 2)));
    ASSERT_TRUE(waitUntil([&] { return page->images().first().fileName == "c.png"; }));
    EXPECT_EQ(titles(page), (QStringList{"c.png*", "a.png", "b.png"}));
    // The order is now c, a, b, so index 1 removes a.png and leaves c.png and b.png for the
    // request.
    pressDelete(page, 1);
    ASSERT_TRUE(waitUntil([&] { return page->images().size() == 2; }));
    EXPECT_EQ(root->dialogHost().topDialog(), nullptr);
    EXPECT_TRUE(page->addImageButton()->isVisible());
    type(page->nameField(), "East Dock");
    type(page->codeField(), "ED-01");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return sent(kLocationInsert).size() == 1; }));
    const ordered_json list = parsed(sent(kLocationInsert).first())["ImageList"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["FileName"], "c.png");
    EXPECT_EQ(list[1]["FileName"], "b.png");
    // A picture that has not been stored yet goes out with ID 0.
    EXPECT_EQ(list[0]["ID"], 0);
    // c.png was the third picture added and keeps Sequence 3 although it is sent first. Neither
    // the drag nor the delete renumbers, so the new order shows in the array positions and not in
    // this field.
    EXPECT_EQ(list[0]["Sequence"], 3);
    EXPECT_EQ(list[0]["Description"], "");
    // Only the calendar date is sent, with no time part.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$")
                    .match(QString::fromStdString(list[0]["DateCreated"].get<std::string>()))
                    .hasMatch());
}

// The first page is still alive (it goes with the event loop) when the second is made: the second
// starts with no images all the same, and neither takes a fourth.
TEST_F(EmPlaceImagesTest, AnAddPageMadeWhileTheLastOneLivesStartsEmptyAndTakesAtMostThree) {
    // The two add forms are built from their page descriptors, so the same checks run on both
    // without going through the shell.
    const struct {
        const char* kind;
        PageDescriptor page;
    } cases[] = {{"location", emLocationAddPage({})}, {"room", emRoomAddnewPage({}, 0)}};
    // Stands for what the image page hands back, so the limit can be tested without a pass through
    // the file picker for each picture.
    const ImageUploadModel picked{.base64String = QString::fromLatin1(png(Qt::green).toBase64()),
                                  .fileName = "p.png"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<QWidget> firstWidget = c.page.build();
        auto* first = qobject_cast<EmPlaceForm*>(firstWidget.get());
        ASSERT_NE(first, nullptr);
        for (int i = 0; i < 4; ++i) {
            // With no uuid given, the picture is added as a new one. Four calls leave three
            // images: the form itself turns the fourth away, not just the hidden button.
            first->takeImage(std::nullopt, picked);
        }
        EXPECT_EQ(first->images().size(), 3);
        EXPECT_EQ(headingOf(first), "Images (3/3)");

        std::unique_ptr<QWidget> secondWidget = c.page.build();
        auto* second = qobject_cast<EmPlaceForm*>(secondWidget.get());
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(headingOf(second), "Images (0/3)");
        EXPECT_EQ(second->findChild<QLabel*>("emPlaceImageCount")->text(), "0 images");
        EXPECT_TRUE(second->images().isEmpty());
        // The first form goes before the second takes its picture. The second must still count
        // from its own list, 0 to 1, whatever the first held.
        firstWidget.reset();
        second->takeImage(std::nullopt, picked);
        EXPECT_EQ(headingOf(second), "Images (1/3)");
    }

    // Through the shell: the second add page replaces the first with its images.
    QPointer<EmRoomAddnew> page = open<EmRoomAddnew>(emRoomAddnewPage(PageDescriptor(PageKinds::EmRoomManage), 0));
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 2; ++i) {
        page->takeImage(std::nullopt, picked);
    }
    // The page it replaces is hidden and left to the event loop to delete.
    spawn(selectedAppDrawerMenu().moveToWidget(emRoomAddnewPage(PageDescriptor(PageKinds::EmRoomManage), 0)));
    ASSERT_TRUE(waitUntil([&] { return page.isNull() || page->isHidden(); }));
    QPointer<EmRoomAddnew> again = shown<EmRoomAddnew>();
    ASSERT_NE(again, nullptr);
    // Makes sure a new page was built; finding the old one again would make the empty list below
    // mean nothing.
    ASSERT_NE(again.data(), page.data());
    EXPECT_EQ(headingOf(again), "Images (0/3)");
    for (int i = 0; i < 4; ++i) {
        again->takeImage(std::nullopt, picked);
    }
    EXPECT_EQ(headingOf(again), "Images (3/3)");
    EXPECT_FALSE(again->addImageButton()->isVisible());
}

// Each page at a phone, a tablet and a desktop width, with two images: the cards stay within the
// page and the body's width, the footer's chip and button show whole. With QV_SCREENSHOT_DIR set the
// window is saved at each step.
TEST_F(EmPlaceImagesTest, EveryPlacePageFitsAtEachWidth) {
    const QString blue = QString::fromLatin1(png(Qt::blue).toBase64());
    const QList<EMImageModel> two{storedImage("s-1", 1, 1, "dock-front.png", blue),
                                  storedImage("s-2", 2, 2, "", QString())};
    EmLocationModel location = EmLocationModel::empty();
    location.id = 2;
    location.name = "Cold Storage";
    location.code = "CS-1";
    location.imageList = two;
    const EmRoomModel room = EmRoomModel::empty().copyWith(
        {.id = 4, .locationId = 2, .locationName = "Cold Storage", .name = "Freezer 1", .imageList = two});
    const ImageUploadModel picked{.base64String = blue, .fileName = "a-long-file-name-for-the-first-image.png"};
    const struct {
        const char* name;
        PageDescriptor page;
    } pages[] = {{"location_add", emLocationAddPage(PageDescriptor(PageKinds::EmLocationManage))},
                 {"location_edit", emLocationEditPage(PageDescriptor(PageKinds::EmLocationManage), location)},
                 {"room_add", emRoomAddnewPage(PageDescriptor(PageKinds::EmRoomManage), 0)},
                 {"room_edit", emRoomEditPage(PageDescriptor(PageKinds::EmRoomManage), room)}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        QPointer<EmPlaceForm> page = open<EmPlaceForm>(p.page);
        ASSERT_NE(page, nullptr);
        // The edit pages already hold two images and skip this loop; the add pages start at none
        // and take the long-named picture twice.
        while (page->images().size() < 2) {
            page->takeImage(std::nullopt, picked);
        }
        for (const int width : {420, 900, 1280}) {
            SCOPED_TRACE(width);
            root->resize(width, 800);
            // The resize reaches the layouts through events; without this pass the measurements
            // could still be those of the former width.
            QCoreApplication::processEvents();
            ASSERT_TRUE(page);
            const QWidget* body = page->body()->widget();
            for (const char* cardName : {"emPlaceDetailsCard", "emPlaceImagesCard"}) {
                const auto* card = page->findChild<EmTitledCard*>(cardName);
                ASSERT_NE(card, nullptr);
                EXPECT_TRUE(card->hasContainerHeader());
                EXPECT_LE(card->width(), EmPlaceForm::kBodyWidth);
                // The card's right edge, in the body's coordinates, must not pass the viewport's
                // width, or part of the card would be out of sight until scrolled to.
                EXPECT_LE(card->mapTo(body, QPoint(card->width(), 0)).x(), page->body()->viewport()->width());
            }
            for (const QWidget* footerPart : std::initializer_list<const QWidget*>{
                     page->saveButton(), page->findChild<QLabel*>("emPlaceImageCount")}) {
                const QRect inPage(footerPart->mapTo(page, QPoint(0, 0)), footerPart->size());
                EXPECT_TRUE(page->rect().contains(inPage)) << inPage.x() << "," << inPage.width();
                // A chip or button narrower than its size hint would have its text cut even when
                // it lies inside the page.
                EXPECT_GE(footerPart->width(), footerPart->sizeHint().width());
            }
            // The image list is never squeezed under its own height (its hint line wraps).
            const QWidget* rows = page->imageRows();
            // A widget with wrapped text needs more height the narrower it is, so the wanted
            // height is asked for the present width; the size hint serves only where height does
            // not depend on width.
            const auto wanted = [rows] {
                return rows->hasHeightForWidth() ? rows->heightForWidth(rows->width()) : rows->sizeHint().height();
            };
            // Height can settle some event passes after the width does, so this waits, and the
            // wanted height is worked out again on each try.
            EXPECT_TRUE(waitUntil([&] { return rows->height() >= wanted(); })) << rows->height() << " < " << wanted();
            snapshot(QStringLiteral("%1_%2").arg(QString::fromLatin1(p.name)).arg(width));
        }
        // Back to the size the fixture gave the window, so that the next page opens at the same
        // width as the first.
        root->resize(1280, 800);
    }
}

TEST_F(EmPlaceImagesTest, TheEditPageSortsBySequenceReplacesInPlaceAndLeavesTheRecordHandedIn) {
    EmLocationModel location = EmLocationModel::empty();
    location.id = 2;
    location.name = "Cold Storage";
    location.code = "CS-1";
    location.imageThumbURL = "https://pictures.test/location-2.jpg";
    // Handed in as sequence 3, 1, 2 to show that the page sorts. The "@@" is not base64 and the
    // middle entry has no data, which gives two ways to a broken thumbnail.
    location.imageList = QList<EMImageModel>{storedImage("u-3", 33, 3, "third.png", "@@"),
                                             storedImage("u-1", 11, 1, "first.png", QString()),
                                             storedImage("u-2", 22, 2, "", QString::fromLatin1(png(Qt::blue).toBase64()))};
    const PageDescriptor view(PageKinds::EmLocationView);
    EmLocationEdit* page = open<EmLocationEdit>(emLocationEditPage(view, location));
    ASSERT_NE(page, nullptr);
    // The comparison is exact, and this page's heading has two spaces before the count.
    EXPECT_EQ(headingOf(page), "Images  (3/3)");
    EXPECT_FALSE(page->addImageButton()->isVisible());
    EXPECT_EQ(page->findChild<QLabel*>("imageRowsHint")->text(),
              "Drag to reorder · Double-tap an image to replace it");
    QStringList order;
    for (const EMImageModel& image : page->images()) {
        order << image.uuid;
    }
    EXPECT_EQ(order, (QStringList{"u-1", "u-2", "u-3"}));
    // An image without a file name is titled by its position: "Image 2" here, and "Image 1"
    // further down once the image before it is gone.
    EXPECT_EQ(titles(page), (QStringList{"first.png*", "Image 2", "third.png"}));
    EXPECT_EQ(tile(page, 0)->findChild<QLabel*>("imageRowThumbnail")->size(), QSize(56, 56));
    // Empty data and "@@" show the broken picture; the blue picture its own.
    const QImage broken = EmImageRows::thumbnail(QStringLiteral("@@"), 56, page->devicePixelRatioF());
    EXPECT_EQ(thumbOf(page, 0), broken);
    EXPECT_NE(thumbOf(page, 1), broken);
    EXPECT_EQ(thumbOf(page, 2), broken);

    // A delete asks first; "Cancel" keeps the image.
    pressDelete(page, 0);
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() != nullptr; }));
    DialogPopup* ask = root->dialogHost().topDialog();
    EXPECT_EQ(ask->title(), "Remove Image");
    EXPECT_EQ(ask->message(), "Remove this image from the list?");
    ask->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() == nullptr; }));
    // Gives a removal that was wrongly queued behind the dialog the chance to run before the
    // images are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->images().size(), 3);

    // Leaving by the back arrow after a confirmed delete: the record handed in is as it was.
    pressDelete(page, 0);
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() != nullptr; }));
    root->dialogHost().topDialog()->press("Confirm");
    ASSERT_TRUE(waitUntil([&] { return page->images().size() == 2; }));
    EXPECT_EQ(titles(page), (QStringList{"Image 1*", "third.png"}));
    click(page->backButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmLocationView; }));
    // The page works on its own list: the removal was confirmed there, yet the record still holds
    // three images and can open the page again below.
    EXPECT_EQ(location.imageList->size(), 3);

    page = open<EmLocationEdit>(emLocationEditPage(view, location));
    ASSERT_NE(page, nullptr);
    // Naming a uuid makes the picture that comes back replace that image instead of adding one,
    // which a full list of three would not allow.
    page->openImagePage(QStringLiteral("u-1"));
    pickOnImagePage("new.png", Qt::red);
    // A replacement keeps the image's identity (uuid, id, sequence, creation date) and takes the
    // new file's name; the description goes from "old" to empty.
    const EMImageModel replaced = page->images().first();
    EXPECT_EQ(replaced.uuid, "u-1");
    EXPECT_EQ(replaced.id, 11);
    EXPECT_EQ(replaced.sequence, 1);
    // Index 1 is where u-1 stands in the record's own list, which keeps the order 3, 1, 2 it was
    // handed in with.
    EXPECT_EQ(replaced.dateCreated, location.imageList->at(1).dateCreated);
    EXPECT_EQ(replaced.description, "");
    EXPECT_EQ(replaced.fileName, "new.png");

    // The spy must exist before the save, because it records only signals sent after it was
    // connected.
    QSignalSpy evicted(&PictureCache::instance(), &PictureCache::evicted);
    click(page->saveButton());
    // A save ends on the manage page, whereas the back arrow returned to the view page that was
    // handed in.
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmLocationManage; }));
    QStringList urls;
    for (const QList<QVariant>& call : evicted) {
        urls << call.first().toString();
    }
    // Sorted because this test checks only which URLs are evicted: the location's own and one for
    // each of its three images, replaced or not.
    urls.sort();
    EXPECT_EQ(urls, (QStringList{"https://pictures.test/location-2.jpg", "https://pictures.test/thumb-11.jpg",
                                 "https://pictures.test/thumb-22.jpg", "https://pictures.test/thumb-33.jpg"}));
    const ordered_json list = parsed(sent(kLocationUpdate).first())["ImageList"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["UUID"], "u-1");
    // Data that cannot be decoded is sent back as it came, so saving does not alter an image the
    // user left alone.
    EXPECT_EQ(list[2]["FileData"], "@@");
    EXPECT_EQ(list[2]["Sequence"], 3);
}

// The room counterpart of the save above; here the order of the evictions is checked as well.
TEST_F(EmPlaceImagesTest, ARoomEditSaveEvictsItsThumbnailsAndShowsANewRoomList) {
    backend->setReplyForProcedure(kRoomUpdate, StandinReply::success("[]"));
    const EmRoomModel room = EmRoomModel::empty().copyWith(
        {.id = 4,
         .locationId = 2,
         .locationName = "Cold Storage",
         .name = "Freezer 1",
         .imageList = QList<EMImageModel>{storedImage("r-1", 41, 1, "f.png", QString())},
         .imageThumbURL = "https://pictures.test/room-4.jpg"});
    EmRoomEdit* page = open<EmRoomEdit>(emRoomEditPage(PageDescriptor(PageKinds::EmRoomManage), room));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(headingOf(page), "Images (1/3)");
    EXPECT_EQ(page->findChild<QLabel*>("imageRowsHint"), nullptr);
    QSignalSpy evicted(&PictureCache::instance(), &PictureCache::evicted);
    click(page->saveButton());
    // Waits for the move and both evictions together, as either may come last; the at() calls
    // below need two recorded signals.
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmRoomManage && evicted.size() == 2; }));
    // The room's own thumbnail is evicted first, then that of its image.
    EXPECT_EQ(evicted.at(0).first().toString(), "https://pictures.test/room-4.jpg");
    EXPECT_EQ(evicted.at(1).first().toString(), "https://pictures.test/thumb-41.jpg");
}

} // namespace
} // namespace qv::test
