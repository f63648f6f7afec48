// The reader and the tag lines: what is sent, what the reply becomes, and the real plug-in's reading.
#include "recording_messenger.h"
#include "support/test_paths.h"
#include "vistrel/client/missing_plugin_exception.h"
#include "vistrel/client/ocr_reader.h"
#include "vistrel/client/reply_type_error.h"
#include "vistrel/client/win_scan_utils.h"
#include "vistrel/imaging/test_images.h"

#include <QTemporaryDir>
#include <stdexcept>

namespace qv::test {
namespace {

using vistrel::EncodableList;
using vistrel::EncodableMap;
using vistrel::EncodableValue;

// Only the text and the top vary, since those are the two values a tag line is compared by; the
// other edges are fixed filler.
EncodableMap lineAt(const char* text, double top) {
    return {{"text", text},
            {"boundingBox", EncodableMap{{"left", 5.0}, {"top", top}, {"width", 9.0}, {"height", 9.0}}}};
}

// The photo is written to disk even for tests with scripted replies, because the reader refuses a
// path without a file before it sends anything.
class OcrReaderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        photo_ = dir_.filePath("photo.png");
        writeFile(photo_, encodeImage(textImage({"PORK", "4521"}), "PNG"));
    }
    // The default messenger is global and would otherwise still point to an object of a finished
    // test. This also runs when an ASSERT ends the test body early.
    void TearDown() override { setDefaultPluginMessenger(nullptr); }

    QTemporaryDir dir_;
    QString photo_;
    RecordingMessenger messenger_;
};

TEST_F(OcrReaderTest, MissingFileRaisesAtTheCallAndSendsNothing) {
    const OcrReader reader(&messenger_);
    // The second path exists but is a directory, which must be refused with the same message as a
    // missing file.
    for (const QString& path : {QStringLiteral("/nope.png"), dir_.path()}) {
        try {
            // The task is deliberately not run: the error has to come out of the plain call. An
            // exception stored in the task would not reach the catch below.
            auto task = reader.readFromPath(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), "File not found: " + path.toStdString());
        }
    }
    EXPECT_TRUE(messenger_.sent().empty());
}

TEST_F(OcrReaderTest, SendsTheImagePathAndReadsTheReply) {
    // The reply must be scripted before the read, since the messenger hands back whatever it holds
    // at the moment of the call.
    messenger_.replySuccess(
        EncodableMap{{"blocks", EncodableList{EncodableMap{{"lines", EncodableList{lineAt("A", 3)}}}}}});
    const OcrResult result = runTask(OcrReader(&messenger_).readFromPath(photo_));

    ASSERT_EQ(messenger_.sent().size(), 1u);
    EXPECT_EQ(messenger_.sent()[0].channel, "com.vistrel/text_recognition");
    EXPECT_EQ(messenger_.sent()[0].call.MethodName(), "recognizeFromPath");
    EXPECT_EQ(messenger_.sent()[0].call.Arguments(),
              EncodableValue(EncodableMap{{"imagePath", photo_.toStdString()}}));
    ASSERT_EQ(result.blocks.size(), 1);
    EXPECT_EQ(result.blocks[0].lines[0].text, "A");

    // A null reply counts as an empty result, but a reply of another kind, such as a list, raises
    // the type error.
    messenger_.replySuccess(EncodableValue());
    EXPECT_TRUE(runTask(OcrReader(&messenger_).readFromPath(photo_)).blocks.isEmpty());
    messenger_.replySuccess(EncodableList{});
    EXPECT_THROW(runTask(OcrReader(&messenger_).readFromPath(photo_)), ReplyTypeError);
}

TEST_F(OcrReaderTest, TagLinesAreTrimmedNonEmptyLinesInReplyOrder) {
    // `recognizeTagLines` takes no messenger, so the recording one has to be installed as the
    // default.
    setDefaultPluginMessenger(&messenger_);
    messenger_.replySuccess(EncodableMap{
        {"blocks",
         EncodableList{EncodableMap{{"lines", EncodableList{lineAt("  AB 12 ", 30), lineAt("   ", 60)}}},
                       EncodableMap{{"lines", EncodableList{lineAt("CD", 10)}}}, EncodableMap{}}}});

    // Outer spaces go and the inner one stays, the blank line is dropped, and the block without
    // lines adds nothing. Top 30 comes before top 10, which shows that lines are not sorted by
    // position.
    EXPECT_EQ(runTask(recognizeTagLines(photo_)), (QList<CarcassTagLine>{{"AB 12", 30}, {"CD", 10}}));

    messenger_.replySuccess(EncodableMap{});
    EXPECT_TRUE(runTask(recognizeTagLines(photo_)).isEmpty());
}

TEST_F(OcrReaderTest, TagLineErrorsPassToTheCaller) {
    setDefaultPluginMessenger(&messenger_);
    // This fails on the missing file, so it does not depend on the reply scripted below.
    EXPECT_THROW(runTask(recognizeTagLines("/nope.png")), std::invalid_argument);
    messenger_.replyError("RECOGNITION_FAILED", "bad image");
    try {
        runTask(recognizeTagLines(photo_));
        ADD_FAILURE() << "no error";
    } catch (const PlatformException& e) {
        EXPECT_EQ(e.code(), "RECOGNITION_FAILED");
        EXPECT_EQ(e.message(), "bad image");
    }
    // With no default messenger there is nobody to answer, which must surface as the missing
    // plug-in error and not as an empty list.
    setDefaultPluginMessenger(nullptr);
    EXPECT_THROW(runTask(recognizeTagLines(photo_)), MissingPluginException);
}

TEST_F(OcrReaderTest, ReadsTagLinesThroughTheRealPlugin) {
    PluginHost host;
    ASSERT_TRUE(host.load(qv::test::besideTestExecutable(VISTREL_PLUGIN_PATH)));
    setDefaultPluginMessenger(&host);

    const QList<CarcassTagLine> lines = runTask(recognizeTagLines(photo_), std::chrono::seconds(120));

    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text, "PORK");
    EXPECT_EQ(lines[1].text, "4521");
    // Only the order of the tops is checked, because their exact values depend on how the
    // recognizer fits its boxes.
    EXPECT_LT(lines[0].top, lines[1].top);

    const QString empty = dir_.filePath("empty.png");
    // An empty file exists, so it gets past the reader's path check and the failure has to come
    // from the plug-in's reply.
    writeFile(empty, {});
    try {
        runTask(recognizeTagLines(empty), std::chrono::seconds(120));
        ADD_FAILURE() << "no error";
    } catch (const PlatformException& e) {
        EXPECT_EQ(e.code(), "RECOGNITION_FAILED");
    }
}

} // namespace
} // namespace qv::test
