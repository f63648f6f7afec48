/*
 * Checks that toNullableText keeps null apart from absent: null reads as nullopt, a missing key
 * throws an error naming that key, and a value of another kind throws as well.
 */
#include "core/models/model_json.h"

#include <gtest/gtest.h>

using qv::JsonReadError;
namespace model_json = qv::model_json;

TEST(ModelJson, NullableTextMustBePresent) {
    const auto row = qv::json::parse(std::string_view(R"({"s":"x","n":null,"i":5})"));
    EXPECT_EQ(model_json::toNullableText(row, "s"), QStringLiteral("x"));
    EXPECT_EQ(model_json::toNullableText(row, "n"), std::nullopt);
    EXPECT_THROW(model_json::toNullableText(row, "i"), JsonReadError);
    try {
        model_json::toNullableText(row, "missing");
        ADD_FAILURE() << "expected a read error";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.key(), "missing");
    }
}
