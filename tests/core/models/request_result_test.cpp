/*
 * Checks the records that carry requests and results: their defaults when read, their key order
 * when written, and JSON nested as text inside JSON. Reading rules run as tables through
 * expectReads, where each case gives either the expected record or the key that the error must
 * name. The writing tests compare exact compact text or the list of keys, so a reordered key fails
 * them. Key spellings such as RUKResposneBase are part of what is compared and have to stay as
 * they are.
 */
#include "core/models/api_exception.h"
#include "core/models/api_result.h"
#include "core/models/api_return_string.h"
#include "core/models/base_result.h"
#include "core/models/da_service_request.h"
#include "core/models/generic_api_json_request.h"
#include "core/models/read_case.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

TEST(BaseResult, ReadingRules) {
    // Missing and null keys both fall back to these values, but a wrong kind doesn't: 1.0 is
    // refused as a status. A list in place of the object has no key to blame, so the error names
    // the record itself.
    const BaseResult none{0, "", ""};
    qv::test::expectReads<BaseResult>(
        {
            {j("{}"), none},
            {j(R"({"Status":null,"Code":null,"Message":null})"), none},
            {j(R"({"Status":1,"Code":"OK","Message":"Saved"})"), BaseResult{1, "OK", "Saved"}},
            fails<BaseResult>(j(R"({"Status":"1"})"), "Status"),
            fails<BaseResult>(j(R"({"Status":1.0})"), "Status"),
            fails<BaseResult>(j(R"({"Code":5})"), "Code"),
            fails<BaseResult>(j(R"({"Message":false})"), "Message"),
            fails<BaseResult>(j("[]"), "BaseResult"),
        },
        BaseResult::fromJson);
}

TEST(BaseResult, EmptyWriteAndCopyWith) {
    // empty() has status 2, while reading {} gives status 0, so the two can't stand in for each
    // other.
    EXPECT_EQ(BaseResult::empty(), (BaseResult{2, "", ""}));
    EXPECT_EQ(json::writeCompact(BaseResult{1, "OK", "m"}.toJson()),
              R"({"Status":1,"Code":"OK","Message":"m"})");
    const auto changed = BaseResult::empty().copyWith({.status = 0, .message = QStringLiteral("Timed out")});
    EXPECT_EQ(changed, (BaseResult{0, "", "Timed out"}));
}

TEST(ApiResult, ReadingRules) {
    // The nested base object is required, and everything beside it has a default. An error inside
    // it names the inner key, "Status", and not the outer one.
    const ApiResult defaults{BaseResult{0, "", ""}, "", "", 0.0, false, 0};
    // Varies the scalar alone. It accepts integers and reals, so 7 reads as 7.0, whereas
    // httpStatusCode refuses 200.0.
    const auto withScalar = [&](double v) { return defaults.copyWith({.apiScalarResponse = v}); };
    qv::test::expectReads<ApiResult>(
        {
            fails<ApiResult>(j("{}"), "RUKResposneBase"),
            fails<ApiResult>(j(R"({"RUKResposneBase":null})"), "RUKResposneBase"),
            fails<ApiResult>(j(R"({"RUKResposneBase":"{}"})"), "RUKResposneBase"),
            {j(R"({"RUKResposneBase":{}})"), defaults},
            {j(R"({"RUKResposneBase":{},"apiScalarresponse":0})"), withScalar(0.0)},
            {j(R"({"RUKResposneBase":{},"apiScalarresponse":0.0})"), withScalar(0.0)},
            {j(R"({"RUKResposneBase":{},"apiScalarresponse":2.5})"), withScalar(2.5)},
            {j(R"({"RUKResposneBase":{},"apiScalarresponse":null})"), withScalar(0.0)},
            fails<ApiResult>(j(R"({"RUKResposneBase":{},"apiScalarresponse":"2.5"})"), "apiScalarresponse"),
            fails<ApiResult>(j(R"({"RUKResposneBase":{},"apiResponse":[]})"), "apiResponse"),
            fails<ApiResult>(j(R"({"RUKResposneBase":{},"IsAPIResponseEncrypted":1})"),
                             "IsAPIResponseEncrypted"),
            fails<ApiResult>(j(R"({"RUKResposneBase":{},"httpStatusCode":200.0})"), "httpStatusCode"),
            fails<ApiResult>(j(R"({"RUKResposneBase":{"Status":"1"}})"), "Status"),
            {j(R"({"RUKResposneBase":{"Status":1,"Code":"","Message":"ok"},"apiResponse":"[{\"a\":1}]",
                  "apiresponseHeader":"{}","apiScalarresponse":7,"IsAPIResponseEncrypted":true,"httpStatusCode":200})"),
             ApiResult{BaseResult{1, "", "ok"}, R"([{"a":1}])", "{}", 7.0, true, 200}},
        },
        ApiResult::fromJson);
}

TEST(ApiResult, EmptyIsASuccessWithAnEmptyObject) {
    const auto empty = ApiResult::empty();
    // This too differs from what reading defaults to: status 1 instead of 0, and "{}" instead of
    // an empty response text, so that the response can be parsed.
    EXPECT_EQ(empty.bresp, (BaseResult{1, "", ""}));
    EXPECT_EQ(empty.apiResponse, "{}");
    EXPECT_EQ(json::parse(empty.apiResponse), ordered_json::object());
    EXPECT_EQ(empty.apiResponseHeader, "");
    EXPECT_EQ(empty.apiScalarResponse, 0.0);
    EXPECT_FALSE(empty.isApiResponseEncrypted);
    EXPECT_EQ(empty.httpStatusCode, 0);
}

TEST(ApiResult, WritesKeysInOrderAndReadsBack) {
    const ApiResult result{BaseResult{0, "NET-408", "Request timed out."}, "[]", "{}", 2.5, false, 0};
    const auto written = result.toJson();
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"RUKResposneBase", "apiResponse", "apiresponseHeader",
                                        "apiScalarresponse", "IsAPIResponseEncrypted", "httpStatusCode"}));
    // The value goes through text rather than straight back, so the escaping and the form of the
    // number 2.5 are tested too.
    EXPECT_EQ(ApiResult::fromJson(json::parse(json::writeCompact(written))), result);
}

TEST(ApiReturnString, ReadingRules) {
    // j("{}") is a JSON object, while ordered_json("{}") is a JSON string holding the text of one;
    // both must end up here. The text "[]" decodes without trouble but fails because it isn't an
    // object.
    const ApiReturnString braces{"{}"};
    qv::test::expectReads<ApiReturnString>(
        {
            {j("{}"), braces},
            {ordered_json("{}"), braces}, // the text of an object is decoded first
            {j(R"({"jsonReturnString":null})"), braces},
            {j(R"({"jsonReturnString":"[{\"ID\":1}]"})"), ApiReturnString{R"([{"ID":1}])"}},
            {ordered_json(R"({"jsonReturnString":"x"})"), ApiReturnString{"x"}},
            fails<ApiReturnString>(ordered_json("[]"), "ApiReturnString"),
            fails<ApiReturnString>(j("[]"), "ApiReturnString"),
            fails<ApiReturnString>(ordered_json("not json"), ""),
            fails<ApiReturnString>(j(R"({"jsonReturnString":5})"), "jsonReturnString"),
        },
        ApiReturnString::fromJson);
    EXPECT_THROW(ApiReturnString::fromJson("[]"), JsonReadError);
}

TEST(ApiReturnString, WritesAndShowsItsText) {
    const ApiReturnString row{R"({"a":1})"};
    // toMap() gives a JSON value and toJson() the finished text. Both escape the inner quotes,
    // while toString() shows them bare.
    EXPECT_EQ(json::writeCompact(row.toMap()), R"({"jsonReturnString":"{\"a\":1}"})");
    EXPECT_EQ(row.toJson(), R"({"jsonReturnString":"{\"a\":1}"})");
    EXPECT_EQ(row.toString(), R"(ApiReturnString(jsonReturnString: {"a":1}))");
    EXPECT_EQ(ApiReturnString::fromMap(row.toMap()), row);
}

TEST(ApiException, TextIsTheMessageUnchanged) {
    try {
        throw ApiException(QStringLiteral("no results found"));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "no results found");
        // A cast to a reference throws if the type doesn't match, so the test fails unless the
        // caught object really is an ApiException.
        const auto& api = dynamic_cast<const ApiException&>(e);
        EXPECT_EQ(api.toString(), "no results found");
        EXPECT_EQ(api.message(), "no results found");
    }
}

namespace {

// DeviceInfo and JSONString hold JSON themselves, so their quotes must be escaped whenever the
// request is written. Channel and BrowserInfo are left alone to show their defaults.
GenericApiJsonRequest innerRequest() {
    GenericApiJsonRequest inner;
    inner.LoginID = 7;
    inner.IPAddress = "10.0.0.5";
    inner.DeviceInfo = R"({"os":"Linux"})";
    inner.JSONString = R"({"SearchKey":"","paging_page":1})";
    return inner;
}

} // namespace

TEST(GenericApiJsonRequest, WritesItsSevenKeysInOrder) {
    EXPECT_EQ(
        json::writeCompact(innerRequest().toJson()),
        R"({"LoginID":7,"IPAddress":"10.0.0.5","Channel":"QvMobile","DeviceInfo":"{\"os\":\"Linux\"}",)"
        R"("BrowserInfo":"","JSONString":"{\"SearchKey\":\"\",\"paging_page\":1}","IsJSONStringEncrypted":false})");
    EXPECT_EQ(json::writeCompact(GenericApiJsonRequest{}.toJson()),
              R"({"LoginID":0,"IPAddress":"","Channel":"QvMobile","DeviceInfo":"","BrowserInfo":"",)"
              R"("JSONString":"","IsJSONStringEncrypted":false})");
}

TEST(DaServiceRequest, NestsTheInnerRequestAsEscapedText) {
    const auto request = DaServiceRequest::forProcedure("dbo.x", innerRequest());
    // The whole inner request becomes one text in paramValue, at the position of "@JSONString" in
    // param. Every level escapes again: a quote inside JSONString is \" in the inner text and \\\"
    // in the outer one.
    EXPECT_EQ(
        json::writeCompact(request.toJson()),
        R"({"StoredProcedure":"dbo.x","Mode":0,"param":["@JSONString"],"paramValue":["{\"LoginID\":7,)"
        R"(\"IPAddress\":\"10.0.0.5\",\"Channel\":\"QvMobile\",\"DeviceInfo\":\"{\\\"os\\\":\\\"Linux\\\"}\",)"
        R"(\"BrowserInfo\":\"\",\"JSONString\":\"{\\\"SearchKey\\\":\\\"\\\",\\\"paging_page\\\":1}\",)"
        R"(\"IsJSONStringEncrypted\":false}"]})");

    // Each level decodes back to the one inside it.
    const auto inner = json::parse(request.toJson()["paramValue"][0].get<std::string>());
    EXPECT_EQ(json::parse(inner["JSONString"].get<std::string>()), j(R"({"SearchKey":"","paging_page":1})"));
}
