#include "standin_backend/demo_backend.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace qv::standin {
namespace {

const QByteArray kKey =
    QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const QByteArray kIv = QByteArray::fromHex("0f0e0d0c0b0a09080706050403020100");

class DemoBackendTest : public ::testing::Test {
protected:
    // Posts `body` to `route` below the default API path and returns the reply envelope.
    ordered_json post(const QString& route, const ordered_json& body) {
        HttpRequest http;
        http.method = "POST";
        http.target = ("/MobileApi/api" + route).toUtf8();
        http.body = QByteArray::fromStdString(qv::json::writeCompact(body));
        const std::optional<StandinReply> reply =
            demo.answer(RecordedRequest::fromHttp(http, "/MobileApi/api"));
        EXPECT_TRUE(reply.has_value());
        return reply ? qv::json::parse(reply->body) : ordered_json();
    }
    static ordered_json rows(const ordered_json& reply) {
        return qv::json::parse(reply.at("apiResponse").get<std::string>());
    }
    static int status(const ordered_json& reply) { return reply.at("RUKResposneBase").at("Status"); }

    // Runs a stored procedure; `inner` is the inner request's JSON text.
    ordered_json procedure(const char* name, const std::string& inner) {
        return post("/DAService/PostData",
                    {{"StoredProcedure", name}, {"Mode", 0}, {"param", {"@JSONString"}}, {"paramValue", {inner}}});
    }
    ordered_json procedureWith(const char* name, const ordered_json& parameters) {
        return procedure(name, qv::json::writeCompact({{"JSONString", qv::json::writeCompact(parameters)}}));
    }

    ordered_json pinLogin(const std::string& typed, const QString& field) {
        return post("/Authenticate/Login/", {{"LoginID", typed}, {"Pin", cipher.encrypt(field)}});
    }

    PayloadCipher cipher{kKey, kIv};
    DemoBackend demo{qv::test::besideTestExecutable(QV_STANDIN_DEMO_DIR), cipher};
};

TEST_F(DemoBackendTest, PinSignInChecksTheEncipheredField) {
    struct Case {
        std::string typed;
        QString field;
        int status;
    };
    const Case cases[] = {
        {"1001", "1001:1234:1001", 1},
        {"01001", "1001:1234:1001", 1}, // typed with a leading zero; the field has the number
        {"1002", "1002:5678:1002", 1},
        {"1001", "1001:9999:1001", 0},
        {"1001", "1002:5678:1002", 0}, // another user's field
        {"1001", "1001:1234:1002", 0},
        {"1001", "1001:1234", 0},
        {"9999", "9999:1234:9999", 0},
        {"1003", "1003::1003", 0}, // a user without a PIN
    };
    for (const Case& c : cases) {
        EXPECT_EQ(status(pinLogin(c.typed, c.field)), c.status) << c.typed << " " << c.field.toStdString();
    }
    EXPECT_EQ(status(post("/Authenticate/Login/", {{"LoginID", "1001"}, {"Pin", "@@@"}})), 0);
}

TEST_F(DemoBackendTest, SignInRowCarriesTheUserKeysButNoPin) {
    const ordered_json row = rows(pinLogin("1001", "1001:1234:1001")).at(0);

    std::vector<std::string> keys;
    for (const auto& item : row.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"ID", "EmployeeID", "FirstName", "LastName", "Pin",
                                              "ProfileCode", "SessionToken"}));
    EXPECT_EQ(row.at("ID"), 101);
    EXPECT_EQ(row.at("EmployeeID"), "1001");
    EXPECT_EQ(row.at("Pin"), "");
    EXPECT_FALSE(row.at("SessionToken").get<std::string>().empty());
}

TEST_F(DemoBackendTest, WithoutCipherPinSignInFails) {
    DemoBackend noCipher(qv::test::besideTestExecutable(QV_STANDIN_DEMO_DIR), std::nullopt);
    HttpRequest http;
    http.method = "POST";
    http.target = "/MobileApi/api/Authenticate/Login/";
    http.body = R"({"LoginID":"1001","Pin":"x"})";

    const auto reply = noCipher.answer(RecordedRequest::fromHttp(http, "/MobileApi/api"));

    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(qv::json::parse(reply->body).at("RUKResposneBase").at("Code"), "AUTH-002");
}

TEST_F(DemoBackendTest, DomainSignInNeedsNamePasswordAndDomain) {
    const auto login = [this](const char* name, const char* password, const char* domain) {
        return status(post("/Authenticate/DomainLogin",
                           {{"LoginID", name}, {"Password", password}, {"Domain", domain}}));
    };
    EXPECT_EQ(login("mlee", "demo-pass", "PLANT"), 1);
    EXPECT_EQ(login("MLEE", "demo-pass", "PLANT"), 1);
    EXPECT_EQ(login("mlee", "wrong", "PLANT"), 0);
    EXPECT_EQ(login("mlee", "demo-pass", "."), 0);
    EXPECT_EQ(login("", "", ""), 0);
}

TEST_F(DemoBackendTest, MenuRightsCoverTheMenuCodesOfTheProfile) {
    const auto request = [](const char* profile) {
        const ordered_json parameters = {{"MenuCategoryCode", ""}, {"ProfileCode", profile}};
        return ordered_json{{"LoginID", 0}, {"JSONString", qv::json::writeCompact(parameters)}};
    };
    const ordered_json clerk = rows(post("/Authenticate/ProfileMenuAccess/", request("WH_CLERK")));
    const ordered_json unknown = rows(post("/Authenticate/ProfileMenuAccess/", request("NOBODY")));

    std::set<std::string> codes;
    for (const ordered_json& row : clerk) {
        EXPECT_EQ(row.at("ProfileCode"), "WH_CLERK");
        EXPECT_EQ(row.at("MenuCategCode"), row.at("MenuCode").get<std::string>().substr(0, 3));
        EXPECT_EQ(row.at("hasView"), true);
        EXPECT_EQ(row.at("hasApprove"), false);
        codes.insert(row.at("MenuCode"));
    }
    for (const char* code :
         {"CLM_MANAGE_CLIENTS", "CLM_CLIENT_LIST_PAGE", "EQM_EQUIPMENT_MAINTENANCE", "ORF_ORDER_FULLFILLMENT",
          "ORM_ORDERING_MAIN", "EQM_EM_HOLIDAY_MANAGE", "ORM_ORDER_CANCELLED_PAGE", "ORM_ORDER_MAIN_PAGE"}) {
        EXPECT_TRUE(codes.count(code)) << code;
    }
    EXPECT_TRUE(unknown.empty());
}

TEST_F(DemoBackendTest, LogoutEndsTheSessionOfItsToken) {
    const std::string token = rows(pinLogin("1002", "1002:5678:1002")).at(0).at("SessionToken");

    EXPECT_EQ(status(post("/Authenticate/Logout", {{"SessionToken", token}, {"Remarks", ""}})), 1);
    EXPECT_EQ(status(post("/Authenticate/Logout", {{"SessionToken", token}, {"Remarks", ""}})), 0);
    EXPECT_EQ(status(post("/Authenticate/Logout", {{"SessionToken", ""}, {"Remarks", ""}})), 0);
}

TEST_F(DemoBackendTest, DomainListConnectionCheckAndStoredProcedures) {
    const ordered_json domains = rows(post("/Authenticate/DomainList", ordered_json::object()));
    EXPECT_EQ(domains.at(0).at("DomainValue"), "PLANT");
    EXPECT_EQ(status(post("/Authenticate/ConnectionCheck", ordered_json::object())), 1);

    const auto procedure = [this](const char* name) {
        ordered_json body = {{"StoredProcedure", name},
                             {"Mode", 0},
                             {"param", {"@JSONString"}},
                             {"paramValue", {R"({"JSONString":"{}"})"}}};
        return post("/DAService/PostData", body);
    };
    EXPECT_EQ(rows(procedure("dbo.sp_mb_user_assigned_list_select")).size(), 2u);
    EXPECT_EQ(procedure("dbo.sp_nothing").at("RUKResposneBase").at("Code"), "SP-404");
}

// Answers one procedure with the parameters it was given, so a test sees what reached it.
class EchoProcedure : public DemoProcedureHandler {
public:
    explicit EchoProcedure(QString procedure)
        : procedure_(std::move(procedure)) {}
    bool serves(const QString& procedure) const override { return procedure == procedure_; }
    StandinReply call(const QString&, const ordered_json& parameters) override {
        return StandinReply::success(qv::json::writeCompactText(parameters));
    }

private:
    QString procedure_;
};

TEST_F(DemoBackendTest, ProcedureHandlersComeBeforeTheFixedRows) {
    demo.addProcedureHandler(std::make_unique<EchoProcedure>("dbo.sp_mb_user_assigned_list_select"));
    demo.addProcedureHandler(std::make_unique<EchoProcedure>("dbo.sp_echo"));
    struct Case {
        const char* procedure;
        std::string inner; // the inner request
        int status;
        std::string payload; // apiResponse, or the code of a failure
    };
    const Case cases[] = {
        {"dbo.sp_mb_user_assigned_list_select", R"({"JSONString":"{\"MenuCode\":\"X\"}"})", 1,
         R"({"MenuCode":"X"})"},
        {"dbo.sp_echo", R"({"JSONString":"[1,2]"})", 1, "[1,2]"},
        {"dbo.sp_echo", R"({"LoginID":1})", 1, "{}"}, // no parameters at all
        {"dbo.sp_echo", R"({"JSONString":"{oops"})", 0, "API-400"},
        {"dbo.sp_other", R"({"JSONString":"{}"})", 0, "SP-404"}, // nobody serves it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.inner);
        const ordered_json reply = procedure(c.procedure, c.inner);
        ASSERT_EQ(status(reply), c.status);
        EXPECT_EQ(c.status == 1 ? reply.at("apiResponse") : reply.at("RUKResposneBase").at("Code"), c.payload);
    }
}

TEST_F(DemoBackendTest, HolidaysAreInsertedAndDeletedForTheRun) {
    const auto list = [this] { return rows(procedureWith("dbo.sp_holiday_list", ordered_json::object())); };
    const ordered_json before = list();
    ASSERT_FALSE(before.empty());

    const ordered_json inserted =
        procedureWith("dbo.sp_holiday_insert", {{"title", "Founders Day"},
                                                {"holiday_date", "2027-03-01"},
                                                {"description", "plant closed"},
                                                {"created_by", "Avery Holt"}});
    ASSERT_EQ(status(inserted), 1);
    ordered_json after = list();
    ASSERT_EQ(after.size(), before.size() + 1);
    const ordered_json row = after.back();
    EXPECT_EQ(row, (ordered_json{{"id", before.back().at("id").get<qint64>() + 1},
                                 {"title", "Founders Day"},
                                 {"year", 2027},
                                 {"month", 3},
                                 {"day", 1},
                                 {"description", "plant closed"}}));

    for (const ordered_json& bad : {ordered_json{{"title", "X"}, {"holiday_date", "2027-3-1"}},
                                    ordered_json{{"title", " "}, {"holiday_date", "2027-03-01"}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_EQ(procedureWith("dbo.sp_holiday_insert", bad).at("RUKResposneBase").at("Code"), "VAL-001");
    }

    ASSERT_EQ(status(procedureWith("dbo.sp_holiday_delete", {{"id", row.at("id")}})), 1);
    EXPECT_EQ(list(), before);
    EXPECT_EQ(procedureWith("dbo.sp_holiday_delete", {{"id", "1"}}).at("RUKResposneBase").at("Code"), "VAL-001");
}

} // namespace
} // namespace qv::standin
