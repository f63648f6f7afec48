/*
 * Follows a background picture from the file picker to the copy on disk, the two stored
 * preferences and the path that gets painted. The fixture supplies a temporary preferences file, a
 * small PNG and a fake picker, and the notifiers under test work on those. The copy goes to the
 * fixed customImagePath(), not into the fixture's temporary directory. Most tests run a notifier
 * task to its end and then compare its state, the store and the files; the last one watches a
 * widget follow the same state.
 */
#include "core/state/provider_container.h"
#include "core/storage/preferences_store.h"
#include "fake_image_file_picker.h"
#include "support/run_task.h"
#include "widgets/background/background_decoration_box.h"
#include "widgets/background/background_image_notifier.h"
#include "widgets/theme/app_assets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

// A file that cannot be opened reads as empty, so comparing a missing copy with the non-empty PNG
// fails.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BackgroundTest : public testing::Test {
protected:
    void SetUp() override {
        ensureAppAssets();
        QImage image(8, 6, QImage::Format_RGB32);
        // One flat colour, so any painted pixel of the picture can be recognised however it was
        // scaled. PNG is lossless and keeps the colour exact.
        image.fill(Qt::darkCyan);
        pngPath_ = dir_.filePath("photo.png");
        ASSERT_TRUE(image.save(pngPath_, "PNG"));
        prefs_ = open();
    }
    // Each call loads the file afresh, so a second store shows what has reached the disk and not
    // what prefs_ holds in memory.
    std::unique_ptr<PreferencesStore> open() {
        return PreferencesStore::load(dir_.filePath("preferences.json"));
    }
    std::unique_ptr<BackgroundImageNotifier> notifier() {
        return std::make_unique<BackgroundImageNotifier>(*prefs_, picker_);
    }
    // The answer is set before the task starts, and runTask() waits for its end, so callers see
    // the finished state.
    void pick(BackgroundImageNotifier& bg, const QString& path) {
        picker_.answer = path;
        test::runTask(bg.pickAndSave(), std::chrono::seconds(5));
    }

    // Declared first and therefore destroyed last: the directory is still there when prefs_ goes.
    QTemporaryDir dir_;
    QString pngPath_;
    std::unique_ptr<PreferencesStore> prefs_;
    test::FakeImageFilePicker picker_;
};

TEST_F(BackgroundTest, FreshInstallationPaintsTheShippedPicture) {
    auto bg = notifier();
    EXPECT_EQ(bg->state(), BgImageState::empty());
    EXPECT_EQ(BackgroundImageNotifier::picturePathFor(bg->state()), ":/assets/images/bgtest.jpg");
    EXPECT_FALSE(QImage(":/assets/images/bgtest.jpg").isNull());
}

TEST_F(BackgroundTest, PickedPngIsCopiedUnchangedAndBecomesActive) {
    auto bg = notifier();
    pick(*bg, pngPath_);
    const QString target = BackgroundImageNotifier::customImagePath();
    // The name of the copy is fixed whatever was picked. Here it ends in .jpg yet holds the PNG
    // byte for byte, which shows that nothing is re-encoded.
    EXPECT_TRUE(target.endsWith("/bg_custom.jpg"));
    EXPECT_EQ(readAll(target), readAll(pngPath_));
    EXPECT_EQ(prefs_->getText(BackgroundImageNotifier::kImagePathKey), target);
    EXPECT_EQ(prefs_->getBool(BackgroundImageNotifier::kUseOriginalKey), false);
    EXPECT_EQ(bg->state(), (BgImageState{target, false}));
    EXPECT_EQ(BackgroundImageNotifier::picturePathFor(bg->state()), target);

    // True selects the shipped picture, not the custom one. The copy and its path are kept, so
    // setActive(false) brings it back without a new pick.
    test::runTask(bg->setActive(true), std::chrono::seconds(5));
    EXPECT_EQ(BackgroundImageNotifier::picturePathFor(bg->state()), ":/assets/images/bgtest.jpg");
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(bg->state().imagePath, target);
    test::runTask(bg->setActive(false), std::chrono::seconds(5));
    EXPECT_EQ(BackgroundImageNotifier::picturePathFor(bg->state()), target);

    // Choosing the copy itself again keeps it.
    pick(*bg, target);
    // Source and target are the same file here; emptying or deleting the target before reading the
    // source would lose the picture.
    EXPECT_EQ(readAll(target), readAll(pngPath_));
}

TEST_F(BackgroundTest, CancellingChangesNothing) {
    auto bg = notifier();
    picker_.answer.reset();
    test::runTask(bg->pickAndSave(), std::chrono::seconds(5));
    // Proves that the picker was really asked, so the unchanged state comes from the cancelled
    // answer.
    EXPECT_EQ(picker_.asked, 1);
    EXPECT_EQ(bg->state(), BgImageState::empty());
    EXPECT_FALSE(prefs_->contains(BackgroundImageNotifier::kImagePathKey));
}

TEST_F(BackgroundTest, APickedFileThatIsGoneFailsAndStoresNothing) {
    auto bg = notifier();
    picker_.answer = dir_.filePath("vanished.png");
    // Unlike a cancelled pick, a failed copy reaches the caller as an exception, and neither state
    // nor path may have been stored by then.
    EXPECT_ANY_THROW(test::runTask(bg->pickAndSave(), std::chrono::seconds(5)));
    EXPECT_EQ(bg->state(), BgImageState::empty());
    EXPECT_FALSE(prefs_->contains(BackgroundImageNotifier::kImagePathKey));
}

TEST_F(BackgroundTest, RemoveDeletesTheCopyAndClearsBothKeys) {
    auto bg = notifier();
    pick(*bg, pngPath_);
    test::runTask(bg->removeCustomImage(), std::chrono::seconds(5));
    EXPECT_FALSE(QFile::exists(BackgroundImageNotifier::customImagePath()));
    // Both keys must be gone from the store, not merely set to an empty or false value.
    EXPECT_FALSE(prefs_->contains(BackgroundImageNotifier::kImagePathKey));
    EXPECT_FALSE(prefs_->contains(BackgroundImageNotifier::kUseOriginalKey));
    EXPECT_EQ(bg->state(), BgImageState::empty());
    EXPECT_TRUE(QFile::exists(pngPath_));
}

// The stored path names a file other than the notifier's own copy. It is taken into the state, but
// removing the image only forgets the key and leaves that file alone. Both values are set before
// the notifier is made because it reads its starting state from them.
TEST_F(BackgroundTest, TamperedPathIsNeverDeleted) {
    prefs_->setText(BackgroundImageNotifier::kImagePathKey, pngPath_);
    prefs_->setBool(BackgroundImageNotifier::kUseOriginalKey, false);
    auto bg = notifier();
    EXPECT_EQ(bg->state().imagePath, pngPath_);
    test::runTask(bg->removeCustomImage(), std::chrono::seconds(5));
    EXPECT_TRUE(QFile::exists(pngPath_));
    EXPECT_FALSE(prefs_->contains(BackgroundImageNotifier::kImagePathKey));
}

TEST_F(BackgroundTest, MissingFileFallsBackAtPaintAndIsForgottenAtStart) {
    auto bg = notifier();
    pick(*bg, pngPath_);
    QFile::remove(BackgroundImageNotifier::customImagePath());
    // The running notifier still holds the path; the fallback is decided by picturePathFor() when
    // a picture is needed.
    EXPECT_EQ(BackgroundImageNotifier::picturePathFor(bg->state()), ":/assets/images/bgtest.jpg");

    // A second store and notifier on the same file stand in for a restart. The third open() below
    // checks that the key has also left the file.
    auto restartedPrefs = open();
    BackgroundImageNotifier restarted(*restartedPrefs, picker_);
    EXPECT_FALSE(restarted.state().imagePath.has_value());
    EXPECT_FALSE(restarted.state().useOriginal);
    EXPECT_FALSE(open()->contains(BackgroundImageNotifier::kImagePathKey));
}

TEST_F(BackgroundTest, DecorationBoxFollowsTheState) {
    ProviderContainer container;
    auto shared = std::shared_ptr<BackgroundImageNotifier>(notifier());
    // The override has to be in place before the box is built, so that the box gets this notifier
    // from the container.
    container.overrideWith(backgroundImageProvider, shared);
    auto* child = new QLabel("Sign in");
    BackgroundDecorationBox box(child, {.color = Qt::darkBlue, .container = &container});
    box.resize(320, 200);
    EXPECT_EQ(child->parentWidget(), &box);
    EXPECT_EQ(box.picturePath(), ":/assets/images/bgtest.jpg");
    EXPECT_FALSE(box.grab().isNull());

    pick(*shared, pngPath_);
    EXPECT_EQ(box.picturePath(), BackgroundImageNotifier::customImagePath());
    const QImage painted = box.grab().toImage();
    // The middle of the 320 by 200 box has exactly the picture's colour, so it is neither the dark
    // blue fill nor a mix of the two.
    EXPECT_EQ(painted.pixelColor(160, 100), QColor(Qt::darkCyan));
}

} // namespace
} // namespace qv
