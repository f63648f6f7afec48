/*
 * Drives the image upload page through a real navigator, with a fake file picker and a fake camera
 * platform in place of the system's. A test opens the page with a model and a preset answer,
 * clicks buttons by object name, and then looks at the page, at the models its save callback
 * recorded, or at the snack bars and the log. Reading, decoding and camera work finish later in
 * the event loop, so checks on their results come after a wait for the state in question.
 */
#include "../background/fake_image_file_picker.h"
#include "core/async/spawn.h"
#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "support/photo_pages_fixture.h"
#include "support/qt_warning_check.h"
#include "support/run_task.h"
#include "widgets/camera/native_camera_picker.h"
#include "widgets/image_editor/image_editor_page.h"
#include "widgets/image_upload/picture_box.h"
#include "widgets/image_upload/ruk_image_upload.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/theme/apply_theme.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace qv {
namespace {

using test::waitUntil;

// Encodes a one-colour picture of the given size into memory. The buffer writes straight into the
// returned array, and the size is what tells the tests' pictures apart.
QByteArray png(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Keeps the save callback's two ends: what it returns (reply) and what it was given (saved). A
// test that opens several pages and counts the saves has to clear saved itself, since open()
// leaves it alone.
class RukImageUploadTest : public test::PhotoPagesTest {
protected:
    void SetUp() override {
        PhotoPagesTest::SetUp();
        // The fake goes in before a page is opened, so a click that picks a file ends up in files
        // and no system dialog appears.
        ImageFilePicker::setInstanceForTesting(files);
    }
    void TearDown() override {
        ImageFilePicker::setInstanceForTesting(nullptr);
        PhotoPagesTest::TearDown();
    }

    // The callback reads reply when Save is pressed, not when the page is built, so the latest
    // call to open() decides the answer. The default, with 1 as its first value, is the accepting
    // one. Any earlier page is simply no longer tracked; callers pop it first if it should leave
    // the stack.
    RUKImageUpload* open(ImageUploadModel model, BaseResult answer = BaseResult{1, {}, {}}) {
        reply = answer;
        page = new RUKImageUpload(std::move(model), [this](const ImageUploadModel& m) {
            saved.push_back(m);
            return reply;
        });
        nav().push(page, RUKImageUpload::kRouteName, PageTransition::none());
        return page;
    }
    // Fills in the Base64 text alone and leaves the raw bytes unset, so the page has to decode the
    // text itself. Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    ImageUploadModel withPicture(const QByteArray& bytes, const QString& name) {
        return ImageUploadModel{.base64String = QString::fromLatin1(bytes.toBase64()), .fileName = name};
    }
    // The file is closed when f goes out of scope, which flushes the bytes before a caller can use
    // the path. The file itself goes with the temporary directory at the end of the test.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // False for a missing widget as well as a hidden one, and also once the page is gone.
    // Visibility in Qt includes the parents', so a widget on a page that is covered does not count
    // as shown.
    bool shown(const char* name) const {
        auto* w = page ? page->findChild<QWidget*>(name) : nullptr;
        return w && w->isVisible();
    }
    // The name must belong to a push button on the live page, as the lookup is not checked. The
    // event is delivered before the call returns, so whatever the button does directly can be
    // checked on the next line.
    void click(const char* name) { QTest::mouseClick(page->findChild<QPushButton*>(name), Qt::LeftButton); }
    // Two separate waits have to end: the page's own loading and the picture box's spinner. The
    // page must still exist when this is asked.
    bool settled() const { return !page->isLoading() && !page->pictureBox()->showsSpinner(); }
    bool onUploadPage() const { return nav().currentPage() == page.data(); }

    std::shared_ptr<test::FakeImageFilePicker> files = std::make_shared<test::FakeImageFilePicker>();
    QTemporaryDir dir;
    // Turns null by itself when the page is deleted, which lets shown() and onUploadPage() be
    // called after the page has closed.
    QPointer<RUKImageUpload> page;
    BaseResult reply;
    std::vector<ImageUploadModel> saved;
};

TEST_F(RukImageUploadTest, StartsFromTheRecordsPicture) {
    struct Case {
        const char* name;
        ImageUploadModel model;
        bool picture, edit;
    };
    const QByteArray onePixel = png({1, 1});
    // The nine bytes are not a picture, yet they count as one for the layout: the picture box, the
    // change button and the name strip show, and just the edit button stays away.
    const std::vector<Case> cases{
        {"a 1 × 1 PNG", withPicture(onePixel, "old.png"), true, true},
        {"nine bytes", withPicture("123456789", "tiny.bin"), true, false},
        {"no picture", ImageUploadModel{.fileName = QString()}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.model);
        EXPECT_EQ(shown("uploadBox"), !c.picture);
        EXPECT_EQ(shown("pictureBox"), c.picture);
        EXPECT_EQ(shown("changeImageButton"), c.picture);
        EXPECT_EQ(shown("editImageButton"), c.edit);
        EXPECT_FALSE(shown("descriptionField"));
        if (c.picture) {
            EXPECT_EQ(page->findChild<QLabel*>("fileNameStrip")->text(), c.model.fileName);
        } else {
            EXPECT_EQ(page->findChild<QLabel*>("uploadPrompt")->text(), "Click to upload");
        }
        EXPECT_EQ(page->findChild<QLabel*>("appBarTitle")->text(), "Upload Image");
        // Takes the page off again so that every case starts from the same stack.
        nav().pop();
    }
    // The 1 × 1 picture decodes and shows.
    open(cases.front().model);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(page->pictureBox()->shownImage().size(), QSize(1, 1));
}

// In the client's look the upload box is as high as a picture at every width, its icon and both
// texts whole inside it.
TEST_F(RukImageUploadTest, TheUploadBoxHoldsItsIconAndTextsAtEveryWidth) {
    // The theme is applied to the whole application, so the font is kept here and put back at the
    // end together with the palette and the style sheet.
    const QFont appFont = qApp->font();
    applyTheme(*qApp, ThemeState{});
    open(ImageUploadModel{});
    auto* box = page->findChild<QPushButton*>("uploadBox");
    ASSERT_NE(box, nullptr);
    for (const int width : {420, 800, 1280, 1600}) {
        SCOPED_TRACE(width);
        root->resize(width, 900);
        ASSERT_TRUE(waitUntil([&] { return root->width() == width && box->isVisible(); }));
        // Resizing only posts layout requests. Sending them now gives the box and its labels their
        // final geometry before they are measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
            root->grab().save(dir + QStringLiteral("/upload_box_%1.png").arg(width));
        }
        EXPECT_EQ(box->height(), RUKImageUpload::kPictureHeight);
        const QList<QLabel*> parts = box->findChildren<QLabel*>();
        ASSERT_EQ(parts.size(), 3);
        for (const QLabel* part : parts) {
            SCOPED_TRACE(part->objectName().toStdString());
            // The label's top left corner is mapped into the box's coordinates, so the test holds
            // for labels nested at any depth. Together with the size hint check below, it shows
            // that a label is neither cut off by the box nor squeezed by the layout.
            EXPECT_TRUE(box->rect().contains(QRect(part->mapTo(box, QPoint()), part->size())));
            EXPECT_GE(part->height(), part->sizeHint().height());
        }
    }
    qApp->setStyleSheet(QString());
    qApp->setPalette(QPalette());
    qApp->setFont(appFont);
}

TEST_F(RukImageUploadTest, WithoutACameraTheFileDialogOpensAndSaveHandsOverTheBytesUnchanged) {
    // The length is given because the data holds zero bytes: read as a C string it would end after
    // five bytes, and the test would no longer cover binary content.
    const QByteArray bytes("RIFF\x10\0\0\0WEBPVP8 not really decoded", 34);
    files->answer = file("label.webp", bytes);
    open(ImageUploadModel{.hasDescription = true});
    ASSERT_TRUE(shown("descriptionField"));
    EXPECT_EQ(page->findChild<QLineEdit*>("descriptionField")->placeholderText(), "Enter image description");
    click("uploadBox");
    ASSERT_TRUE(waitUntil([&] { return page->finalImage().has_value() && settled(); }));
    EXPECT_EQ(root->dialogHost().topPopup(), nullptr); // no sheet without a camera
    EXPECT_EQ(files->asked, 1);
    EXPECT_EQ(page->findChild<QLabel*>("fileNameStrip")->text(), "label.webp");

    QTest::keyClicks(page->findChild<QLineEdit*>("descriptionField"), " left side ");
    // The blanks at both ends count: 1 + 4 + 1 + 4 + 1 = 11. The saved description below keeps
    // them too.
    EXPECT_EQ(page->findChild<QLabel*>("descriptionCounter")->text(), "11/150");
    click("saveButton");
    ASSERT_EQ(saved.size(), 1u);
    // The file type is "jpeg" although the name ends in .webp and the bytes start like a WebP
    // file, so it follows neither of them.
    const ImageUploadModel expected{.bresp = BaseResult{1, {}, {}},
                                    .base64String = QString::fromLatin1(bytes.toBase64()),
                                    .bytesImage = bytes,
                                    .fileName = "label.webp",
                                    .fileType = "jpeg",
                                    .description = " left side "};
    EXPECT_EQ(saved.front(), expected);
    EXPECT_FALSE(saved.front().base64String->contains('\n'));
    EXPECT_FALSE(onUploadPage()); // accepted: closed
}

TEST_F(RukImageUploadTest, WithACameraTheSheetOffersCameraThenGallery) {
    // One listed camera is enough to make the upload box open a sheet instead of going straight to
    // the file dialog.
    camera->cameras = {FakeCameraPlatform::webcam()};
    camera->captureBytes = png({8, 6});
    open(ImageUploadModel{});
    click("uploadBox");
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() != nullptr; }));
    ModalPopup* sheet = root->dialogHost().topPopup();
    const auto rows = sheet->findChildren<QPushButton*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->text(), "Camera");
    EXPECT_EQ(rows[1]->text(), "Gallery");
    // The list from findChildren follows the order of creation, so the positions are compared as
    // well to prove the order on the screen.
    EXPECT_LT(rows[0]->y(), rows[1]->y());
    QTest::mouseClick(rows[0], Qt::LeftButton);
    // Choosing the camera pushes a page of its own. Its capture button is pressed only after the
    // camera has been initialised.
    ASSERT_TRUE(waitUntil([&] {
        auto* picker = qobject_cast<NativeCameraPicker*>(nav().currentPage());
        return picker && picker->isInitialised();
    }));
    QTest::mouseClick(nav().currentPage()->findChild<QToolButton*>("captureButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return onUploadPage() && page->finalImage().has_value() && settled(); }));
    EXPECT_EQ(*page->finalImage(), camera->captureBytes);
    ASSERT_EQ(camera->capturedFiles.size(), 1);
    EXPECT_FALSE(QFile::exists(camera->capturedFiles.front())); // ours, read and deleted
    EXPECT_EQ(*page->fileName(), QFileInfo(camera->capturedFiles.front()).fileName());

    // "Gallery" with the dialog cancelled: nothing changes.
    const auto before = std::make_pair(page->finalImage(), page->fileName());
    click("changeImageButton");
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() != nullptr; }));
    QTest::mouseClick(root->dialogHost().topPopup()->findChild<QPushButton*>("sheetGalleryRow"),
                      Qt::LeftButton);
    // The camera route above never asked the file picker, so this click accounts for the single
    // request. The events processed next give a late result the chance to arrive before the
    // comparison.
    ASSERT_TRUE(waitUntil([&] { return files->asked == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(std::make_pair(page->finalImage(), page->fileName()), before);
    EXPECT_TRUE(settled());
}

TEST_F(RukImageUploadTest, APathThatVanishedKeepsThePictureAndGoesToTheErrorHandler) {
    // The handler also writes the error to the console.
    test::ExpectQtWarning consoleLine(QStringLiteral("Uncaught error"));
    AppLogger::installZoneHandler();
    // Only the path is built; no file is written there, so reading it fails after the picker has
    // returned it.
    files->answer = dir.filePath("gone.png");
    const QByteArray previous = png({2, 2});
    open(withPicture(previous, "old.png"));
    click("changeImageButton");
    ASSERT_TRUE(waitUntil([] { return !AppLogNotifier::instance().entries().isEmpty(); }));
    EXPECT_TRUE(AppLogNotifier::instance().entries().front().toLogLine().contains("[ERROR  ] [Zone]"));
    EXPECT_EQ(page->finalImage(), previous);
    EXPECT_EQ(page->fileName(), "old.png");
    EXPECT_FALSE(page->isLoading());
    // The logger and the handler serve the whole process, so both are put back for the tests that
    // follow.
    AppLogger::resetInstanceForTesting();
    setUncaughtErrorHandler({});
}

TEST_F(RukImageUploadTest, AnEditReplacesTheBytesAndKeepsTheNameWhileBackChangesNothing) {
    const QByteArray original = png({40, 20});
    open(withPicture(original, "wide.png"));
    // Opens the editor and waits until it has finished loading. The cast gives null if another
    // page is on top, and the expectation then fails without touching the pointer.
    const auto openEditor = [&] {
        click("editImageButton");
        auto* editor = qobject_cast<ImageEditorPage*>(nav().currentPage());
        EXPECT_TRUE(editor && waitUntil([&] { return !editor->isBusy(); }));
        return editor;
    };
    openEditor();
    QTest::keyClick(&nav(), Qt::Key_Escape);
    ASSERT_TRUE(onUploadPage());
    EXPECT_EQ(page->finalImage(), original);

    ImageEditorPage* editor = openEditor();
    QTest::mouseClick(editor->findChild<QToolButton*>("rotateRightButton"), Qt::LeftButton);
    // A quarter turn makes 20 × 40 out of 40 × 20, so a width of 20 tells that the rotation has
    // been applied. Pressing Done before that could hand back the unrotated picture.
    ASSERT_TRUE(waitUntil([&] { return !editor->isBusy() && editor->image().width() == 20; }));
    QTest::mouseClick(editor->findChild<QToolButton*>("doneButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return onUploadPage(); }));
    click("saveButton");
    ASSERT_EQ(saved.size(), 1u);
    QBuffer buffer;
    buffer.setData(*saved.front().bytesImage);
    QImageReader reader(&buffer);
    // The format is read from the content, not from the name, so this shows that the edited
    // picture was really encoded as PNG.
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.read().size(), QSize(20, 40));
    EXPECT_EQ(saved.front().fileName, "wide.png");
    // The model carries the picture twice, as bytes and as Base64, and an edit has to renew both.
    EXPECT_EQ(QByteArray::fromBase64(saved.front().base64String->toLatin1()), *saved.front().bytesImage);
}

// Each row gives the button, the callback's answer and what follows: the number of callback calls,
// whether the page stays, and the new snack bar texts. Without a picture the callback is not
// reached, so the accepting answer in that row plays no part.
TEST_F(RukImageUploadTest, SaveAndCloseFollowTheAnswer) {
    struct Case {
        const char* name;
        bool picture;
        const char* button;
        BaseResult answer;
        size_t calls;
        bool staysOpen;
        QStringList toasts;
    };
    const std::vector<Case> cases{
        {"rejected", true, "saveButton", {0, "E1", "Image too large"}, 1, true, {"Image too large"}},
        {"accepted", true, "saveButton", {1, {}, {}}, 1, false, {}},
        {"no picture", false, "saveButton", {1, {}, {}}, 0, true, {"No Image selected"}},
        {"close", true, "closeButton", {1, {}, {}}, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved.clear();
        root->snackBarHost().clearSnackBars();
        // The history keeps earlier texts, so its length is noted here and only what comes after
        // it is compared.
        const int toastsBefore = int(root->snackBarHost().history().size());
        open(c.picture ? withPicture(png({3, 3}), "p.png") : ImageUploadModel{}, c.answer);
        click(c.button);
        EXPECT_EQ(saved.size(), c.calls);
        EXPECT_EQ(onUploadPage(), c.staysOpen);
        EXPECT_EQ(snackBarTexts().mid(toastsBefore), c.toasts);
        // Only a page that stayed open is popped. The accepted and closed ones have already left,
        // and another pop would take the page underneath.
        if (c.staysOpen) {
            EXPECT_EQ(page->finalImage().has_value(), c.picture);
            nav().pop();
        }
    }
}

TEST_F(RukImageUploadTest, TheCameraCheckWritesItsConsoleLines) {
    struct Case {
        const char* name;
        QList<CameraDescription> cameras;
        QString listError, listCrash, line;
    };
    const std::vector<Case> cases{
        {"none", {}, {}, {}, "No cameras found on this Windows device."},
        {"camera error", {}, "no permission", {}, "Camera Error: no permission"},
        {"other error", {}, {}, "plug-in missing", "Native Plugin Error: plug-in missing"},
        {"a camera", {FakeCameraPlatform::webcam()}, {}, {}, {}},
    };
    // Static because Qt takes the message handler as a plain function pointer: the lambda cannot
    // capture, so it reaches the list this way.
    static QStringList lines;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            // Other categories may log while the page opens; dropping them keeps the comparison
            // exact.
            if (QByteArray(context.category) == "qv.console") {
                lines << text;
            }
        });
    QLoggingCategory::setFilterRules(QStringLiteral("qv.console.debug=true"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        camera->cameras = c.cameras;
        camera->listError = c.listError;
        camera->listCrash = c.listCrash;
        // The count runs on over the cases, so each one waits for one call more than it started
        // with.
        const int calls = camera->listCalls;
        open(ImageUploadModel{});
        ASSERT_TRUE(waitUntil([&] { return camera->listCalls == calls + 1; }));
        EXPECT_EQ(lines, c.line.isEmpty() ? QStringList{} : QStringList{c.line});
        nav().pop();
    }
    // Both the handler and the filter rules apply to the whole process and are restored here.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}

} // namespace
} // namespace qv
