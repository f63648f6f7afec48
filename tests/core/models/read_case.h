#pragma once

// Reading rules as tables: each case is an input and either the record it reads as or the key the
// reading must name when it fails.

#include "core/json/json.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace qv::test {

inline ordered_json j(const char* text) {
    return json::parse(std::string_view(text));
}

template <typename Record> struct ReadCase {
    ordered_json input;
    std::optional<Record> expected; // nullopt: the reading fails
    std::string failingKey = {};
};

template <typename Record> ReadCase<Record> fails(ordered_json input, std::string key) {
    return {std::move(input), std::nullopt, std::move(key)};
}

// Strings of the JSON keys of an object, in order.
inline std::vector<std::string> keysOf(const ordered_json& obj) {
    std::vector<std::string> keys;
    for (const auto& item : obj.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

template <typename Record, typename Read>
void expectReads(const std::vector<ReadCase<Record>>& cases, Read read) {
    for (const auto& c : cases) {
        SCOPED_TRACE(json::writeCompact(c.input));
        if (c.expected) {
            try {
                EXPECT_TRUE(read(c.input) == *c.expected);
            } catch (const JsonReadError& e) {
                ADD_FAILURE() << "unexpected read error: " << e.what();
            }
            continue;
        }
        try {
            read(c.input);
            ADD_FAILURE() << "read without error, expected one naming " << c.failingKey;
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.key(), c.failingKey) << e.what();
        }
    }
}

} // namespace qv::test
