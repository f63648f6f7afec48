/*
 * Pins down how the lenient JSON readers treat values of an unexpected kind: they yield a
 * fallback, an empty list or no date, and do not throw. Most tests walk a table of JSON texts,
 * parse each with value() and compare the reader's result, then try the overloads that look a key
 * up in an object first. The last test instead compares two ways of reading a list held in a text,
 * which must agree in results and in errors.
 */
#include "core/json/json.h"
#include "core/json/json_dates.h"
#include "core/json/json_loose.h"

#include <gtest/gtest.h>
#include <limits>

using qv::DateTime;
using qv::JsonReadError;
using qv::ordered_json;
namespace json = qv::json;

namespace {

// Parses strictly, so each row must itself be valid JSON; broken input is placed inside a JSON
// string.
ordered_json value(const char* text) { return json::parse(std::string_view(text)); }

// Dates are compared as text, so a date and its absence go through the same check and a failure
// prints something readable.
QString written(const std::optional<DateTime>& date) { return date ? date->toIso8601() : QStringLiteral("(none)"); }

} // namespace

TEST(JsonLenient, IntegerFromNumbersAndTexts) {
    struct Case {
        const char* value;
        qint64 expected; // with fallback 7
    };
    // Numbers are cut towards zero, so -7.9 gives -7. Texts may have blanks around them, a sign
    // and a 0x prefix, but no fraction: "12.5" falls back although the number 7.9 is taken. One
    // past the largest qint64 falls back too and neither wraps nor stops at the limit. Booleans do
    // not count as 0 and 1.
    const Case cases[] = {
        {"12", 12},
        {"-3", -3},
        {"7.9", 7},
        {"-7.9", -7},
        {"2.0", 2},
        {"\"42\"", 42},
        {"\" -3 \"", -3},
        {"\"+5\"", 5},
        {"\"0x10\"", 16},
        {"\"0XfF\"", 255},
        {"\"-0x10\"", -16},
        {"\"9223372036854775807\"", std::numeric_limits<qint64>::max()},
        {"\"-9223372036854775808\"", std::numeric_limits<qint64>::min()},
        {"\"9223372036854775808\"", 7},
        {"18446744073709551615", 7},
        {"1e300", 7},
        {"\"\"", 7},
        {"\"  \"", 7},
        {"\"12abc\"", 7},
        {"\"1 2\"", 7},
        {"\"0x\"", 7},
        {"\"12.5\"", 7},
        {"\"--1\"", 7},
        {"true", 7},
        {"false", 7},
        {"null", 7},
        {"[1]", 7},
        {"{\"a\":1}", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(json::_toInt(value(c.value), 7), c.expected);
    }
    // Keyed: an absent key takes the fallback, which is 0 unless given.
    const auto row = value(R"({"n":"0x10","t":true})");
    EXPECT_EQ(json::_toInt(row, "n"), 16);
    // A key that is present but holds the wrong kind of value takes the fallback as well.
    EXPECT_EQ(json::_toInt(row, "t"), 0);
    EXPECT_EQ(json::_toInt(row, "missing"), 0);
    EXPECT_EQ(json::_toInt(row, "missing", 1), 1);
}

TEST(JsonLenient, IntegerListFromArrayOrJsonText) {
    struct Case {
        const char* value;
        QList<qint64> expected;
    };
    // A list may come as an array or as a text holding one. Its elements are read one by one as
    // integers with 0 as fallback, so "x" becomes 0 and keeps its place. Text that does not parse,
    // or holds something other than a list, gives an empty list; a lone 5 does not become a list
    // of one.
    const Case cases[] = {
        {R"("[2,\"6\",7.9]")", {2, 6, 7}},
        {R"([4,"x"])", {4, 0}},
        {R"([2,4])", {2, 4}},
        {R"(" [1,\"3\",5.9] ")", {1, 3, 5}},
        {R"("  ")", {}},
        {R"("")", {}},
        {R"("[1,")", {}},
        {R"("{\"a\":1}")", {}},
        {R"("5")", {}},
        {R"(5)", {}},
        {R"(null)", {}},
        {R"({"a":[1]})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(json::_toIntList(value(c.value)), c.expected);
    }
    EXPECT_EQ(json::_toIntList(value(R"({"d":"[1,2]"})"), "d"), (QList<qint64>{1, 2}));
    EXPECT_TRUE(json::_toIntList(value("{}"), "d").isEmpty());
}

TEST(JsonLenient, DateOnlyFromAParsingText) {
    struct Case {
        const char* value;
        std::optional<DateTime> expected;
    };
    // Only texts are read as dates: the number 20250701 gives none, though its digits look like
    // one. White space around the text is dropped, and the fraction .000001 arrives as 0
    // milliseconds and 1 microsecond.
    const Case cases[] = {
        {R"("2025-07-01T10:00:00Z")", DateTime::fromParts(2025, 7, 1, 10, 0, 0, 0, 0, DateTime::Spec::Utc)},
        {R"("  2024-03-05 ")", DateTime::fromParts(2024, 3, 5)},
        {R"("\t\n\u000b\u000c\r2024-03-05")", DateTime::fromParts(2024, 3, 5)},
        {R"("\u00a02024-03-05\u3000")", DateTime::fromParts(2024, 3, 5)}, // white space beyond ASCII
        {R"("                                                            2024-03-05")", DateTime::fromParts(2024, 3, 5)},
        {R"("2025-11-30T23:59:59.000001")", DateTime::fromParts(2025, 11, 30, 23, 59, 59, 0, 1)},
        {R"("")", std::nullopt},
        {R"("   ")", std::nullopt},
        {R"("soon")", std::nullopt},
        {R"(20250701)", std::nullopt},
        {R"(true)", std::nullopt},
        {R"(null)", std::nullopt},
        {R"(["2025-07-01"])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(written(json::_toDate(value(c.value))), written(c.expected));
    }
    EXPECT_EQ(written(json::_toDate(value("{}"), "d")), written(std::nullopt));
    // A text with an offset comes back marked as UTC, here +02:00.
    EXPECT_TRUE(json::_toDate(value(R"({"d":"2024-03-05T23:30:00+02:00"})"), "d")->isUtc());
}

TEST(JsonLenient, AnyTextWithTheKeysDefault) {
    const auto row = value(R"({"s":"x","e":"","i":2,"r":2.5,"b":true,"n":null})");
    // The default replaces only null and a missing key. An empty text is a value and stays empty,
    // and numbers and booleans are written out as in JSON.
    EXPECT_EQ(json::toAnyText(row, "s", "d"), "x");
    EXPECT_EQ(json::toAnyText(row, "e", "d"), "");
    EXPECT_EQ(json::toAnyText(row, "i", "d"), "2");
    EXPECT_EQ(json::toAnyText(row, "r", "d"), "2.5");
    EXPECT_EQ(json::toAnyText(row, "b", "d"), "true");
    EXPECT_EQ(json::toAnyText(row, "n", "d"), "d");
    EXPECT_EQ(json::toAnyText(row, "missing", "d"), "d");
    EXPECT_EQ(json::toAnyText(row, "missing"), "");
}

// A text holding a list, read element by element, gives what reading it whole gives: trimmed as
// QString::trimmed() trims, a blank text nothing, bad UTF-8 read as U+FFFD, bad JSON the same error.
TEST(JsonLenient, ListsInTextsReadElementByElementAsWhole) {
    // \xC2\xA0 is a no-break space in UTF-8, which the trimming has to remove as well, and \xFF is
    // a byte that valid UTF-8 never contains.
    const std::string texts[] = {" [1, {\"a\":\"x\"}]\n",
                                 "[]",
                                 "   ",
                                 "",
                                 "{\"a\":1}",
                                 "\"x\"",
                                 "[1,]",
                                 "\xC2\xA0[1]\xC2\xA0",
                                 "[\"\xFF\"]",
                                 "[-0, 0]",
                                 "\t[[1],[2]] "};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::optional<ordered_json> whole;
        std::string wholeError;
        try {
            whole = json::parseTrimmed(text);
        } catch (const JsonReadError& e) {
            wholeError = e.what();
        }
        ordered_json elements = ordered_json::array();
        // Has three outcomes: no value for a blank text, false for JSON that is no list, and true
        // for a list.
        std::optional<bool> isList;
        std::string elementError;
        try {
            isList = json::forEachElementTrimmed(
                text, [&elements](const ordered_json& element, std::size_t) { elements.push_back(element); });
        } catch (const JsonReadError& e) {
            elementError = e.what();
        }
        // Both texts are empty when neither reader threw, so this also catches an error that only
        // one of them reports.
        EXPECT_EQ(elementError, wholeError);
        // After an error the elements are not compared, since some may have been handed over
        // before the broken place was reached.
        if (!wholeError.empty()) {
            continue;
        }
        EXPECT_EQ(isList.has_value(), whole.has_value());
        if (whole) {
            EXPECT_EQ(*isList, whole->is_array());
            // The written form is compared because it is stricter than comparing values: 1 and 1.0
            // are equal as numbers but are written differently. JSON that is no list must have
            // handed over no elements.
            EXPECT_EQ(elements.dump(), whole->is_array() ? whole->dump() : "[]");
        }
    }
}
