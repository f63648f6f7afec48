// Text recognition through the real plug-in library and the real engine.
#include "support/test_paths.h"
#include "vistrel/host/standard_method_codec.h"
#include "vistrel/imaging/test_images.h"
#include "vistrel/plugin/vistrel_plugin.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {
namespace {

using vistrel::EncodableList;
using vistrel::EncodableMap;
using vistrel::EncodableValue;

// Gives a shared null when `map` is not a map or lacks the key, so lookups can be chained without
// checks and a wrong reply ends in a failed expectation. A found entry is returned by reference
// into `map`, which must outlive it.
const EncodableValue& at(const EncodableValue& map, const char* key) {
    static const EncodableValue none;
    const auto* entries = map.GetIf<EncodableMap>();
    if (!entries) {
        return none;
    }
    const auto it = entries->find(EncodableValue(key));
    return it == entries->end() ? none : it->second;
}

const EncodableList& listAt(const EncodableValue& map, const char* key) {
    static const EncodableList none;
    const auto* list = at(map, key).GetIf<EncodableList>();
    // A missing or mistyped list reads as an empty one. Callers therefore check the size before
    // they use front() or an index.
    return list ? *list : none;
}

std::string textAt(const EncodableValue& map, const char* key) {
    const auto* text = at(map, key).GetIf<std::string>();
    // The marker differs from the texts expected here, so a missing entry cannot pass for an empty
    // text.
    return text ? *text : "<not a text>";
}

// Reads reals only: an integer entry counts as missing too. The -1 given then meets none of the
// width, height and confidence checks here.
double numberAt(const EncodableValue& map, const char* key) {
    const auto* number = at(map, key).GetIf<double>();
    return number ? *number : -1;
}

class RecognitionTest : public PluginChannelTest {
protected:
    QTemporaryDir dir_;
};

TEST_F(RecognitionTest, BlankImageGivesTheEmptyResultWithKeysInAscendingOrder) {
    QImage blank(640, 480, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const EncodableMap args{{"bytes", encodeImage(blank, "PNG")}};

    // The whole value is compared, so an extra or missing key fails as well. Without a card
    // number, "maskedImageBytes" is present as a null and not left out.
    EXPECT_EQ(call("recognizeFromBytes", args),
              EncodableValue(EncodableMap{{"blocks", EncodableList{}},
                                          {"isPrinted", true},
                                          {"maskedImageBytes", EncodableValue()},
                                          {"text", ""}}));

    // Sends the same call as raw bytes, because a decoded map no longer shows the order in which
    // its entries stood in the reply.
    const auto message =
        vistrel::StandardMethodCodec::EncodeMethodCall(vistrel::MethodCall("recognizeFromBytes", args));
    const QByteArray reply = runTask(
        host_->send("com.vistrel/text_recognition", QByteArray(reinterpret_cast<const char*>(message.data()),
                                                               static_cast<qsizetype>(message.size()))));
    // The keys stand in the reply as plain text. With no blocks and an empty text, no recognised
    // content can be mistaken for one of them.
    const qsizetype blocks = reply.indexOf("blocks");
    const qsizetype isPrinted = reply.indexOf("isPrinted");
    const qsizetype masked = reply.indexOf("maskedImageBytes");
    const qsizetype text = reply.indexOf("text");
    // indexOf gives -1 for a key that is not there, which breaks the chain at some point, as its
    // first position must be above 0.
    EXPECT_TRUE(blocks > 0 && blocks < isPrinted && isPrinted < masked && masked < text)
        << reply.toHex().data();
}

TEST_F(RecognitionTest, TwoLinesGiveTwoBlocksInOrder) {
    const QString path = dir_.filePath("tag.png");
    writeFile(path, encodeImage(textImage({"PORK", "4521"}), "PNG"));
    // "dispose" releases nothing: recognition goes on after it.
    EXPECT_TRUE(call("dispose", EncodableValue()).IsNull());

    const EncodableValue result = call("recognizeFromPath", EncodableMap{{"imagePath", path.toStdString()}});

    EXPECT_EQ(textAt(result, "text"), "PORK\n4521");
    EXPECT_EQ(at(result, "isPrinted"), EncodableValue(true));
    EXPECT_TRUE(at(result, "maskedImageBytes").IsNull());
    const EncodableList& blocks = listAt(result, "blocks");
    ASSERT_EQ(blocks.size(), 2u);
    std::vector<double> tops;
    for (const auto& block : blocks) {
        EXPECT_EQ(textAt(block, "recognizedLanguage"), "en");
        const EncodableList& lines = listAt(block, "lines");
        ASSERT_EQ(lines.size(), 1u);
        const EncodableValue& line = lines.front();
        EXPECT_EQ(textAt(line, "text"), textAt(block, "text"));
        EXPECT_EQ(numberAt(line, "confidence"), 0.9);
        const EncodableList& elements = listAt(line, "elements");
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(numberAt(elements.front(), "confidence"), 0.9);
        // Block, line and first word share one box: height, left, top, width, in that order.
        const EncodableValue& box = at(block, "boundingBox");
        // Each line holds a single word here, so the box around the line and the box around the
        // block can be compared with the word's for equality.
        EXPECT_EQ(at(line, "boundingBox"), box);
        EXPECT_EQ(at(elements.front(), "boundingBox"), box);
        ASSERT_EQ(box.GetIf<EncodableMap>()->size(), 4u);
        EXPECT_GT(numberAt(box, "width"), 100);
        EXPECT_GT(numberAt(box, "height"), 30);
        tops.push_back(numberAt(box, "top"));
    }
    EXPECT_EQ(textAt(blocks[0], "text"), "PORK");
    EXPECT_EQ(textAt(blocks[1], "text"), "4521");
    // "PORK" is drawn above "4521", so its block must come first and start more than 60 pixels
    // higher.
    EXPECT_LT(tops[0] + 60, tops[1]);
}

TEST_F(RecognitionTest, TheFirstRecognitionMakesTheEngineAndReadsAsTheLaterOnes) {
    // Registering makes no engine: the start does not pay for it.
    EXPECT_FALSE(vistrel::VistrelPlugin().hasOcrEngineForTesting());
    const EncodableMap args{{"bytes", encodeImage(textImage({"PORK", "4521"}), "PNG")}};
    const EncodableValue first = call("recognizeFromBytes", args);
    EXPECT_EQ(textAt(first, "text"), "PORK\n4521");
    // Compares complete results, boxes and confidences included, so the first call may not differ
    // from a later one in anything the client sees.
    EXPECT_EQ(call("recognizeFromBytes", args), first);
}

TEST_F(RecognitionTest, CardNumberIsMaskedInTheCopy) {
    // The engine has to read the number as four separate words; the mask then covers the first two
    // and leaves the other two visible.
    const QImage photo = textImage({"LOT 77", "1234 5678 9012 3456"}, {1100, 400});
    const EncodableValue result =
        call("recognizeFromBytes", EncodableMap{{"bytes", encodeImage(photo, "PNG")}});

    const EncodableList& blocks = listAt(result, "blocks");
    ASSERT_EQ(blocks.size(), 2u);
    const EncodableList& words = listAt(listAt(blocks[1], "lines").front(), "elements");
    // Fatal, because words[0] to words[2] are read below. The recognised text is printed to show
    // how the line was split.
    ASSERT_EQ(words.size(), 4u) << textAt(result, "text");
    const auto* masked = at(result, "maskedImageBytes").GetIf<Bytes>();
    ASSERT_NE(masked, nullptr);
    ASSERT_TRUE(isJpeg(*masked));
    const QImage copy = decodeImage(*masked);
    // Word boxes are in pixels of the photo. Only with a copy of the same size can they be used on
    // it without scaling.
    ASSERT_EQ(copy.size(), photo.size());
    const auto centreGrey = [&copy](const EncodableValue& word) {
        const EncodableValue& box = at(word, "boundingBox");
        return qGray(copy.pixel(static_cast<int>(numberAt(box, "left") + numberAt(box, "width") / 2),
                                static_cast<int>(numberAt(box, "top") + numberAt(box, "height") / 2)));
    };
    // Covered boxes are black throughout; uncovered words keep white around their strokes, so their
    // corners stay light.
    EXPECT_LT(centreGrey(words[0]), 40);
    EXPECT_LT(centreGrey(words[1]), 40);
    // The centre of a visible word may fall on a black stroke, so the pixel just inside its top
    // left corner is read instead. That corner faces the covered second word and so also shows
    // that the black box ends before the third.
    const EncodableValue& third = at(words[2], "boundingBox");
    EXPECT_GT(qGray(copy.pixel(static_cast<int>(numberAt(third, "left")) + 1,
                               static_cast<int>(numberAt(third, "top")) + 1)),
              200);
}

TEST_F(RecognitionTest, FilesThatCannotBeOpenedAreRefused) {
    // Opening a FIFO for reading normally blocks until a writer appears. A plug-in that simply
    // opened the path would hang here instead of answering.
    const QString fifo = dir_.filePath("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString huge = dir_.filePath("huge.png");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte more than 64 MiB. Growing the file without writing keeps the test quick, as the
        // size alone must lead to the refusal.
        ASSERT_TRUE(file.resize(qint64{64} * 1024 * 1024 + 1)); // sparse
    }
    // A missing file, a directory, a FIFO, a file that is too large and a device without an end
    // all get the same answer, with the path in its message.
    for (const QString& path :
         {QStringLiteral("/nope.png"), dir_.path(), fifo, huge, QStringLiteral("/dev/zero")}) {
        EXPECT_EQ(errorOf("recognizeFromPath", EncodableMap{{"imagePath", path.toStdString()}}),
                  (ErrorReply{"INVALID_ARG", "Could not open file: " + path}));
    }
}

TEST_F(RecognitionTest, UndecodableImagesFailTheRecognition) {
    // An empty file can be opened, so unlike the paths of the test above it gets as far as
    // recognition and fails there, with another code.
    const QString empty = dir_.filePath("empty.png");
    writeFile(empty, {});
    const std::vector<std::pair<const char*, EncodableMap>> calls{
        {"recognizeFromPath", {{"imagePath", empty.toStdString()}}},
        {"recognizeFromBytes", {{"bytes", Bytes{}}}},
        {"recognizeFromBytes",
         {{"bytes", Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}}}},
    };
    for (const auto& [method, args] : calls) {
        const auto error = errorOf(method, args);
        // Fatal, as the optional is dereferenced below and must hold an error.
        ASSERT_TRUE(error.has_value()) << method;
        EXPECT_EQ(error->code, "RECOGNITION_FAILED");
        EXPECT_FALSE(error->message.isEmpty());
    }
}

TEST(RecognitionWithoutLanguageData, AnswersNotInitializedAndKeepsTheOtherMethods) {
    QTemporaryDir noData;
    const QByteArray previous = qgetenv("TESSDATA_PREFIX");
    // qgetenv gives an empty array both for an unset variable and for an empty one, so this flag
    // is needed to restore the right one of the two at the end.
    const bool hadPrevious = qEnvironmentVariableIsSet("TESSDATA_PREFIX");
    // Tesseract looks for its language data under this variable. It must point to the empty
    // directory before the host below loads the plug-in and the first call asks for an engine.
    qputenv("TESSDATA_PREFIX", noData.path().toLocal8Bit());
    {
        PluginHost host;
        ASSERT_TRUE(host.load(qv::test::besideTestExecutable(VISTREL_PLUGIN_PATH)));
        const PluginMethodChannel channel("com.vistrel/text_recognition", &host);
        // A successful call gives nullopt, which equals no ErrorReply, so an unexpected success
        // shows up as a failed comparison.
        const auto errorOfCall = [&channel](const char* method,
                                            EncodableMap args) -> std::optional<ErrorReply> {
            try {
                runTask(channel.invokeMethod(method, std::move(args)));
            } catch (const PlatformException& e) {
                return ErrorReply{e.code(), e.message()};
            }
            return std::nullopt;
        };
        const Bytes png = encodeImage(textImage({"PORK"}), "PNG");
        const ErrorReply notInitialized{"NOT_INITIALIZED", "OCR engine not available"};
        EXPECT_EQ(errorOfCall("recognizeFromBytes", {{"bytes", png}}), notInitialized);
        // With an engine, empty bytes answer RECOGNITION_FAILED. The different code here shows
        // that the engine is checked before the image is decoded.
        EXPECT_EQ(errorOfCall("recognizeFromBytes", {{"bytes", Bytes{}}}), notInitialized);
        // The file is read before the engine is looked at.
        EXPECT_EQ(errorOfCall("recognizeFromPath", {{"imagePath", "/nope.png"}}),
                  (ErrorReply{"INVALID_ARG", "Could not open file: /nope.png"}));
        QTemporaryDir dir;
        // The same call with a readable file gets past the opening step, so now the missing engine
        // is what it reports.
        writeFile(dir.filePath("a.png"), png);
        EXPECT_EQ(errorOfCall("recognizeFromPath", {{"imagePath", dir.filePath("a.png").toStdString()}}),
                  notInitialized);
        // Compression does not depend on the engine, so the same host must still answer it with a
        // JPEG.
        const EncodableValue compressed =
            runTask(channel.invokeMethod("compressImage", EncodableMap{{"imageBytes", png}}));
        ASSERT_NE(compressed.GetIf<Bytes>(), nullptr);
        EXPECT_TRUE(isJpeg(*compressed.GetIf<Bytes>()));
    }
    // The host is gone by now, as its scope has ended. An unset variable is removed again rather
    // than left behind empty.
    if (hadPrevious) {
        qputenv("TESSDATA_PREFIX", previous);
    } else {
        qunsetenv("TESSDATA_PREFIX");
    }
}

} // namespace
} // namespace qv::test
