// Every record reader, fed a few thousand damaged variants of one valid reply: each call returns a
// record or throws JsonReadError naming the key, within a second, and nothing else happens.
// The seed is printed; QV_FUZZ_SEED=<n> replays another run.
#include "fuzz_seed.h"
#include "json_mutations.h"
#include "reader_table.h"

#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <typeinfo>

namespace qv::fuzz {
namespace {

// The systematic mutants, then random ones up to this count: what a sanitizer build on two busy cores
// gets through for every reader in the minute the whole fuzz run may take.
constexpr int kMutantsPerReader = 700;
constexpr int kLeastRandomMutants = 100;
// The records nested deeper have lines of their own.
constexpr std::size_t kDepth = 3;
constexpr auto kSlowestRead = std::chrono::seconds(1);
// Copying and converting a megabyte in an unoptimised sanitizer build takes its time by itself.
constexpr auto kSlowestBulkyRead = std::chrono::seconds(10);
constexpr int kFaultsShown = 5;

std::string excerpt(const std::string& text) {
    constexpr std::size_t kShown = 400;
    return text.size() <= kShown ? text
                                 : text.substr(0, kShown) + "… (" + std::to_string(text.size()) + " bytes)";
}

// What went wrong when `read` was given `input`, or nullopt when it read or failed as it should.
std::optional<std::string> faultOf(const ReaderEntry& entry, const Read& read, const ordered_json& input,
                                   bool bulky) {
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::string> fault;
    try {
        read(input);
    } catch (const JsonReadError& e) {
        // Only a reader handed a whole text may say, without a key, that the text does not read.
        if (e.key().empty() && !input.is_string()) {
            fault = std::string("a read error that names no key: ") + e.what();
        }
    } catch (const std::exception& e) {
        if (entry.ownError == nullptr || !entry.ownError(e)) {
            fault =
                std::string("an exception other than JsonReadError (") + typeid(e).name() + "): " + e.what();
        }
    } catch (...) {
        fault = "a thrown value that is no exception";
    }
    const auto took = std::chrono::steady_clock::now() - start;
    if (!fault && took > (bulky ? kSlowestBulkyRead : kSlowestRead)) {
        fault = "took " +
                std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) + " ms";
    }
    return fault;
}

class RecordReaderFuzz : public testing::TestWithParam<ReaderEntry> {
protected:
    void fuzz(const Read& read, const ordered_json& sample, const std::string& name, std::size_t depth,
              int mutants) {
        try {
            read(sample);
        } catch (const std::exception& e) {
            FAIL() << name << ": the sample itself does not read: " << e.what();
        }
        const std::uint64_t seed = fuzzSeed();
        int tried = 0;
        int faults = 0;
        const auto check = [&](const Mutant& mutant) {
            const ordered_json* input = mutant.value ? &*mutant.value : nullptr;
            ordered_json parsed;
            if (input == nullptr && mutant.text) {
                try {
                    parsed = json::parse(*mutant.text);
                } catch (const JsonReadError&) {
                    return; // the reply's own parse refuses it, saying where
                } catch (const std::exception& e) {
                    ADD_FAILURE() << name << ", " << mutant.description << ": the parse threw " << e.what();
                    return;
                }
                input = &parsed;
            }
            if (input == nullptr) {
                return;
            }
            ++tried;
            const auto fault = faultOf(GetParam(), read, *input, mutant.bulky);
            if (fault && ++faults <= kFaultsShown) {
                ADD_FAILURE() << name << ", " << mutant.description << ": " << *fault << "\n  input: "
                              << excerpt(mutant.text ? *mutant.text : json::writeCompact(*input))
                              << "\n  seed " << seed;
            }
        };
        forEachSystematic(sample, check, depth);
        std::mt19937_64 random(seed ^ nameHash(name));
        forEachRandom(sample, std::max(kLeastRandomMutants, mutants - tried), random, check);
        EXPECT_EQ(faults, 0) << name << ": " << faults << " of " << tried << " inputs went wrong (seed "
                             << seed << ")";
    }
};

TEST_P(RecordReaderFuzz, ReturnsARecordOrNamesTheKey) {
    const ReaderEntry& entry = GetParam();
    std::cout << "[ fuzz     ] " << entry.name << ", seed " << fuzzSeed() << std::endl;
    const ordered_json sample = json::parse(entry.sample);
    fuzz(entry.read, sample, entry.name, kDepth, kMutantsPerReader);
    if (entry.readList) {
        // The rows are the record's own reader, fuzzed above: here the list and the row's keys.
        fuzz(entry.readList, ordered_json::array({sample}), entry.name + " list", 2, kLeastRandomMutants);
    }
}

std::string entryName(const testing::TestParamInfo<ReaderEntry>& info) {
    return info.param.name;
}

// Two halves, so the two processes of a parallel test run share the work.
const auto kMiddle = readerTable().begin() + static_cast<std::ptrdiff_t>(readerTable().size() / 2);
INSTANTIATE_TEST_SUITE_P(FirstRecords, RecordReaderFuzz, testing::ValuesIn(readerTable().begin(), kMiddle),
                         entryName);
INSTANTIATE_TEST_SUITE_P(LastRecords, RecordReaderFuzz, testing::ValuesIn(kMiddle, readerTable().end()),
                         entryName);

} // namespace
} // namespace qv::fuzz
