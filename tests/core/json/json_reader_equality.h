#pragma once

// simdjson's reading and json::parse against the library's own reader: for one text, both accept or both
// refuse, and what they read writes the same bytes with the same kind of number in every place.

#include "core/json/json.h"
#include "core/json/json_simdjson.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

inline std::string kindName(const ordered_json& value) {
    if (value.is_number_unsigned()) {
        return "unsigned";
    }
    if (value.is_number_integer()) {
        return "integer";
    }
    return value.is_number_float() ? "real" : value.type_name();
}

// The first value whose kind differs, as "12 (unsigned) against 12 (integer)", or "".
inline std::string kindDifference(const ordered_json& ours, const ordered_json& theirs) {
    std::vector<std::pair<const ordered_json*, const ordered_json*>> pending{{&ours, &theirs}};
    while (!pending.empty()) {
        const auto [mine, other] = pending.back();
        pending.pop_back();
        if (mine->type() != other->type() || mine->size() != other->size()) {
            return mine->dump().substr(0, 80) + " (" + kindName(*mine) + ") against " +
                   other->dump().substr(0, 80) + " (" + kindName(*other) + ")";
        }
        if (mine->is_object()) {
            auto otherIt = other->items().begin();
            for (const auto& item : mine->items()) {
                if (item.key() != otherIt.key()) {
                    return "key " + item.key() + " against " + otherIt.key();
                }
                pending.emplace_back(&item.value(), &otherIt.value());
                ++otherIt;
            }
        } else if (mine->is_array()) {
            for (std::size_t i = 0; i < mine->size(); ++i) {
                pending.emplace_back(&(*mine)[i], &(*other)[i]);
            }
        }
    }
    return "";
}

// Whether json::parse refuses the text for nesting too deep: the library's own reader would copy such a
// value level by level (recursing) as its objects grow, so it is not asked.
inline bool nestsTooDeep(std::string_view text) {
    try {
        json::parse(text);
    } catch (const JsonReadError& e) {
        return std::string_view(e.what()).find("nested more than") != std::string_view::npos;
    }
    return false;
}

// The library's value with an integer written -0 as it is read here: unsigned, as 0 is (the library's is
// signed; both write 0).
inline ordered_json asReadHere(ordered_json value) {
    std::vector<ordered_json*> pending{&value};
    while (!pending.empty()) {
        ordered_json* at = pending.back();
        pending.pop_back();
        if (at->is_structured()) {
            for (auto& inner : *at) {
                pending.push_back(&inner);
            }
        } else if (at->is_number_integer() && !at->is_number_unsigned() && at->get<std::int64_t>() == 0) {
            *at = ordered_json::number_unsigned_t(0);
        }
    }
    return value;
}

// The library's reading of a text, or nullopt when it refuses it.
inline std::optional<ordered_json> libraryRead(std::string_view text) {
    try {
        return asReadHere(ordered_json::parse(text));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// The text as a reply body comes: with room after its end, so that it is read where it lies.
inline QByteArray withRoomAfter(std::string_view text) {
    QByteArray bytes;
    bytes.reserve(qsizetype(text.size()) + json::kReadPadding);
    bytes.append(text.data(), qsizetype(text.size()));
    return bytes;
}

// forEachElement hands on the elements the library reads, in order, or refuses the text as parse() does.
inline void expectElementsAlike(std::string_view text, const std::optional<ordered_json>& theirs) {
    ordered_json handed = ordered_json::array();
    std::size_t counted = 0;
    const auto collect = [&](const ordered_json& element, std::size_t count) {
        handed.push_back(element);
        counted = count;
    };
    if (!theirs) {
        EXPECT_THROW(json::forEachElement(withRoomAfter(text), collect), JsonReadError);
        return;
    }
    const bool array = json::forEachElement(withRoomAfter(text), collect);
    EXPECT_EQ(array, theirs->is_array());
    if (!array) {
        EXPECT_TRUE(handed.empty());
        return;
    }
    EXPECT_EQ(handed.dump(), theirs->dump());
    EXPECT_EQ(kindDifference(handed, *theirs), "");
    EXPECT_EQ(counted, handed.size());
}

// Checks one text: json::parse reads it as the library does, or both refuse it; and what simdjson's
// reading builds is the library's value (it may leave a text the library reads to the library). Read
// element by element, it gives the same elements.
inline void expectReadAlike(std::string_view text) {
    const std::optional<ordered_json> ours = json::detail::readBySimdjson(text);
    if (!ours && nestsTooDeep(text)) {
        return;
    }
    const std::optional<ordered_json> theirs = libraryRead(text);
    expectElementsAlike(text, theirs);
    if (!theirs) {
        EXPECT_FALSE(ours) << "read what the library refuses, as " << ours->dump();
        EXPECT_THROW(json::parse(text), JsonReadError);
        return;
    }
    const ordered_json read = ours ? *ours : json::parse(text);
    EXPECT_EQ(read.dump(), theirs->dump());
    EXPECT_EQ(kindDifference(read, *theirs), "");
}

// parseTakingText takes the root object's text under `key` out as the library reads it, and leaves the
// library's value with "" in its place; or refuses the text as the library does, leaving `taken` alone.
inline void expectTakenAlike(std::string_view text, std::string_view key = "apiResponse") {
    QByteArray taken("untouched");
    if (nestsTooDeep(text)) {
        EXPECT_THROW(json::parseTakingText(withRoomAfter(text), key, taken), JsonReadError);
        EXPECT_EQ(taken, "untouched");
        return;
    }
    const std::optional<ordered_json> theirs = libraryRead(text);
    if (!theirs) {
        EXPECT_THROW(json::parseTakingText(withRoomAfter(text), key, taken), JsonReadError);
        EXPECT_EQ(taken, "untouched");
        return;
    }
    ordered_json left = *theirs;
    std::optional<std::string> expected;
    if (const auto member = left.find(key); left.is_object() && member != left.end() && member->is_string()) {
        expected = member->get<std::string>();
        *member = std::string();
    }
    for (const bool padded : {true, false}) {
        SCOPED_TRACE(padded ? "with room after it" : "without room after it");
        taken = QByteArray("untouched");
        const ordered_json read = json::parseTakingText(
            padded ? withRoomAfter(text) : QByteArray(text.data(), qsizetype(text.size())), key, taken);
        EXPECT_EQ(read.dump(), left.dump());
        EXPECT_EQ(kindDifference(read, left), "");
        if (expected) {
            EXPECT_EQ(taken.toStdString(), *expected);
            EXPECT_TRUE(json::hasReadPadding(taken));
        } else {
            EXPECT_EQ(taken, "untouched");
        }
    }
}

} // namespace qv::test
