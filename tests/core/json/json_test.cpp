/*
 * Checks the qv::json reading and writing helpers against short literal JSON texts. Most tests
 * parse one object with obj() and then ask helpers for its keys, which puts present, null, absent
 * and wrongly typed values side by side. Refused input is expected as JsonReadError, and some
 * tests also check the key that the error carries. The last test streams a list through
 * forEachElement instead and compares character pointers, since equal contents can't show whether
 * two strings share storage.
 */
#include "core/json/json.h"
#include "core/json/json_dates.h"
#include "core/json/json_loose.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <string>
#include <vector>

using qv::JsonReadError;
using qv::ordered_json;
namespace json = qv::json;

namespace {

ordered_json obj(const char* text) { return json::parse(std::string_view(text)); }

} // namespace

TEST(JsonWrite, KeepsKeyOrderRealsAndUtf8) {
    const auto v = obj(R"({"b":2.0,"a":12,"c":12.0,"t":"Zürich ✓"})");
    // "b" stands before "a", so an object that sorted its keys would write a different text. The
    // fraction in 12.0 has to survive as well, or the value would read back as an integer.
    EXPECT_EQ(json::writeCompact(v), R"({"b":2.0,"a":12,"c":12.0,"t":"Zürich ✓"})");
    EXPECT_TRUE(v["a"].is_number_integer());
    EXPECT_TRUE(v["c"].is_number_float());
}

TEST(JsonWrite, ReplacesInvalidUtf8) {
    // The literal is split after \xff because a hex escape swallows every hex digit that follows,
    // and b is one. The byte 0xFF can't occur in UTF-8, so it comes out as U+FFFD, the bytes EF BF
    // BD.
    ordered_json v = {{"t", std::string("a\xff" "b")}};
    EXPECT_EQ(json::writeCompact(v), "{\"t\":\"a\xEF\xBF\xBD" "b\"}");
}

TEST(JsonParse, BadTextThrowsReadError) {
    EXPECT_THROW(json::parse(std::string_view("{")), JsonReadError);
    EXPECT_THROW(json::parse(QString("[1,")), JsonReadError);
}

// One number as JSON source, with the outcome for toInt (strict) and toIntTruncated (trunc). A
// result counts only when its flag is true; the 0 in a refused case is filler. The value is pasted
// into an object as it stands, so a text has to bring its own quotes.
struct IntCase {
    const char* value;
    bool strictOk;
    qint64 strict;
    bool truncOk;
    qint64 trunc;
};

TEST(JsonRead, IntegerRules) {
    // 12.0 separates the two readers: toInt refuses a real even when it is whole, while
    // toIntTruncated accepts it. Truncation goes toward zero, so -2.9 gives -2 and not -3.
    // 18446744073709551615 is 2^64 - 1, which doesn't fit a signed 64-bit integer, so both refuse
    // it rather than wrap to -1.
    const IntCase cases[] = {
        {"12", true, 12, true, 12},       {"-3", true, -3, true, -3},    {"12.0", false, 0, true, 12},
        {"2.9", false, 0, true, 2},       {"-2.9", false, 0, true, -2},  {"\"12\"", false, 0, false, 0},
        {"true", false, 0, false, 0},     {"1e400", false, 0, false, 0}, {"9223372036854775807", true, INT64_MAX, true, INT64_MAX},
        {"18446744073709551615", false, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = std::string("{\"k\":") + c.value + "}";
        ordered_json o;
        // Only the parsing is guarded here. The readers run after the block, so an error from them
        // can't be mistaken for a text that the parser refused.
        try {
            o = obj(text.c_str());
        } catch (const JsonReadError&) {
            EXPECT_FALSE(c.strictOk || c.truncOk); // 1e400 is out of range for the parser itself
            continue;
        }
        if (c.strictOk) {
            EXPECT_EQ(json::toInt(o, "k"), c.strict);
        } else {
            EXPECT_THROW(json::toInt(o, "k"), JsonReadError);
        }
        if (c.truncOk) {
            EXPECT_EQ(json::toIntTruncated(o, "k"), c.trunc);
        } else {
            EXPECT_THROW(json::toIntTruncated(o, "k"), JsonReadError);
        }
    }
}

TEST(JsonRead, AbsentAndNullUseFallbackButOtherKindsFail) {
    const auto o = obj(R"({"n":null,"s":"x","i":3,"r":2.5,"b":true})");
    // The fallback stands in for null and for a missing key, but not for a value of the wrong
    // kind: "s" throws although 7 is offered. Without a fallback, a missing key throws too.
    EXPECT_EQ(json::toInt(o, "n", 7), 7);
    EXPECT_EQ(json::toInt(o, "missing", 7), 7);
    EXPECT_THROW(json::toInt(o, "s", 7), JsonReadError);
    EXPECT_THROW(json::toInt(o, "missing"), JsonReadError);
    EXPECT_EQ(json::toOptInt(o, "n"), std::nullopt);
    EXPECT_EQ(json::toOptInt(o, "i"), 3);

    EXPECT_EQ(json::toTextOrEmpty(o, "n"), "");
    EXPECT_EQ(json::toTextOrEmpty(o, "missing"), "");
    EXPECT_THROW(json::toTextOrEmpty(o, "i"), JsonReadError);
    EXPECT_THROW(json::toText(o, "n"), JsonReadError);
    EXPECT_EQ(json::toOptText(o, "s"), QString("x"));
    EXPECT_EQ(json::toOptText(o, "n"), std::nullopt);

    EXPECT_DOUBLE_EQ(json::toReal(o, "r"), 2.5);
    // toReal is strict about the kind and refuses the integer 3, while toNumber takes the same
    // value as 3.0.
    EXPECT_THROW(json::toReal(o, "i"), JsonReadError);
    EXPECT_DOUBLE_EQ(json::toNumber(o, "i"), 3.0);
    EXPECT_TRUE(json::toBool(o, "b"));
    EXPECT_THROW(json::toBool(o, "i"), JsonReadError);
}

TEST(JsonRead, ErrorNamesTheKey) {
    const auto o = obj(R"({"timeoutInSeconds":"x"})");
    // EXPECT_THROW would check only the type. Catching by hand gives access to the key and the
    // message, and FAIL() reports the case where nothing was thrown.
    try {
        json::toInt(o, "timeoutInSeconds");
        FAIL() << "expected a read error";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.key(), "timeoutInSeconds");
        EXPECT_NE(std::string(e.what()).find("timeoutInSeconds"), std::string::npos);
    }
}

TEST(JsonRead, TruthyIsTrueOrOneOnly) {
    const auto o = obj(R"({"t":true,"one":1,"oneR":1.0,"f":false,"zero":0,"two":2,"s":"1","n":null})");
    EXPECT_TRUE(json::toTruthy(o, "t"));
    EXPECT_TRUE(json::toTruthy(o, "one"));
    EXPECT_TRUE(json::toTruthy(o, "oneR"));
    // Nothing here throws, unlike with toBool: the number 2, the text "1", null and a missing key
    // all count as false.
    for (const char* k : {"f", "zero", "two", "s", "n", "missing"}) {
        EXPECT_FALSE(json::toTruthy(o, k)) << k;
    }
}

TEST(JsonRead, ListOrObjectGivenAsJsonText) {
    const auto o = obj(R"({"l":[1,2],"lt":"[3]","bad":"{}","o":{"a":1},"ot":"{\"a\":2}","notjson":"[","num":5})");
    EXPECT_EQ(json::toListOrText(o, "l"), obj("[1,2]"));
    EXPECT_EQ(json::toListOrText(o, "lt"), obj("[3]"));
    EXPECT_EQ(json::toListOrText(o, "missing"), ordered_json::array());
    // Three ways to fail: "bad" decodes, but to an object; "notjson" doesn't parse; "num" is
    // neither a list nor a text. A missing list, by contrast, reads as an empty one.
    EXPECT_THROW(json::toListOrText(o, "bad"), JsonReadError);
    EXPECT_THROW(json::toListOrText(o, "notjson"), JsonReadError);
    EXPECT_THROW(json::toListOrText(o, "num"), JsonReadError);
    EXPECT_EQ(*json::toObjectOrText(o, "o"), obj(R"({"a":1})"));
    EXPECT_EQ(*json::toObjectOrText(o, "ot"), obj(R"({"a":2})"));
    EXPECT_EQ(json::toObjectOrText(o, "missing"), std::nullopt);
    EXPECT_THROW(json::toObjectOrText(o, "lt"), JsonReadError);
}

TEST(JsonRead, TextList) {
    EXPECT_EQ(json::toTextList(obj(R"({"l":["x","y"]})"), "l"), QStringList({"x", "y"}));
    // One element of another kind fails the whole list; it is neither skipped nor converted.
    EXPECT_THROW(json::toTextList(obj(R"({"l":["x",1]})"), "l"), JsonReadError);
}

TEST(JsonRead, OptionalNumbersKeepAbsentAndKeepTheirKind) {
    const auto o = obj(R"({"n":null,"i":3,"r":3.9,"neg":-3.9,"s":"3"})");
    EXPECT_EQ(json::toOptIntTruncated(o, "n"), std::nullopt);
    EXPECT_EQ(json::toOptIntTruncated(o, "missing"), std::nullopt);
    EXPECT_EQ(json::toOptIntTruncated(o, "r"), 3);
    EXPECT_EQ(json::toOptIntTruncated(o, "neg"), -3);
    EXPECT_THROW(json::toOptIntTruncated(o, "s"), JsonReadError);
    EXPECT_EQ(json::toOptReal(o, "n"), std::nullopt);
    EXPECT_EQ(json::toOptReal(o, "r"), 3.9);
    EXPECT_THROW(json::toOptReal(o, "i"), JsonReadError);
    // The real 4.0 is written with its fraction, so it would read back as a real and not as an
    // integer.
    EXPECT_EQ(json::writeCompact(json::orNull(std::optional<double>(4.0))), "4.0");
    EXPECT_TRUE(json::orNull(std::optional<QString>()).is_null());
}

TEST(JsonRead, ObjectNestedAsTextAndTextListOrText) {
    const auto o = obj(R"({"t":"{\"a\":1}","o":{"a":1},"l":"[1]","bad":"{","n":null,)"
                       R"("tl":"[\"1\",\"4\"]","ta":["2"],"mixed":["1",4]})");
    EXPECT_EQ(*json::toObjectInText(o, "t"), obj(R"({"a":1})"));
    EXPECT_EQ(json::toObjectInText(o, "n"), std::nullopt);
    // toObjectInText takes nothing but text, so it refuses the real object under "o" that
    // toObjectOrText would accept. "l" decodes to a list and "bad" doesn't parse; even then the
    // error has to name the outer key.
    for (const char* key : {"o", "l", "bad"}) {
        SCOPED_TRACE(key);
        try {
            json::toObjectInText(o, key);
            ADD_FAILURE() << "read without error";
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.key(), key);
        }
    }
    EXPECT_EQ(json::toTextListOrText(o, "tl"), QStringList({"1", "4"}));
    EXPECT_EQ(json::toTextListOrText(o, "ta"), QStringList({"2"}));
    EXPECT_EQ(json::toTextListOrText(o, "n"), QStringList());
    EXPECT_THROW(json::toTextListOrText(o, "mixed"), JsonReadError);
}

TEST(JsonRead, EitherKeyPrefersTheFirstPresentValue) {
    const struct {
        const char* row;
        const char* read;
    } cases[] = {
        {R"({"A":1,"a":2})", "A"}, {R"({"A":null,"a":2})", "a"}, {R"({"a":2})", "a"},
        {R"({})", "a"},            {R"({"A":"x"})", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The result is the name of the key to read, not its value. A null under "A" counts as
        // absent, but a value of any kind, such as the text "x", makes "A" win. With neither key
        // present the answer is "a".
        EXPECT_EQ(json::eitherKey(obj(c.row), "A", "a"), c.read);
    }
}

TEST(JsonRead, OptionalRecordAndLenientDate) {
    const auto o = obj(R"({"r":{"v":2},"n":null,"s":"x","d":"2025-01-02T03:04:05.000","bad":"soon","num":5})");
    // The reader runs on the nested object, so the 2 comes from "v" inside "r". A null gives
    // nullopt, and a text in place of the object throws.
    const auto readV = [](const ordered_json& r) { return json::toInt(r, "v"); };
    EXPECT_EQ(json::toOptRecord(o, "r", readV), 2);
    EXPECT_EQ(json::toOptRecord(o, "n", readV), std::nullopt);
    EXPECT_THROW(json::toOptRecord(o, "s", readV), JsonReadError);

    EXPECT_EQ(json::toDateTimeIfParses(o, "d"), qv::DateTime::fromParts(2025, 1, 2, 3, 4, 5));
    // The leniency covers the content, not the kind: a text that is no date gives nullopt, while
    // the number 5 throws.
    EXPECT_EQ(json::toDateTimeIfParses(o, "bad"), std::nullopt);
    EXPECT_EQ(json::toDateTimeIfParses(o, "n"), std::nullopt);
    EXPECT_THROW(json::toDateTimeIfParses(o, "num"), JsonReadError);
    // The last two parts are 6 milliseconds and 7 microseconds, each padded to three digits, which
    // gives .006007.
    EXPECT_EQ(json::localDateOrNull(qv::DateTime::fromParts(2025, 1, 2, 3, 4, 5, 6, 7)), "2025-01-02T03:04:05.006007");
    EXPECT_TRUE(json::localDateOrNull(std::nullopt).is_null());
}

TEST(JsonRead, AnyValueAsTextNeverFails) {
    ordered_json o = obj(R"({"t":"x","i":12,"r":12.5,"b":true,"n":null,"l":[1,"a"]})");
    o["bad"] = ordered_json::array({std::string("a\xff" "b")}); // invalid UTF-8 in a nested text
    // A text comes back bare, while a list is written as compact JSON, so its inner texts keep
    // their quotes. Null and a missing key both give an empty text.
    const std::pair<const char*, QString> cases[] = {
        {"t", "x"}, {"i", "12"}, {"r", "12.5"}, {"b", "true"}, {"n", ""}, {"missing", ""}, {"l", R"([1,"a"])"},
        {"bad", QString::fromUtf8("[\"a\xEF\xBF\xBD" "b\"]")},
    };
    for (const auto& [key, text] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(json::toAnyText(o, key), text);
    }
}

// While a long list is read element by element, a short text read again shares the characters of the one
// read before, in the rows and in the texts read inside them; every text reads as on its own, and once
// the list is read (or in a short list) nothing is shared.
TEST(JsonRead, ShortTextsOfALongListShareTheirCharacters) {
    // The lengths 31, 32 and 33 surround the limit for sharing, which the check below counts in
    // UTF-8 bytes. The last text needs its explicit length, because otherwise it would end at the
    // NUL.
    const std::string texts[] = {"",
                                 "a",
                                 "In Progress",
                                 std::string(31, 'x'),
                                 std::string(32, 'y'),
                                 std::string(33, 'z'),
                                 "Zürich ✓ 😀",
                                 std::string("a\0b", 3)};
    // Row i carries text i % 8, so row 10 repeats the "In Progress" of row 2. The same text also
    // sits in "inner", a list encoded as text, which gives the nested read something to share.
    const auto listOf = [&texts](int rows) {
        ordered_json list = ordered_json::array();
        for (int i = 0; i < rows; ++i) {
            const std::string& text = texts[std::size_t(i) % std::size(texts)];
            list.push_back({{"t", text},
                            {"room", "Room " + std::to_string(i % 2000)},
                            {"inner", json::writeCompact(ordered_json::array({text, i}))}});
        }
        return QByteArray::fromStdString(json::writeCompact(list));
    };
    for (const int rows : {40, 4000}) {
        SCOPED_TRACE(rows);
        const QByteArray list = listOf(rows);
        // Guards the setup: the short list must stay below 64 KiB and the long one must reach it,
        // or the two passes wouldn't show the difference.
        ASSERT_EQ(list.size() >= 64 * 1024, rows == 4000);
        // Keeping the strings keeps their buffers alive. Otherwise a freed address could be used
        // again and look like sharing.
        std::vector<QString> read;
        std::vector<QString> readInside;
        int row = 0;
        json::forEachElement(list, [&](const ordered_json& element, std::size_t) {
            const std::string& text = texts[std::size_t(row) % std::size(texts)];
            read.push_back(json::toText(element, "t"));
            EXPECT_EQ(read.back(), QString::fromStdString(text));
            EXPECT_EQ(json::toAnyText(element, "room"),
                      QString::fromStdString("Room " + std::to_string(row % 2000)));
            json::forEachElement(std::string_view(element.at("inner").get_ref<const std::string&>()),
                                 [&](const ordered_json& inner, std::size_t) {
                                     // Each inner list is a text followed by the row number.
                                     // Skipping the number leaves one entry per row, so readInside
                                     // and read line up by index.
                                     if (inner.is_string()) {
                                         readInside.push_back(
                                             json::textOf(inner.get_ref<const std::string&>()));
                                         EXPECT_EQ(readInside.back(), QString::fromStdString(text));
                                     }
                                 });
            ++row;
        });
        ASSERT_EQ(row, rows);
        const std::size_t kinds = std::size(texts);
        for (std::size_t i = 0; i < kinds; ++i) {
            const QString& first = read[i];
            const QString& again = read[i + kinds];
            const bool shared = first.constData() == again.constData() && !first.isEmpty();
            // At 4000 rows the 32 y's are shared and the 33 z's are not; at 40 rows nothing is.
            // Empty texts are left out because empty QStrings can point to the same static data
            // anyway.
            EXPECT_EQ(shared, rows == 4000 && texts[i].size() <= 32 && !texts[i].empty()) << texts[i];
            EXPECT_EQ(readInside[i].constData() == first.constData() && !first.isEmpty(), shared) << texts[i];
        }
    }
    // The first string stays alive during the second read, so equal pointers could only mean that
    // sharing went on after the list.
    const QString once = json::textOf("In Progress");
    EXPECT_NE(json::textOf("In Progress").constData(), once.constData());
}
