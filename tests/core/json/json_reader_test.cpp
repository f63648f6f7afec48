#include "core/json/json.h"
#include "core/json/json_simdjson.h"
#include "core/json/json_text_scan.h"
#include "json_reader_equality.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

using qv::JsonReadError;
using qv::ordered_json;
using qv::test::expectReadAlike;
namespace json = qv::json;

namespace {

using namespace std::string_literals;

std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonReader, ReadsAndRefusesAsTheLibraryDoes) {
    const std::string accepted[] = {
        // numbers: unsigned without a minus, signed with one
        "0", "[0,1]", "12", "-12", "12.0", "-0.0", "[-0.0,0]", "-0e1", "1e2", "1E+2", "-1.5e-3", "0.1",
        "0.30000000000000004", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
        "18446744073709551615", R"(["2024-05-01","a-0b",-0.5,-0E1,"WO-0","-0x","x -0",0])",
        R"({"a":0,"b":"x:-0"})", "1e-400", "[-1e-400]", "2e-4000",
        // correctly rounded, the hard ones included
        "9007199254740993", "9007199254740993.0", "1e23", "8.589973e9", "2.2250738585072011e-308",
        "1.7976931348623157e308", "4.9e-324", "1e-320", "0.000001e-300",
        // literals and white space
        "true", "false", "null", " \t\r\nnull \t\r\n",
        // texts
        R"("")", R"("a")", R"("\"\\\/\b\f\n\r\t")", R"("\u0000")", R"("\u00e9\u20AC\uD83D\uDE00\u007f")",
        "\"Zürich ✓ 😀 \x7f\"", R"("[{\"a\":1,\"b\":\"x\\\"y\"}]")", R"("a\\")", R"("\\\\")",
        // containers, duplicate keys keeping the first place and the last value
        "[]", "{}", "[[]]", "[{}]", R"({"a":[1,{"b":null}],"c":{}})", " [ 1 , 2 ] ", "{ \"a\" : 1 }",
        R"({"a":1,"b":2,"a":3})", R"({"a":{"x":1},"b":0,"a":[2]})",
        // keys with escapes, nested, given twice once decoded
        R"({"a\"b":1,"\u00e9":{"x\\y":[{"k\n":1,"\u0041":2}]},"a\u0022b":3,"é":4})",
        R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k3":"again","k10":10})",
        R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10})", nested(512)};
    const std::string refused[] = {"",
                                   " ",
                                   "[",
                                   "]",
                                   "[1,]",
                                   R"({"a":1,})",
                                   R"({"a"})",
                                   R"({"a":})",
                                   "{a:1}",
                                   "[01]",
                                   "[1.]",
                                   "[.5]",
                                   "[+1]",
                                   "[-]",
                                   "[1e]",
                                   "[1e+]",
                                   "[0x1]",
                                   "[1 2]",
                                   "tru",
                                   "nul",
                                   "True",
                                   "[NaN]",
                                   "[Infinity]",
                                   "//c\n[1]",
                                   "1e400",
                                   "[-1e400]",
                                   R"("abc)",
                                   R"("\x")",
                                   R"("\u12")",
                                   R"("\u12G4")",
                                   R"("\uD800")",
                                   R"("\uD800\u0041")",
                                   R"("\uD800x")",
                                   R"("\uDC00")",
                                   "\"\x01\"",
                                   "\"\t\"",
                                   "\"\x80\"",
                                   "\"\xC0\x80\"",
                                   "\"\xED\xA0\x80\"",
                                   "\"\xF4\x90\x80\x80\"",
                                   "\"\xC3\"",
                                   "\"\xC3x\"",
                                   "\"\xE2\x9C\"",
                                   "[1]x",
                                   "[1] [2]",
                                   R"({"a":1}})",
                                   R"(["a""b"])",
                                   R"(["a\"])",
                                   "\xEF\xBB[1]",
                                   "[\"a\x00\"]"s,
                                   "\x00"s,
                                   "[1,\x00]"s};
    // The library reads these and simdjson leaves them to it: what follows a NUL.
    const std::string leftToLibrary[] = {"[1]\x00"s, "[1]\x00[[["s};
    // Read by simdjson as the library reads them: after a byte-order mark, integers past 64 bits (the
    // library's nearest real), -0 (as 0 is, unsigned: the library's is signed, and writes the same).
    const std::string readAsTheLibrary[] = {
        "\xEF\xBB\xBF[1]",
        "-9223372036854775809",
        "18446744073709551616",
        "123456789012345678901234567890",
        "-0",
        "[0,-0]",
        R"({"a":-0 ,"b":0})",
        "[\n-0\t]",
        R"([18446744073709551616,-18446744073709551616,{"a":99999999999999999999999}])",
        R"(["12345678901234567890123",-1.5e300,18446744073709551615])",
        "\xEF\xBB\xBF" + nested(512)};
    for (const std::string& text : accepted) {
        SCOPED_TRACE(text);
        expectReadAlike(text);
        EXPECT_TRUE(json::detail::readBySimdjson(text)) << "left to the library";
    }
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        expectReadAlike(text);
    }
    for (const std::string& text : readAsTheLibrary) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(json::detail::readBySimdjson(text)) << "left to the library";
        expectReadAlike(text);
    }
    for (const std::string& text : leftToLibrary) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(json::detail::readBySimdjson(text));
        expectReadAlike(text);
    }
}

// Every kind of character that ends a plain run, at every place within and across eight-byte words.
TEST(JsonReader, TextsWithTheirSpecialCharactersAnywhere) {
    const std::string specials[] = {R"(\n)", R"(\u00e9)", R"(\uD83D\uDE00)",
                                    R"(\")", R"(\\)",     "é",
                                    "✓",     "😀",         "\x7f",
                                    "\x01",  "\xff",      "\xC3",
                                    "\"",    "\\"};
    for (const std::string& special : specials) {
        for (std::size_t before = 0; before < 18; ++before) {
            for (const std::size_t after : {0, 1, 7, 8, 9}) {
                const std::string text =
                    "[\"" + std::string(before, 'a') + special + std::string(after, 'b') + "\",\"c\"]";
                SCOPED_TRACE(text);
                expectReadAlike(text);
            }
        }
    }
    // Long texts of escapes, one past what the reader keeps between reads, then a short one after it.
    for (const std::size_t repeats : {std::size_t(3), std::size_t(200), std::size_t(6000), std::size_t(1)}) {
        std::string escapes;
        for (std::size_t i = 0; i < repeats; ++i) {
            escapes += R"(ab\"\u00e9\\c\n)";
        }
        SCOPED_TRACE(repeats);
        const std::string text = "[\"" + escapes + "\",{\"" + escapes + "\":\"" + escapes + "x\"}]";
        expectReadAlike(text);
        EXPECT_TRUE(json::detail::readBySimdjson(text)) << "left to the library";
    }
}

TEST(JsonParse, RefusedTextsFailAsTheLibraryPlacesThem) {
    const std::pair<std::string, std::string> cases[] = {
        {"[1,]", "syntax error at byte 4"},        {R"({"a":"\uD800"})", "syntax error at byte 13"},
        {"[\"\xC3x\"]", "syntax error at byte 4"}, {"1e400", "number out of range"},
        {"[1] 2", "syntax error at byte 5"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        try {
            json::parse(text);
            ADD_FAILURE() << "read";
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.what(), "not valid JSON: " + error);
            if (error.starts_with("syntax")) {
                try {
                    EXPECT_TRUE(ordered_json::parse(text).is_discarded()) << "the library reads it";
                } catch (const nlohmann::json::parse_error& library) {
                    EXPECT_EQ(error, "syntax error at byte " + std::to_string(library.byte));
                }
            }
        }
    }
}

// 512 levels are read and 513 are not, whichever reader takes the text: simdjson, or the library for a
// text simdjson leaves to it (a byte-order mark, a fault after the nesting, nothing after a NUL).
TEST(JsonParse, NestingLimitOnEveryPath) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string tooDeep = "not read: nested more than 512 levels deep";
    const std::string read; // no error
    const std::pair<std::string, std::string> cases[] = {
        {nested(511), read},
        {nested(512), read},
        {R"({"a":)" + nested(511) + "}", read},
        {nested(513), tooDeep},
        {R"({"a":)" + nested(512) + "}", tooDeep},
        {nested(100'000), tooDeep},
        {std::string(100'000, '['), tooDeep},
        {bom + nested(511), read},
        {bom + nested(512), read},
        {bom + nested(513), tooDeep},
        {bom + nested(100'000), tooDeep},
        {nested(513) + ",", tooDeep},
        {std::string(400'000, '{'), "not valid JSON: syntax error at byte 2"},
        {"[1]\x00"s + nested(600), read}, // the library reads nothing past a NUL
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text.substr(0, 40) + "… " + std::to_string(text.size()) + " bytes");
        try {
            json::parse(text);
            EXPECT_EQ(error, read);
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.what(), error);
        }
        // Element by element alike.
        try {
            json::forEachElement(qv::test::withRoomAfter(text), [](const ordered_json&, std::size_t) {});
            EXPECT_EQ(error, read);
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.what(), error);
        }
    }
    EXPECT_EQ(json::parse("[1]\x00"s + nested(600)), ordered_json::array({1}));
    // The value read at the limit is whole, and so are reads after it on the same thread.
    ordered_json deepest = json::parse(nested(512));
    for (int level = 1; level < 512; ++level) {
        ASSERT_EQ(deepest.size(), 1u) << level;
        deepest = ordered_json(deepest.front());
    }
    EXPECT_EQ(deepest, ordered_json::array());
    EXPECT_EQ(json::parse(std::string_view("[1]")), ordered_json::array({1}));
}

// A thread's parser gives back what a large text made it hold; texts read before and after read alike.
TEST(JsonParse, LargeTextsThenSmallOnesReadAlike) {
    std::string large = "[";
    for (int i = 0; large.size() <= std::size_t(1) << 20; ++i) {
        large += (i > 0 ? "," : "") + R"({"id":)"s + std::to_string(i) + R"(,"name":"Room )" +
                 std::to_string(i) + R"(","rate":)" + std::to_string(i) + ".5}";
    }
    large += "]";
    const ordered_json library = ordered_json::parse(large);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        expectReadAlike(R"({"a":[1,2.5,"x"],"b":-3})");
        EXPECT_TRUE(json::parse(large) == library);
        expectReadAlike(R"({"a":[1,2.5,"x"],"b":-3})");
    }
}

// Element by element: elements of every kind after one another (each built where the one before was, and
// the first of a text where the last of the text before was), a value simdjson cannot build as the library
// does (an integer written -0) part way through, a reader that fails, a reader that reads texts of its own
// meanwhile, a large text let go of.
TEST(JsonElements, HandedOnOneByOneOnEveryPath) {
    const std::string longText = "a text longer than a string holds without room of its own";
    for (const std::string& text : std::initializer_list<std::string>{
             R"([{"a":1},{"b":-0},{"c":0}])", R"([{"a":0},{"b":-0}])", "[]", R"({"a":[1]})",
             R"([[1,2],{"a":[3],"b":1},[],{"b":{}},{},5,"x",[{"c":1}],{"a":1,"a":2}])", "\xEF\xBB\xBF[1,2]",
             "[1,]",
             // the same keys, then one given twice in the place of another, then fewer, then more
             R"([{"a":1,"b":2,"c":3},{"a":1,"b":2,"a":3},{"a":1,"b":2,"c":3},{"a":1},{"a":1,"b":2,"b":4}])",
             R"([{"a":1,"b":2},{"a":1,"b":2}])", R"([{"a":1,"b":2,"a":5}])",
             R"([{"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9},)"
             R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k3":"again"}])",
             // kinds changing in place, lists growing and shrinking, texts long and short
             "[{\"a\":\"" + longText +
                 "\",\"b\":[1,2,3]},{\"a\":\"x\",\"b\":[4]},{\"a\":{\"x\":1},\"b\":null},"
                 "{\"a\":[\"" +
                 longText + "\"],\"b\":[[1],[2,[3]]]},{\"a\":2.5,\"b\":[[],{}]},[{\"a\":1}],\"" + longText +
                 "\"]",
             R"([[{"a":[{"b":1,"c":2}]}],[{"a":[{"c":2,"b":1},{"b":1,"b":2}]}]])"}) {
        SCOPED_TRACE(text);
        expectReadAlike(text);
    }

    const auto failAtSecond = [](const ordered_json& element, std::size_t) {
        if (element == 2) {
            throw JsonReadError("row", "refused");
        }
    };
    EXPECT_THROW(json::forEachElement(qv::test::withRoomAfter("[1,2,3]"), failAtSecond), JsonReadError);

    std::vector<std::string> read;
    EXPECT_TRUE(json::forEachElement(qv::test::withRoomAfter(R"(["[1,2]","{\"x\":[3]}"])"),
                                     [&read](const ordered_json& element, std::size_t) {
                                         const std::string& inner = element.get_ref<const std::string&>();
                                         read.push_back(json::parse(inner).dump());
                                         json::forEachElement(QByteArray::fromStdString(inner),
                                                              [&read](const ordered_json& e, std::size_t) {
                                                                  read.push_back(e.dump());
                                                              });
                                     }));
    EXPECT_EQ(read, (std::vector<std::string>{"[1,2]", "1", "2", R"({"x":[3]})"}));

    // A text past what a parser is kept for, the only copy of it: read, let go of, and the next text alike.
    std::string large = "[";
    for (int i = 0; large.size() <= std::size_t(2) << 20; ++i) {
        large += (i > 0 ? "," : "") + R"({"id":)"s + std::to_string(i) + R"(,"name":"Room )" +
                 std::to_string(i) + "\"}";
    }
    large += "]";
    std::size_t rows = 0;
    EXPECT_TRUE(
        json::forEachElement(qv::test::withRoomAfter(large), [&rows](const ordered_json& row, std::size_t) {
            EXPECT_EQ(row.at("id"), rows);
            ++rows;
        }));
    EXPECT_EQ(rows, ordered_json::parse(large).size());
    expectReadAlike(R"([{"a":[1,2.5,"x"],"b":-3}])");
}

// A reply's payload taken out of its envelope as read: the bytes parse() would give it, with room after its
// end, and "" in its place; whichever reader reads the envelope.
TEST(JsonParse, TakesTheLargeTextOutOfItsDocument) {
    struct Case {
        std::string text;
        std::optional<std::string> taken;
        std::string left;
    };
    const Case cases[] = {
        {R"({"n":0,"apiResponse":"[1,\"x\"]","m":"y"})", R"([1,"x"])", R"({"n":0,"apiResponse":"","m":"y"})"},
        {R"({"n":-0,"apiResponse":"[1,\"x\"]"})", R"([1,"x"])", R"({"n":0,"apiResponse":""})"},
        {"\xEF\xBB\xBF"
         R"({"apiResponse":"a"})",
         "a", R"({"apiResponse":""})"},
        {R"({"apiResponse":"a","apiResponse":"b\u00e9\n"})", "b\u00e9\n", R"({"apiResponse":""})"},
        {R"({"apiResponse":"a","apiResponse":5})", std::nullopt, R"({"apiResponse":5})"},
        {R"({"apiResponse":5})", std::nullopt, R"({"apiResponse":5})"},
        {R"({"x":{"apiResponse":"a"}})", std::nullopt, R"({"x":{"apiResponse":"a"}})"},
        {R"(["apiResponse","a"])", std::nullopt, R"(["apiResponse","a"])"},
        {R"({"apiResponse":""})", "", R"({"apiResponse":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QByteArray taken;
        const ordered_json left =
            json::parseTakingText(qv::test::withRoomAfter(c.text), "apiResponse", taken);
        EXPECT_EQ(left.dump(), c.left);
        EXPECT_EQ(left.dump(), json::parse(c.left).dump());
        if (c.taken) {
            EXPECT_EQ(taken.toStdString(), *c.taken);
            EXPECT_TRUE(json::hasReadPadding(taken));
        } else {
            EXPECT_TRUE(taken.isNull());
        }
    }
    QByteArray payload;
    const ordered_json minusZero =
        json::parseTakingText(QByteArray(R"({"n":-0,"apiResponse":"x"})"), "apiResponse", payload);
    EXPECT_EQ(payload, "x");
    EXPECT_TRUE(minusZero.at("n").is_number_unsigned());
    QByteArray untouched("kept");
    EXPECT_THROW(json::parseTakingText(QByteArray(R"({"apiResponse":"a",})"), "apiResponse", untouched),
                 JsonReadError);
    EXPECT_EQ(untouched, "kept");
}

// The text taken out of the envelope is found in the document's layout and decoded apart from the rest of
// it, which simdjson reads alone; whatever the layout and whatever the text holds, what is read is what
// the library reads, and a text the library refuses is refused. `apart`: the text is found in the layout.
TEST(JsonParse, TakesTheTextAsTheLibraryReadsItInEveryLayout) {
    std::string rows;
    while (rows.size() < 400) {
        rows +=
            R"([{\"id\":1,\"name\":\"Room \\\"A\\\" \\u00e9 \u00e9 \u2713 \ud83d\ude00 \\ud83d\\ude00\",)"
            R"(\"note\":\"line\\nnext\\ttab\\/\\b\\f\\r\",\"path\":\"C:\\\\\\\\x\",\"json\":\"[1,\\\"x\\\"]\"}],)";
    }
    struct Layout {
        std::string before;
        std::string after;
        bool apart;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Layout layouts[] = {
        {R"({"apiResponse":")", R"("})", true},
        {" \n{ \"n\" : 0 , \"apiResponse\" :\t\"", R"(" , "m" : [1,{"apiResponse":"x"}] } )", true},
        {bom + R"({"apiResponse":")", R"("})", true},
        {R"({"x":{"apiResponse":5},"y":["apiResponse",":"],"apiResponse":")", R"(","z":"}"})", true},
        {R"({"n":-0,"big":123456789012345678901234567890,"apiResponse":")", R"(","m":-0.0})", true},
        {R"({"a\"b":1,"apiResponse":")", R"("})", false},
        {R"({"apiRespons\u0065":")", R"("})", false},
        {R"({"apiResponse":")", R"(","apiResponse":"second"})", false},
        {R"({"apiResponse":")", R"(","apiResponse":7})", false},
        {R"({"apiResponse":7,"apiResponse":")", R"("})", false},
        {R"({"apiResponse":[")", R"("]})", false},
        {R"(["apiResponse",")", R"("])", false},
        {R"(")", R"(")", false},
        {R"({"apiResponse":")", R"(")", true},
        {R"({"apiResponse":")", R"("}})", true},
        {R"({"apiResponse":")", R"("} x)", true},
        {R"({"apiResponse":")", R"(",})", true},
        {R"({"apiResponse" ")", R"("})", false},
        {R"({"apiResponse":")", R"(" "n":1})", true},
        {R"({"apiResponse":")", "\"}\x00[[["s, true},
        {R"({\"apiResponse\":")", R"("})", false},
        {R"({"apiResponse":")", R"(","deep":)" + nested(520) + "}", true},
        {R"({"apiResponse":")", R"(","deep":)" + nested(500) + "}", true},
    };
    // What the text holds: plain, long with every kind of escape, and faults early, late and at its end.
    const std::string contents[] = {"",
                                    "a",
                                    R"([1,\"x\"])",
                                    rows,
                                    rows + R"(\x)",
                                    R"(\uD800)" + rows,
                                    rows + R"(\uDC00)" + rows,
                                    rows + R"(\uD800\u0041)",
                                    rows + R"(\u12G4)",
                                    rows + "\x01" + rows,
                                    "\t" + rows,
                                    rows + "\xC3(" + rows,
                                    rows + "\xED\xA0\x80",
                                    "\xF4\x90\x80\x80" + rows,
                                    rows + "\xC3"};
    for (const Layout& layout : layouts) {
        for (const std::string& held : contents) {
            const std::string text = layout.before + held + layout.after;
            SCOPED_TRACE(text.substr(0, 60) + "… " + std::to_string(text.size()) + " bytes");
            qv::test::expectTakenAlike(text);
            EXPECT_EQ(json::detail::rootMemberText(text, "apiResponse").has_value(), layout.apart);
        }
    }
}

// The contents of a taken text are gone through in blocks of 64 bytes: every kind of escape, run of
// backslashes and fault at every place in and across the first blocks, with the last bytes read one by one.
TEST(JsonParse, TakenTextsWithTheirEscapesAtEveryPlace) {
    const std::string specials[] = {R"(\")",           R"(\\)",  R"(\\\")",    R"(\\\\)",
                                    R"(\\\\\\\")",     R"(\/)",  R"(\n)",      R"(\u00e9)",
                                    R"(\uD83D\uDE00)", "\u00e9", "\U0001F600", "\x7f",
                                    R"(\x)",           "\x01",   R"(\uDE00)",  "\xC3"};
    for (const std::string& special : specials) {
        for (std::size_t before = 0; before < 150; ++before) {
            for (const std::size_t after : {0, 1, 15, 16, 70, 90}) {
                const std::string contents = std::string(before, 'a') + special + std::string(after, 'b');
                const std::string text = R"({"n":1,"apiResponse":")" + contents + R"("})";
                SCOPED_TRACE(special + " after " + std::to_string(before) + ", then " +
                             std::to_string(after));
                qv::test::expectTakenAlike(text);
                const std::optional<ordered_json> library = qv::test::libraryRead(text);
                const auto place = json::detail::rootMemberText(text, "apiResponse");
                ASSERT_TRUE(place);
                std::string decoded(contents.size() + json::detail::kDecodedRoomAfter, '\0');
                const std::optional<std::size_t> length = json::detail::decodeText(
                    std::string_view(text).substr(place->begin, place->end - place->begin), decoded.data());
                if (library && special != "\xC3") {
                    ASSERT_TRUE(length);
                    EXPECT_EQ(decoded.substr(0, *length), library->at("apiResponse").get<std::string>());
                } else if (special != "\xC3") {
                    EXPECT_FALSE(length); // UTF-8 is checked apart
                }
            }
        }
    }
}

// Integers past 64 bits are found block by block, outside texts and escapes only, at every place in and
// across the blocks, whether the text is read whole, element by element, or first looked through.
TEST(JsonReader, IntegersPastSixtyFourBitsAtEveryPlace) {
    const std::string big = "123456789012345678901234567890";
    const std::string values[] = {big,
                                  "-" + big,
                                  "18446744073709551616",
                                  "18446744073709551615",
                                  "-9223372036854775809",
                                  "-9223372036854775808",
                                  "1234567890123456789",
                                  std::string(200, '7'),
                                  "1." + big,
                                  "1.5e" + big,
                                  big + "e1",
                                  big + ".5",
                                  "1e-" + big,
                                  "\"" + big + "\"",
                                  "\"\\\"" + big + "\"",
                                  "\"\\\\\"," + big,
                                  "\"\\\\\\\"" + big + "\"",
                                  "\"" + std::string(70, 'a') + "\\\\\"," + big,
                                  "0" + big,
                                  big + "x"};
    for (const std::string& value : values) {
        for (std::size_t before = 0; before < 140; before += 1) {
            const std::string pad = "\"" + std::string(before, ' ') + "\"";
            // One integer past 64 bits first, so that the text is looked through when it is built too.
            for (const std::string& text :
                 {"[" + pad + "," + value + "]", "{\"p\":" + pad + ",\"v\":" + value + "}",
                  "[" + big + "," + pad + "," + value + "]",
                  "{\"b\":" + big + ",\"p\":" + pad + ",\"v\":" + value + "}"}) {
                SCOPED_TRACE(text);
                expectReadAlike(text);
            }
        }
    }
}

// A large object and a long list read in time linear in their size whatever they hold: one -0, a
// byte-order mark, one integer past 64 bits, read by parse() and element by element within twice the time
// of the plain text (the best of two runs each, with a floor for a busy machine's noise). Read key by key
// with a search for each, they took thousands of times as long.
TEST(JsonReader, EveryTextReadsInLinearTime) {
    std::string object = "{";
    for (int i = 0; i < 100'000; ++i) {
        object += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    object += "}";
    std::string list = "[";
    for (int i = 0; i < 120'000; ++i) {
        list += (i > 0 ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"name\":\"Room " +
                std::to_string(i) + "\",\"rate\":" + std::to_string(i) + ".5}";
    }
    list += "]";
    const auto withOne = [](std::string text, const std::string& value) {
        return text.insert(text.size() - 1, (text.front() == '{' ? ",\"odd\":" : ",") + value);
    };
    const auto bestOf = [](const std::function<void()>& read) {
        double best = 1e300;
        for (int run = 0; run < 2; ++run) {
            const auto start = std::chrono::steady_clock::now();
            read();
            best = std::min(
                best,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    };
    for (const std::string* plain : {&object, &list}) {
        const std::pair<std::string, std::string> variants[] = {
            {"one -0", withOne(*plain, "-0")},
            {"a byte-order mark", "\xEF\xBB\xBF" + *plain},
            {"one integer past 64 bits", withOne(*plain, "123456789012345678901234567890")},
        };
        const auto parsed = [](const std::string& text) {
            return [&text] { EXPECT_TRUE(json::parse(std::string_view(text)).is_structured()); };
        };
        const auto elements = [](const std::string& text) {
            return [&text] {
                std::size_t handed = 0;
                json::forEachElement(qv::test::withRoomAfter(text),
                                     [&handed](const ordered_json&, std::size_t) { ++handed; });
            };
        };
        const double plainParse = bestOf(parsed(*plain));
        const double plainElements = bestOf(elements(*plain));
        for (const auto& [what, text] : variants) {
            SCOPED_TRACE(what + (plain == &object ? " in an object" : " in a list"));
            constexpr double kFloorMs = 250;
            EXPECT_LE(bestOf(parsed(text)), 2 * plainParse + kFloorMs);
            EXPECT_LE(bestOf(elements(text)), 2 * plainElements + kFloorMs);
        }
    }
}
} // namespace
