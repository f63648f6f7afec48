/*
 * Checks the parts of the hub protocol on plain bytes and JSON, without a network. HubFrameReader
 * cuts a byte stream at the 0x1e separator and hands out whole records along with a list of
 * problems for those it skipped. HubMessage::fromJson then checks the shape of a record and throws
 * HubError if it does not fit, while the negotiation code does the same for the answer that
 * precedes the socket. The reader keeps an unfinished tail between calls, so the order of the
 * append calls matters in each test.
 */
#include "core/hub/hub_error.h"
#include "core/hub/hub_frame_reader.h"
#include "core/hub/hub_message.h"
#include "core/hub/hub_negotiation.h"
#include "deep_records.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <string_view>

namespace qv {
namespace {

// Whole byte strings are compared, so the order of the keys, the missing white space and the
// closing separator are all part of the check.
TEST(HubMessageTest, EncodesAsCompactJsonEndedBySeparator) {
    EXPECT_EQ(HubHandshake::request(), QByteArray("{\"protocol\":\"json\",\"version\":1}\x1e"));
    EXPECT_EQ(HubMessage::invocation("Connect", {"A B (mobile)", "17", 2}, QString("0")).encode(),
              QByteArray("{\"type\":1,\"invocationId\":\"0\",\"target\":\"Connect\",\"arguments\":[\"A B "
                         "(mobile)\",\"17\",2]}\x1e"));
    // Without an invocation id the key is left out, not written as null, while an empty argument
    // list is still written.
    EXPECT_EQ(HubMessage::invocation("X", ordered_json::array()).encode(),
              QByteArray("{\"type\":1,\"target\":\"X\",\"arguments\":[]}\x1e"));
    EXPECT_EQ(HubMessage::ping().encode(), QByteArray("{\"type\":6}\x1e"));
}

TEST(HubMessageTest, ReadsEachKindAndRejectsBrokenOnes) {
    const HubMessage completion =
        HubMessage::fromJson(json::parse(std::string_view(R"({"type":3,"invocationId":"4","result":5})")));
    EXPECT_EQ(completion.invocationId, QString("4"));
    EXPECT_EQ(completion.result, ordered_json(5));
    const HubMessage failed =
        HubMessage::fromJson(json::parse(std::string_view(R"({"type":3,"invocationId":"4","error":"no"})")));
    EXPECT_EQ(failed.error, QString("no"));
    const HubMessage close = HubMessage::fromJson(
        json::parse(std::string_view(R"({"type":7,"error":"bye","allowReconnect":true})")));
    EXPECT_TRUE(close.allowReconnect);

    // Each text breaks one rule, in this order: not an object, no type, type given as text,
    // unknown type, invocation without a target, arguments that are no array, completion without
    // an invocation id.
    for (const char* broken :
         {R"([])", R"({})", R"({"type":"1"})", R"({"type":9})", R"({"type":1,"arguments":[]})",
          R"({"type":1,"target":"x","arguments":{}})", R"({"type":3})"}) {
        EXPECT_THROW(HubMessage::fromJson(json::parse(std::string_view(broken))), HubError) << broken;
    }
}

TEST(HubNegotiationTest, BuildsUrlsAndReadsTheAnswer) {
    const QUrl hub("https://10.1.2.3:5001/RUKWS/hubs/presence");
    EXPECT_EQ(HubNegotiation::negotiateUrl(hub).toString(),
              "https://10.1.2.3:5001/RUKWS/hubs/presence/negotiate?negotiateVersion=1");
    // The token may hold characters that mean something in a query, so it has to be
    // percent-encoded: "a+b/c=" becomes "a%2Bb%2Fc%3D". The scheme follows the hub's, https to wss
    // and http to ws.
    EXPECT_EQ(HubNegotiation::webSocketUrl(hub, "a+b/c=").toString(QUrl::FullyEncoded),
              "wss://10.1.2.3:5001/RUKWS/hubs/presence?id=a%2Bb%2Fc%3D");
    EXPECT_EQ(HubNegotiation::webSocketUrl(QUrl("http://h/x"), "t").toString(), "ws://h/x?id=t");

    const auto ok = HubNegotiation::fromResponse(
        R"({"negotiateVersion":1,"connectionId":"c","connectionToken":"t","availableTransports":[{"transport":"WebSockets","transferFormats":["Text","Binary"]}]})");
    EXPECT_EQ(ok.connectionToken, "t");
    EXPECT_EQ(ok.connectionId, "c");
    // Refused are text that is not JSON, an answer that carries an error, one with a connection id
    // but no token, and one that offers no WebSockets transport.
    for (
        const char* broken :
        {"not json", R"({"error":"down"})",
         R"({"negotiateVersion":1,"connectionId":"c","availableTransports":[]})",
         R"({"negotiateVersion":1,"connectionToken":"t","availableTransports":[{"transport":"LongPolling","transferFormats":["Text"]}]})"}) {
        EXPECT_THROW(HubNegotiation::fromResponse(broken), HubError) << broken;
    }
    // Past the reader's nesting limit: refused like any answer that does not read.
    EXPECT_THROW(
        HubNegotiation::fromResponse("{\"a\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}"),
        HubError);
}

TEST(HubFrameReaderTest, JoinsSplitRecordsAndSplitsJoinedOnes) {
    HubFrameReader reader;
    EXPECT_TRUE(reader.append("{\"type\":").records.isEmpty());
    // The first piece completes the record begun above, {} is whole, and the rest, {"a", stays in
    // the buffer until the next append ends it.
    const auto out = reader.append("6}\x1e{}\x1e{\"a\"");
    ASSERT_EQ(out.records.size(), 2);
    EXPECT_EQ(out.records.at(0), json::parse(std::string_view(R"({"type":6})")));
    EXPECT_EQ(out.records.at(1), ordered_json::object());
    // value(0) yields a default element if the list is empty, so a missing record shows up as a
    // failed comparison and not as an access out of range.
    EXPECT_EQ(reader.append(":1}\x1e").records.value(0), json::parse(std::string_view(R"({"a":1})")));
    EXPECT_EQ(reader.bufferedBytes(), 0);
}

TEST(HubFrameReaderTest, SkipsBrokenAndOversizedRecordsAndGoesOn) {
    // The limit is 32 bytes. The 40 bytes without a separator are reported at once and dropped, so
    // an endless record cannot fill the buffer.
    HubFrameReader reader(32);
    auto out = reader.append("{broken\x1e");
    EXPECT_EQ(out.problems.size(), 1);
    out = reader.append(QByteArray(40, 'x'));
    EXPECT_EQ(out.problems.size(), 1);
    EXPECT_EQ(reader.bufferedBytes(), 0);
    EXPECT_TRUE(reader.append(QByteArray(40, 'y')).records.isEmpty()); // still inside the oversized record
    // "zz" still belongs to the oversized record. Its separator ends the skipping, and the ping
    // behind it is read as usual.
    out = reader.append("zz\x1e{\"type\":6}\x1e");
    ASSERT_EQ(out.records.size(), 1);
    EXPECT_EQ(out.records.at(0), json::parse(std::string_view(R"({"type":6})")));
    // One byte past the limit is refused even when the separator arrives in the same chunk, so the
    // limit also holds for complete records.
    out = reader.append(QByteArray(33, ' ') + "\x1e");
    EXPECT_EQ(out.problems.size(), 1);
}

// Nesting is bounded by the one reader: a record past its limit is one problem and the next record still
// arrives. Past the limit by far, reading it recursively would overflow the stack.
TEST(HubFrameReaderTest, SkipsRecordsNestedPastTheLimitAndGoesOn) {
    const QByteArray ping = HubMessage::ping().encode();
    HubFrameReader reader;
    for (const qsizetype depth : {1000, 100000, 400000}) {
        SCOPED_TRACE(depth);
        const QByteArray deep = test::presenceListNested(depth);
        auto out = reader.append(deep + ping);
        ASSERT_EQ(out.problems.size(), 1);
        EXPECT_EQ(out.problems.at(0), test::skippedRecordLine(deep));
        ASSERT_EQ(out.records.size(), 1);
        EXPECT_EQ(HubMessage::fromJson(std::move(out.records[0])).type, HubMessage::Type::Ping);
        EXPECT_EQ(reader.bufferedBytes(), 0);
    }
    // Split over frames, as a socket may deliver it.
    const QByteArray deep = test::presenceListNested(100000);
    // Half a record is merely buffered. The problem is reported once, when the separator arrives
    // with the second half.
    EXPECT_TRUE(reader.append(deep.first(deep.size() / 2)).problems.isEmpty());
    const auto out = reader.append(deep.sliced(deep.size() / 2) + ping);
    EXPECT_EQ(out.problems.size(), 1);
    EXPECT_EQ(out.records.size(), 1);
}

TEST(HubFrameReaderTest, ReadsARecordNestedWithinTheLimit) {
    HubFrameReader reader;
    auto out = reader.append(test::presenceListNested(500));
    EXPECT_TRUE(out.problems.isEmpty());
    ASSERT_EQ(out.records.size(), 1);
    const HubMessage message = HubMessage::fromJson(std::move(out.records[0]));
    EXPECT_EQ(message.target, "onPresenceList");
    qsizetype depth = 0;
    // arguments is itself the outermost of the 500 nested arrays. The loop goes down through the
    // first element of each and stops at the empty one without counting it.
    for (const ordered_json* level = &message.arguments; level->is_array() && !level->empty();
         level = &level->front()) {
        ++depth;
    }
    EXPECT_EQ(depth, 499); // the innermost array is empty
}

// Random bytes, truncated JSON and missing separators: the reader neither crashes nor grows.
TEST(HubFrameReaderTest, SurvivesAFuzzedStream) {
    // The fixed seed makes every run feed the same stream, so a failure can be repeated.
    QRandomGenerator random(20240605);
    const QByteArray valid = HubMessage::invocation("onDeviceConnected", {{{"connectionId", "c1"}}}).encode();
    HubFrameReader reader(256);
    int parsed = 0;
    for (int i = 0; i < 5000; ++i) {
        QByteArray chunk;
        switch (random.bounded(4)) {
        case 0:
            // Lengths run from 1 to 299, so some chunks exceed the limit of 256 all by themselves.
            chunk.resize(random.bounded(1, 300));
            for (char& c : chunk) {
                c = static_cast<char>(random.bounded(256));
            }
            break;
        case 1:
            // The upper bound is exclusive, so at least the separator is always cut off.
            chunk = valid.left(random.bounded(1, int(valid.size())));
            break;
        case 2:
            chunk = valid;
            // Only the separator goes, so a complete JSON text runs into whatever the next chunk
            // brings.
            chunk.chop(1);
            break;
        default:
            chunk = valid;
        }
        const auto out = reader.append(chunk);
        for (const auto& record : out.records) {
            // Random pieces can form valid JSON that is no hub message. HubError is the one
            // accepted answer to that; another exception fails the test.
            try {
                HubMessage::fromJson(record);
                ++parsed;
            } catch (const HubError&) {
            }
        }
        ASSERT_LE(reader.bufferedBytes(), 256);
    }
    // Throws away the tail the stream left behind, which would otherwise become the start of the
    // next record and spoil it.
    reader.reset();
    EXPECT_EQ(reader.append(valid).records.size(), 1);
    // Without this a reader that dropped everything would pass too.
    EXPECT_GT(parsed, 0);
}

} // namespace
} // namespace qv
