/*
 * Opens small pictures in the image editor page, turns, crops or draws on them through its
 * buttons, keys and canvas, and checks the bytes it reports when done. The helpers encode a known
 * picture, push an editor page for it and decode the result again. Edits finish later than the
 * click that starts them, so the tests wait until the editor is no longer busy before they go on.
 */
#include "support/photo_pages_fixture.h"
#include "support/run_task.h"
#include "widgets/image_editor/image_editor_page.h"

#include <QBuffer>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace qv {
namespace {

using test::waitUntil;

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// 40 × 20, white with a black top-left pixel, so a turn shows its direction.
QImage marked() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, Qt::black);
    return image;
}

struct Decoded {
    QImage image;
    QByteArray format;
};
Decoded decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The format is asked for before read(): once the picture has been read, the reader may no
    // longer be able to tell it. The reader opens the buffer itself.
    const QByteArray format = reader.format();
    return {reader.read(), format};
}

class ImageEditorTest : public test::PhotoPagesTest {
public:
    // Pushes the page and returns it once it is ready. The window must be active for key presses
    // to reach the editor, and the picture must be loaded before a tool is used.
    ImageEditorPage* open(const QByteArray& bytes) {
        auto* editor = new ImageEditorPage(bytes);
        nav().push(editor, ImageEditorPage::kRouteName, PageTransition::none());
        root->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(root.get()));
        EXPECT_TRUE(waitUntil([&] { return !editor->isBusy(); }));
        return editor;
    }
    // Searches just the current page, so the same button names on other pages don't matter.
    QToolButton* button(const char* name) const { return nav().currentPage()->findChild<QToolButton*>(name); }
    void click(const char* name) {
        auto* button = this->button(name);
        ASSERT_TRUE(button && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Takes both points in picture coordinates and maps them to the canvas, so callers needn't
    // know the scale or offset. The move by way of the midpoint makes it a real drag with steps
    // rather than a jump.
    void drag(ImageCanvas* canvas, QPointF from, QPointF to) {
        const QPoint a = canvas->toCanvas(from).toPoint();
        const QPoint b = canvas->toCanvas(to).toPoint();
        QTest::mousePress(canvas, Qt::LeftButton, {}, a);
        QTest::mouseMove(canvas, (a + b) / 2);
        QTest::mouseMove(canvas, b);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, b);
    }
    // "Done" and the one report that follows.
    QByteArray finish(ImageEditorPage* editor) {
        // The spy must listen before the click, or a report sent at once would be missed.
        QSignalSpy reports(editor, &ImageEditorPage::editingComplete);
        click("doneButton");
        EXPECT_TRUE(waitUntil([&] { return reports.count() == 1; }));
        QTest::mouseClick(button("doneButton"), Qt::LeftButton); // reported once only
        QCoreApplication::processEvents();
        EXPECT_EQ(reports.count(), 1);
        // A failed EXPECT doesn't stop the function, so an absent report must not be read.
        return reports.isEmpty() ? QByteArray() : reports.first().first().toByteArray();
    }
};

TEST_F(ImageEditorTest, QuarterTurnsByButtonOrKeyboardKeepTheFormatItCameIn) {
    struct Case {
        const char* name;
        const char* format;
        std::function<void(ImageEditorTest&, ImageEditorPage*)> turn;
        QPoint marker; // where the top-left pixel ends up in the 20 × 40 result
    };
    // In a 40 × 20 picture a right turn takes (x, y) to (19 - y, x), so (0, 0) lands on (19, 0); a
    // left turn takes it to (y, 39 - x), which is (0, 39).
    const std::vector<Case> cases{
        {"right by button", "png", [](ImageEditorTest& t, ImageEditorPage*) { t.click("rotateRightButton"); }, {19, 0}},
        {"left by keyboard", "bmp",
         [](ImageEditorTest&, ImageEditorPage* e) { QTest::keyClick(e, Qt::Key_Left, Qt::ControlModifier); }, {0, 39}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageEditorPage* editor = open(encoded(marked(), c.format));
        c.turn(*this, editor);
        // Waits for the new width as well as for idle, since the editor might not be busy yet when
        // first asked.
        ASSERT_TRUE(waitUntil([&] { return !editor->isBusy() && editor->image().width() == 20; }));
        const Decoded out = decode(finish(editor));
        EXPECT_EQ(out.format, c.format);
        ASSERT_EQ(out.image.size(), QSize(20, 40));
        EXPECT_EQ(out.image.pixelColor(c.marker), QColor(Qt::black));
        nav().pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ImageEditorTest, CropsToTheDraggedRectangleAndDrawsWithThePen) {
    ImageEditorPage* editor = open(encoded(marked(), "png"));
    ImageCanvas* canvas = editor->canvas();
    EXPECT_FALSE(button("applyCropButton")->isVisible());
    click("cropToolButton");
    drag(canvas, {10, 4}, {30, 14});
    // The drag spans 20 × 10 picture pixels; rounding to whole canvas pixels at both ends is why
    // the checks here and after the crop allow a small difference.
    EXPECT_NEAR(canvas->selection().x(), 10, 1);
    EXPECT_NEAR(canvas->selection().width(), 20, 2);
    click("applyCropButton");
    ASSERT_TRUE(waitUntil([&] { return !editor->isBusy() && editor->image().width() < 40; }));
    const QSize cropped = editor->image().size();
    EXPECT_NEAR(cropped.width(), 20, 2);
    EXPECT_NEAR(cropped.height(), 10, 2);

    click("penToolButton");
    EXPECT_FALSE(button("cropToolButton")->isChecked());
    // The stroke runs across the full width at half height, so the middle pixel must be on it and
    // the top edge must stay white. The crop started at about (10, 4), so the black marker is
    // gone.
    drag(canvas, {0, cropped.height() / 2.0}, {qreal(cropped.width()), cropped.height() / 2.0});
    ASSERT_TRUE(waitUntil([&] { return !editor->isBusy(); }));
    const Decoded out = decode(finish(editor));
    ASSERT_EQ(out.image.size(), cropped);
    const QColor middle = out.image.pixelColor(cropped.width() / 2, cropped.height() / 2);
    // Bounds rather than an exact colour: mostly red is enough, even if the stroke blends with the
    // white around it.
    EXPECT_GT(middle.red(), 180);
    EXPECT_LT(middle.green(), 120);
    EXPECT_EQ(out.image.pixelColor(cropped.width() / 2, 0), QColor(Qt::white));
}

TEST_F(ImageEditorTest, AnUneditedPictureKeepsItsBytesAndAnUnwritableFormatBecomesPng) {
    const QByteArray jpeg = encoded(marked(), "jpeg");
    // JPEG loses detail, so encoding again would be likely to change the bytes; equality shows
    // that the input itself comes back.
    EXPECT_EQ(finish(open(jpeg)), jpeg);
    nav().pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A 1 × 1 GIF: Qt reads GIF but cannot write it.
    const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
    ImageEditorPage* editor = open(gif);
    EXPECT_EQ(editor->outputFormat(), "png");
    click("rotateRightButton");
    ASSERT_TRUE(waitUntil([&] { return !editor->isBusy(); }));
    EXPECT_EQ(decode(finish(editor)).format, "png");
}

} // namespace
} // namespace qv
