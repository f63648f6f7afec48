// The real plug-in library, loaded the way the runner loads it.
#include "support/run_task.h"
#include "support/test_paths.h"
#include "vistrel/client/missing_plugin_exception.h"
#include "vistrel/client/platform_exception.h"
#include "vistrel/client/plugin_host.h"
#include "vistrel/client/plugin_method_channel.h"

#include <gtest/gtest.h>
#include <optional>

namespace qv {
namespace {

using vistrel::EncodableList;
using vistrel::EncodableMap;
using vistrel::EncodableValue;
using Bytes = std::vector<std::uint8_t>;

// The fixture's channel and the raw host_.send() calls share this name, so malformed messages
// reach the same handler as well-formed calls.
constexpr char kChannel[] = "com.vistrel/text_recognition";

// What a call must come to: a returned value, a PlatformException or a MissingPluginException.
// expectReply() compares value after a normal return, and code and message after a
// PlatformException; a field its kind does not use stays at its default.
struct Expected {
    enum Kind { Success, Error, Missing } kind;
    QString code;
    QString message; // null: any message
    EncodableValue value;
};

// With no argument the value is a null EncodableValue, so success() demands a null reply and not
// just the absence of an error.
Expected success(EncodableValue value = {}) {
    return {Expected::Success, {}, {}, std::move(value)};
}
Expected missing() {
    return {Expected::Missing, {}, {}, {}};
}
Expected invalid(const char* message) {
    return {Expected::Error, "INVALID_ARG", message, {}};
}
// Without a message the QString stays null, which is different from empty: expectReply() then
// skips the text comparison, while invalid() pins the exact text.
Expected error(const char* code, const char* message = nullptr) {
    return {Expected::Error, code, message ? QString(message) : QString(), {}};
}

struct Case {
    const char* method;
    EncodableValue arguments;
    Expected expected;
};

// gtest builds a new fixture for each TEST_F, so each starts with a freshly loaded plug-in, and
// the cases within one test share it.
class VistrelPluginTest : public testing::Test {
protected:
    // A failed ASSERT in SetUp() keeps the test body from running, so no case is tried against a
    // host without its plug-in.
    void SetUp() override { ASSERT_TRUE(host_.load(qv::test::besideTestExecutable(VISTREL_PLUGIN_PATH))); }

    // Makes the call and checks whichever way it ended. Each branch first compares the kind, so a
    // call that returns where an exception was expected fails too.
    void expectReply(const Case& c) {
        // The variant index tells which type the arguments hold. Two cases of one method that both
        // pass a map get the same label.
        const std::string label =
            std::string(c.method) + " #" + std::to_string(c.arguments.Variant().index());
        try {
            const EncodableValue value = test::runTask(channel_.invokeMethod(c.method, c.arguments));
            EXPECT_EQ(c.expected.kind, Expected::Success) << label;
            EXPECT_EQ(value, c.expected.value) << label;
        } catch (const PlatformException& e) {
            EXPECT_EQ(c.expected.kind, Expected::Error) << label;
            EXPECT_EQ(e.code(), c.expected.code) << label;
            if (!c.expected.message.isNull()) {
                EXPECT_EQ(e.message(), c.expected.message) << label;
            }
            // Holds for each error, also where the case leaves the text open: there is some
            // message, and the details are null.
            EXPECT_FALSE(e.message().isEmpty()) << label;
            EXPECT_TRUE(e.details().IsNull()) << label;
        } catch (const MissingPluginException&) {
            EXPECT_EQ(c.expected.kind, Expected::Missing) << label;
        }
    }

    // channel_ is given the address of host_, so host_ has to be declared first: it is then built
    // before the channel and destroyed after it.
    PluginHost host_;
    PluginMethodChannel channel_{kChannel, &host_};
};

// Method names match exactly, including case: "Dispose" and "RecognizeFromPath" are as unknown as
// "foo". An unknown name is reported as missing whether or not arguments come with it.
TEST_F(VistrelPluginTest, DisposeAndUnknownNames) {
    // The rows run in order against one plug-in, so the last row must stay behind the "dispose"
    // rows to prove anything.
    const std::vector<Case> cases{
        {"dispose", {}, success()},
        {"dispose", EncodableMap{{"imagePath", "x"}}, success()},
        {"dispose", EncodableList{1}, success()},
        {"Dispose", {}, missing()},
        {"foo", {}, missing()},
        {"foo", EncodableMap{{"imagePath", "x"}}, missing()},
        {"RecognizeFromPath", EncodableMap{{"imagePath", "x"}}, missing()},
        // Calls after "dispose" are handled as before.
        {"recognizeFromPath", EncodableMap{{"imagePath", "/no/such.png"}},
         invalid("Could not open file: /no/such.png")},
    };
    for (const auto& c : cases) {
        expectReply(c);
    }
}

// For most methods the rows go from the outside in: arguments that are no map, then a key that is
// absent or of the wrong type, then well-typed input whose content is unusable. compressImage
// differs in the last step: it answers success with the same bytes.
TEST_F(VistrelPluginTest, ArgumentRules) {
    // Of the right type but neither an image nor a PDF, so these bytes pass the argument checks
    // and fail only in the work behind them.
    const Bytes bytes{1, 2, 3};
    const EncodableMap lines{{"Lot", "42"}};
    const std::vector<Case> cases{
        {"recognizeFromPath", {}, invalid("Arguments required")},
        {"recognizeFromPath", EncodableList{"/tmp/a.png"}, invalid("Arguments required")},
        {"recognizeFromPath", EncodableMap{}, invalid("imagePath required")},
        {"recognizeFromPath", EncodableMap{{"imagePath", EncodableValue()}}, invalid("imagePath required")},
        {"recognizeFromPath", EncodableMap{{"imagePath", 5}}, invalid("imagePath required")},
        {"recognizeFromBytes", "bytes", invalid("Arguments required")},
        {"recognizeFromBytes", EncodableMap{}, invalid("bytes required")},
        {"recognizeFromBytes", EncodableMap{{"bytes", EncodableList{1, 2}}}, invalid("bytes required")},
        {"recognizeFromBytes", EncodableMap{{"bytes", bytes}}, error("RECOGNITION_FAILED")},
        {"burnWatermark", {}, invalid("Arguments required")},
        {"burnWatermark", EncodableMap{{"imageBytes", bytes}}, invalid("imageBytes and lines required")},
        {"burnWatermark", EncodableMap{{"lines", lines}}, invalid("imageBytes and lines required")},
        {"burnWatermark", EncodableMap{{"imageBytes", bytes}, {"lines", EncodableMap{{"Lot", 42}}}},
         invalid("imageBytes and lines required")},
        {"burnWatermark", EncodableMap{{"imageBytes", bytes}, {"lines", EncodableMap{{1, "x"}}}},
         invalid("imageBytes and lines required")},
        {"burnWatermark", EncodableMap{{"imageBytes", bytes}, {"lines", lines}},
         error("WATERMARK_FAILED", "Could not burn watermark")},
        {"compressImage", EncodableMap{}, invalid("imageBytes required")},
        {"compressImage", EncodableMap{{"imageBytes", "abc"}}, invalid("imageBytes required")},
        {"compressImage", EncodableMap{{"imageBytes", bytes}}, success(bytes)},
        {"renderPdfPage", EncodableList{}, invalid("Arguments required")},
        {"renderPdfPage", EncodableMap{{"page", 1}, {"scale", 1.0}}, invalid("pdfBytes required")},
        {"renderPdfPage", EncodableMap{{"pdfBytes", bytes}}, error("PDF_RENDER_FAILED")},
        {"getPdfPageCount", {}, invalid("Arguments required")},
        {"getPdfPageCount", EncodableMap{{"pdfBytes", std::vector<std::int32_t>{1}}},
         invalid("pdfBytes required")},
        {"getPdfPageCount", EncodableMap{{"pdfBytes", bytes}}, error("PDF_READ_FAILED")},
    };
    for (const auto& c : cases) {
        expectReply(c);
    }
}

// The second literal is split because a hex escape takes in all hex digits after it: "\x05ab"
// would be one escape, not three characters. The explicit sizes 4 and 2 count the bytes.
TEST_F(VistrelPluginTest, MalformedMessagesGetTheEmptyReply) {
    for (const QByteArray& message : {QByteArray(),
                                      QByteArray("\x07\x05"
                                                 "ab",
                                                 4),
                                      QByteArray("\x03\x01", 2)}) {
        // send() takes the bytes as they are, whereas invokeMethod() could only produce
        // well-formed messages.
        EXPECT_TRUE(test::runTask(host_.send(kChannel, message)).isEmpty());
    }
}

TEST(VistrelPluginLifetime, EachRegistrarGetsItsOwnPluginDestroyedWithIt) {
    // Loaded and torn down twice in one process: a plug-in left behind or destroyed twice shows up
    // under ASan as a leak or a double free.
    for (int round = 0; round < 2; ++round) {
        // Declared inside the loop, so the host is torn down at the end of a round, before the
        // next one loads the library again.
        PluginHost host;
        ASSERT_TRUE(host.load(qv::test::besideTestExecutable(VISTREL_PLUGIN_PATH)));
        EXPECT_TRUE(test::runTask(PluginMethodChannel(kChannel, &host).invokeMethod("dispose")).IsNull());
    }
}

} // namespace
} // namespace qv
