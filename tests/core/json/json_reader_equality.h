#pragma once

// The fast reader against the library's own: for one text, both accept or both refuse, and what they
// read writes the same bytes with the same kind of number in every place.

#include "core/json/json.h"
#include "core/json/json_reader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

// The first place where the kinds differ ("/2/a: number_unsigned against number_integer"), or "".
inline std::string kindDifference(const ordered_json& ours, const ordered_json& theirs) {
    struct Pair {
        const ordered_json* ours;
        const ordered_json* theirs;
        std::string at;
    };
    std::vector<Pair> pending{{&ours, &theirs, ""}};
    while (!pending.empty()) {
        const Pair pair = pending.back();
        pending.pop_back();
        if (pair.ours->type() != pair.theirs->type() || pair.ours->size() != pair.theirs->size()) {
            return pair.at + ": " + pair.ours->type_name() + " of " + std::to_string(pair.ours->size()) +
                   " against " + pair.theirs->type_name() + " of " + std::to_string(pair.theirs->size());
        }
        if (pair.ours->is_object()) {
            auto theirIt = pair.theirs->items().begin();
            for (const auto& item : pair.ours->items()) {
                if (item.key() != theirIt.key()) {
                    return pair.at + ": key " + item.key() + " against " + theirIt.key();
                }
                pending.push_back({&item.value(), &theirIt.value(), pair.at + "/" + item.key()});
                ++theirIt;
            }
        } else if (pair.ours->is_array()) {
            for (std::size_t i = 0; i < pair.ours->size(); ++i) {
                pending.push_back({&(*pair.ours)[i], &(*pair.theirs)[i], pair.at + "/" + std::to_string(i)});
            }
        }
    }
    return "";
}

// How deep arrays and objects nest in a value (a number or text: 0).
inline std::size_t nesting(const ordered_json& value) {
    std::size_t deepest = 0;
    std::vector<std::pair<const ordered_json*, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [at, depth] = pending.back();
        pending.pop_back();
        if (at->is_structured()) {
            deepest = std::max(deepest, depth + 1);
            for (const ordered_json& inner : *at) {
                pending.emplace_back(&inner, depth + 1);
            }
        }
    }
    return deepest;
}

// The library's reading of a text, or nullopt when it refuses it.
inline std::optional<ordered_json> libraryRead(std::string_view text) {
    try {
        return ordered_json::parse(text);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Checks one text; `leftToLibrary`: the fast reader may refuse it although the library reads it (as it
// must when the text nests past the limit).
inline void expectReadAlike(std::string_view text, bool leftToLibrary = false) {
    const std::optional<ordered_json> ours = json::detail::readFast(text);
    const std::optional<ordered_json> theirs = libraryRead(text);
    if (!theirs) {
        EXPECT_FALSE(ours) << "read what the library refuses, as " << ours->dump();
        return;
    }
    if (!ours) {
        EXPECT_TRUE(leftToLibrary || nesting(*theirs) > json::detail::kMaxNesting)
            << "refused what the library reads";
        return;
    }
    EXPECT_EQ(ours->dump(), theirs->dump());
    EXPECT_EQ(kindDifference(*ours, *theirs), "");
}

} // namespace qv::test
