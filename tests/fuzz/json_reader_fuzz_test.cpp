// The fast JSON reader against the library's, on every reader's sample reply: the damaged variants the
// record fuzz test feeds the readers, and the sample's text edited byte by byte with what trips a JSON
// reader (quotes, escapes, broken UTF-8, numbers at their limits, stray brackets). Both readers accept or
// both refuse each text, and read it alike. QV_FUZZ_SEED=<n> replays another run.
#include "core/json/json_reader_equality.h"
#include "fuzz_seed.h"
#include "json_mutations.h"
#include "reader_table.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace qv::fuzz {
namespace {

using namespace std::string_literals;

constexpr int kRandomMutants = 60;
// Edited texts per sample: as many as keep to about this many bytes, within these bounds.
constexpr std::size_t kEditedBytes = 300'000;
constexpr std::size_t kLeastEdits = 30;
constexpr std::size_t kMostEdits = 300;

const std::vector<std::string>& pieces() {
    static const std::vector<std::string> all = {"\"",
                                                 "\\",
                                                 "\\u",
                                                 "\\uD800",
                                                 "\\uDC00",
                                                 "\\u00e9",
                                                 "\\n",
                                                 "{",
                                                 "}",
                                                 "[",
                                                 "]",
                                                 ",",
                                                 ":",
                                                 "0",
                                                 "-",
                                                 ".",
                                                 "e",
                                                 "E+",
                                                 "1e400",
                                                 "1e-400",
                                                 "-0",
                                                 "9223372036854775808",
                                                 "-9223372036854775809",
                                                 "18446744073709551616",
                                                 "0.1e-5",
                                                 " ",
                                                 "\n\t",
                                                 "\x00"s,
                                                 "\x1f",
                                                 "\x7f",
                                                 "\x80",
                                                 "\xc3",
                                                 "\xc3\xa9",
                                                 "\xed\xa0\x80",
                                                 "\xf4\x90\x80\x80",
                                                 "\xf0\x9f\x98\x80",
                                                 "\xef\xbb\xbf",
                                                 "true",
                                                 "nul",
                                                 "[[[[",
                                                 "]]"};
    return all;
}

// One to three edits: a piece put in, a byte taken out or replaced by a piece, or a stretch written twice.
std::string edited(std::string text, std::mt19937_64& random) {
    const auto pick = [&random](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    for (std::size_t edits = 1 + pick(3); edits > 0; --edits) {
        const std::size_t at = pick(text.size() + 1);
        const std::string& piece = pieces()[pick(pieces().size())];
        switch (pick(4)) {
        case 0:
            text.insert(at, piece);
            break;
        case 1:
            text.erase(at, 1);
            break;
        case 2:
            text.replace(at, 1, piece);
            break;
        default:
            text.insert(at, text.substr(at, pick(16)));
        }
    }
    return text;
}

class JsonReaderFuzz : public testing::TestWithParam<ReaderEntry> {};

TEST_P(JsonReaderFuzz, ReadsAsTheLibraryDoes) {
    const ReaderEntry& entry = GetParam();
    const std::uint64_t seed = fuzzSeed();
    std::cout << "[ fuzz     ] " << entry.name << ", seed " << seed << std::endl;
    const ordered_json sample = json::parse(entry.sample);
    const auto check = [](const std::string& text) {
        SCOPED_TRACE(text.size() > 400 ? text.substr(0, 400) + "…" : text);
        test::expectReadAlike(text);
    };
    check(entry.sample);
    const auto checkMutant = [&check](const Mutant& mutant) {
        if (mutant.bulky) {
            return; // a megabyte of one letter: the texts of the table test cover long runs
        }
        if (mutant.text) {
            check(*mutant.text);
        } else if (mutant.value) {
            check(json::writeCompact(*mutant.value));
        }
    };
    forEachSystematic(sample, checkMutant, 1);
    std::mt19937_64 random(seed ^ nameHash(entry.name));
    forEachRandom(sample, kRandomMutants, random, checkMutant);
    const std::size_t edits = std::clamp(kEditedBytes / entry.sample.size(), kLeastEdits, kMostEdits);
    for (std::size_t n = 0; n < edits; ++n) {
        check(edited(entry.sample, random));
    }
}

// The same texts as a reply's payload: written into the envelope's text under "apiResponse" and taken out
// of it as the gateway takes it, and the envelope's text itself edited byte by byte (its escapes too).
TEST_P(JsonReaderFuzz, TakesThePayloadAsTheLibraryReadsIt) {
    const ReaderEntry& entry = GetParam();
    const std::uint64_t seed = fuzzSeed();
    std::cout << "[ fuzz     ] " << entry.name << " as a payload, seed " << seed << std::endl;
    const auto envelope = [](const std::string& payload) {
        ordered_json reply = ordered_json::object();
        reply["RUKResposneBase"] = {{"Status", 1}, {"Code", ""}, {"Message", ""}};
        reply["apiResponse"] = payload;
        reply["apiresponseHeader"] = "";
        reply["IsAPIResponseEncrypted"] = false;
        return json::writeCompact(reply);
    };
    const auto check = [](const std::string& text) {
        SCOPED_TRACE(text.size() > 400 ? text.substr(0, 400) + "…" : text);
        test::expectTakenAlike(text);
    };
    check(envelope(entry.sample));
    const auto checkMutant = [&](const Mutant& mutant) {
        if (mutant.bulky) {
            return;
        }
        if (mutant.text) {
            check(envelope(*mutant.text));
        } else if (mutant.value) {
            check(envelope(json::writeCompact(*mutant.value)));
        }
    };
    std::mt19937_64 random(seed ^ nameHash(entry.name) ^ 0x9e3779b97f4a7c15);
    forEachRandom(json::parse(entry.sample), kRandomMutants, random, checkMutant);
    const std::string whole = envelope(entry.sample);
    const std::size_t edits = std::clamp(kEditedBytes / whole.size(), kLeastEdits, kMostEdits);
    for (std::size_t n = 0; n < edits; ++n) {
        check(edited(whole, random));
    }
}

std::string sampleName(const testing::TestParamInfo<ReaderEntry>& info) {
    return info.param.name;
}

// Two halves, so the two processes of a parallel test run share the work.
const auto kMiddleSample = readerTable().begin() + static_cast<std::ptrdiff_t>(readerTable().size() / 2);
INSTANTIATE_TEST_SUITE_P(FirstSamples, JsonReaderFuzz,
                         testing::ValuesIn(readerTable().begin(), kMiddleSample), sampleName);
INSTANTIATE_TEST_SUITE_P(LastSamples, JsonReaderFuzz, testing::ValuesIn(kMiddleSample, readerTable().end()),
                         sampleName);

} // namespace
} // namespace qv::fuzz
