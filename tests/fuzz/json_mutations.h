#pragma once

// Damaged variants of one valid JSON value, for the reader fuzz tests: every value replaced by each
// other JSON kind, a key removed or given twice, an array nested 10,000 deep, the text cut short. JSON
// held as text inside a value (an object or array written into a string) is one more level: the
// mutations reach inside it.

#include "core/json/json.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace qv::fuzz {

// One step from a value to a value inside it; InText enters the JSON that a string holds.
struct Step {
    enum class Kind { Member, Element, InText };
    Kind kind = Kind::Member;
    std::string key;
    std::size_t index = 0;
};
using Path = std::vector<Step>;

// "/products/0/orderViewSession<text>/enteredQuantity"
std::string describe(const Path& path);

// Every position in the value down to `depth` steps, the value itself first; nested texts included.
// Arrays give their first three elements.
std::vector<Path> positionsOf(const ordered_json& value, std::size_t depth = SIZE_MAX);

// The JSON a string holds when it is an object or an array, else null.
ordered_json embeddedContainer(const ordered_json& value);

struct Kind {
    std::string name;
    ordered_json value;
    // Too slow for a sanitizer build to try everywhere: it replaces the first few texts of a record
    // only, never inside nested texts or in random mutants.
    bool bulky = false;
};
// null, true, 0, -1, 2^63, 1e308, -0.0, "", a 1-MB string, invalid UTF-8, [], {}.
const std::vector<Kind>& replacementKinds();

// How deep the nested array of the mutations goes.
inline constexpr std::size_t kDeepNesting = 10000;

// The mutated copy, or nullopt when the path does not lead anywhere (an earlier change removed it).
std::optional<ordered_json> replaced(const ordered_json& root, const Path& path, ordered_json value);
std::optional<ordered_json> removed(const ordered_json& root, const Path& path); // path ends in a member
// The text of `root` with the member at `path` written twice, the second time with `second`.
std::optional<std::string> duplicated(const ordered_json& root, const Path& path, const ordered_json& second);
// The text of `root` with the value at `path` replaced by raw JSON text (through nested texts too).
std::optional<std::string> spliced(const ordered_json& root, const Path& path, const std::string& raw);

// One damaged input: a value for the reader, or a text that is parsed first as a reply would be.
struct Mutant {
    std::string description;
    std::optional<ordered_json> value;
    std::optional<std::string> text;
    bool bulky = false; // holds the 1-MB text
};

// Every systematic mutation of `sample` down to `depth` steps, in a fixed order, handed one by one
// to `use`.
void forEachSystematic(const ordered_json& sample, const std::function<void(const Mutant&)>& use,
                       std::size_t depth = SIZE_MAX);
// `count` mutants of one to three random changes each, from the generator.
void forEachRandom(const ordered_json& sample, int count, std::mt19937_64& random,
                   const std::function<void(const Mutant&)>& use);

} // namespace qv::fuzz
