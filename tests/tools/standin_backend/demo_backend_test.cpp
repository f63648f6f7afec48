/*
 * Feeds hand-built HTTP requests straight into a demo back end's answer() and checks the JSON
 * envelopes that come back, with no socket between them. Stored-procedure calls are wrapped in
 * layers of JSON text and go through the same posting helper as the sign-in routes; small readers
 * then take the status or the rows out of the envelope. GoogleTest builds a new fixture, and with
 * it a new back end, for each test, so a test signs in or inserts for itself what it later ends or
 * deletes. The last test reads whole lists and cross-checks the demo data against itself.
 */
#include "standin_backend/demo_backend.h"
#include "support/test_paths.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace qv::standin {
namespace {

// The key and the IV go into one cipher that both the tests and the back end get, so a field
// encrypted by a test is one the back end can read.
const QByteArray kKey =
    QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const QByteArray kIv = QByteArray::fromHex("0f0e0d0c0b0a09080706050403020100");

class DemoBackendTest : public ::testing::Test {
protected:
    // Posts `body` to `route` below the default API path and returns the reply envelope.
    ordered_json post(const QString& route, const ordered_json& body) { return postTo(demo, route, body); }
    // Static and given the back end, so a test can also post to one it built itself. The path
    // prefix in the target must be the one passed to fromHttp, as the route is what follows it.
    static ordered_json postTo(DemoBackend& backend, const QString& route, const ordered_json& body) {
        HttpRequest http;
        http.method = "POST";
        http.target = ("/MobileApi/api" + route).toUtf8();
        http.body = QByteArray::fromStdString(qv::json::writeCompact(body));
        const std::optional<StandinReply> reply =
            backend.answer(RecordedRequest::fromHttp(http, "/MobileApi/api"));
        // EXPECT, because ASSERT cannot be used in a function that returns a value. Without a
        // reply the caller gets a null JSON, on which the at() of rows() or status() throws, so
        // the test still fails.
        EXPECT_TRUE(reply.has_value());
        return reply ? qv::json::parse(reply->body) : ordered_json();
    }
    // The payload is JSON text inside the JSON envelope, so it needs a second parse: an
    // apiResponse of "[1,2]" is a string first and an array only after this.
    static ordered_json rows(const ordered_json& reply) {
        return qv::json::parse(reply.at("apiResponse").get<std::string>());
    }
    // The key's spelling is part of the reply format; at() throws if it differs by one letter.
    static int status(const ordered_json& reply) { return reply.at("RUKResposneBase").at("Status"); }

    // Runs a stored procedure; `inner` is the inner request's JSON text.
    ordered_json procedure(const char* name, const std::string& inner) {
        // param and paramValue are parallel arrays, here with one entry each: the parameter's name
        // and, at the same position, its value as text.
        return post("/DAService/PostData",
                    {{"StoredProcedure", name}, {"Mode", 0}, {"param", {"@JSONString"}}, {"paramValue", {inner}}});
    }
    ordered_json procedureWith(const char* name, const ordered_json& parameters) {
        return procedureIn(demo, name, parameters);
    }

    // Runs a stored procedure on `backend` with the parameters given as an object.
    static ordered_json procedureIn(DemoBackend& backend, const char* name, const ordered_json& parameters) {
        // The parameters become text twice: {"id":7} is written as a string under JSONString, and
        // that object is written out again as the one paramValue entry. Leaving out a layer would
        // send an object where the format has text.
        const std::string inner = qv::json::writeCompact({{"JSONString", qv::json::writeCompact(parameters)}});
        return postTo(backend, "/DAService/PostData",
                      {{"StoredProcedure", name}, {"Mode", 0}, {"param", {"@JSONString"}}, {"paramValue", {inner}}});
    }

    // The typed login goes in plain, while the field is encrypted here, so the cases can state it
    // readably as number:PIN:number.
    ordered_json pinLogin(const std::string& typed, const QString& field) {
        return post("/Authenticate/Login/", {{"LoginID", typed}, {"Pin", cipher.encrypt(field)}});
    }

    // Must stay above the back end: members are initialised in the order of their declaration, and
    // the back end's initialiser reads the cipher.
    PayloadCipher cipher{kKey, kIv};
    DemoBackend demo{qv::test::besideTestExecutable(QV_STANDIN_DEMO_DIR), cipher};
};

TEST_F(DemoBackendTest, PinSignInChecksTheEncipheredField) {
    struct Case {
        std::string typed;
        QString field;
        int status;
    };
    // The field passes only when all its parts agree: 1001:1234:1001 signs in, a different last
    // number fails, and so does a field with the last part missing. The 01001 row shows that the
    // typed login need not equal the field's number character by character.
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
    // This Pin was never encrypted. It must still bring a normal envelope with status 0, as post()
    // also fails the test when no reply comes.
    EXPECT_EQ(status(post("/Authenticate/Login/", {{"LoginID", "1001"}, {"Pin", "@@@"}})), 0);
}

TEST_F(DemoBackendTest, SignInRowCarriesTheUserKeysButNoPin) {
    const ordered_json row = rows(pinLogin("1001", "1001:1234:1001")).at(0);

    std::vector<std::string> keys;
    for (const auto& item : row.items()) {
        keys.push_back(item.key());
    }
    // Compares names and order at once, since ordered_json keeps keys in the order they were
    // written. Pin has to be present as a key, though its value is empty.
    EXPECT_EQ(keys, (std::vector<std::string>{"ID", "EmployeeID", "FirstName", "LastName", "Pin",
                                              "ProfileCode", "SessionToken"}));
    // ID is a number and differs from EmployeeID, the login number, which is text.
    EXPECT_EQ(row.at("ID"), 101);
    EXPECT_EQ(row.at("EmployeeID"), "1001");
    EXPECT_EQ(row.at("Pin"), "");
    EXPECT_FALSE(row.at("SessionToken").get<std::string>().empty());
}

TEST_F(DemoBackendTest, WithoutCipherPinSignInFails) {
    // With nullopt in place of the cipher the back end still answers pin sign-in, but with its own
    // failure code instead of rows.
    DemoBackend noCipher(qv::test::besideTestExecutable(QV_STANDIN_DEMO_DIR), std::nullopt);
    HttpRequest http;
    http.method = "POST";
    http.target = "/MobileApi/api/Authenticate/Login/";
    http.body = R"({"LoginID":"1001","Pin":"x"})";

    const auto reply = noCipher.answer(RecordedRequest::fromHttp(http, "/MobileApi/api"));

    // ASSERT, because the next line dereferences the reply.
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(qv::json::parse(reply->body).at("RUKResposneBase").at("Code"), "AUTH-002");
}

TEST_F(DemoBackendTest, DomainSignInNeedsNamePasswordAndDomain) {
    const auto login = [this](const char* name, const char* password, const char* domain) {
        return status(post("/Authenticate/DomainLogin",
                           {{"LoginID", name}, {"Password", password}, {"Domain", domain}}));
    };
    // The first two rows show that the case of the name does not matter. The others change one
    // thing from a good sign-in, or leave all three fields empty.
    EXPECT_EQ(login("mlee", "demo-pass", "PLANT"), 1);
    EXPECT_EQ(login("MLEE", "demo-pass", "PLANT"), 1);
    EXPECT_EQ(login("mlee", "wrong", "PLANT"), 0);
    EXPECT_EQ(login("mlee", "demo-pass", "."), 0);
    EXPECT_EQ(login("", "", ""), 0);
}

TEST_F(DemoBackendTest, MenuRightsCoverTheMenuCodesOfTheProfile) {
    const auto request = [](const char* profile) {
        const ordered_json parameters = {{"MenuCategoryCode", ""}, {"ProfileCode", profile}};
        // This route takes the parameters as text under JSONString directly in the body, without
        // the procedure name and the param arrays of PostData.
        return ordered_json{{"LoginID", 0}, {"JSONString", qv::json::writeCompact(parameters)}};
    };
    const ordered_json clerk = rows(post("/Authenticate/ProfileMenuAccess/", request("WH_CLERK")));
    const ordered_json unknown = rows(post("/Authenticate/ProfileMenuAccess/", request("NOBODY")));

    std::set<std::string> codes;
    for (const ordered_json& row : clerk) {
        EXPECT_EQ(row.at("ProfileCode"), "WH_CLERK");
        // The category is the first three letters of the menu code, so CLM_MANAGE_CLIENTS must
        // carry CLM.
        EXPECT_EQ(row.at("MenuCategCode"), row.at("MenuCode").get<std::string>().substr(0, 3));
        EXPECT_EQ(row.at("hasView"), true);
        EXPECT_EQ(row.at("hasApprove"), false);
        codes.insert(row.at("MenuCode"));
    }
    // Only checks that these codes are among the rows; further codes in the profile do not fail
    // the test.
    for (const char* code :
         {"CLM_MANAGE_CLIENTS", "CLM_CLIENT_LIST_PAGE", "EQM_EQUIPMENT_MAINTENANCE", "ORF_ORDER_FULLFILLMENT",
          "ORM_ORDERING_MAIN", "EQM_EM_HOLIDAY_MANAGE", "ORM_ORDER_CANCELLED_PAGE", "ORM_ORDER_MAIN_PAGE"}) {
        EXPECT_TRUE(codes.count(code)) << code;
    }
    // An unknown profile gets a payload that parses to an empty list, not a missing one, or rows()
    // would have thrown above.
    EXPECT_TRUE(unknown.empty());
}

TEST_F(DemoBackendTest, LogoutEndsTheSessionOfItsToken) {
    const std::string token = rows(pinLogin("1002", "1002:5678:1002")).at(0).at("SessionToken");

    // The same request is sent twice on purpose: the first ends the session, so the second finds
    // none for the token and gets status 0. An empty token matches no session either.
    EXPECT_EQ(status(post("/Authenticate/Logout", {{"SessionToken", token}, {"Remarks", ""}})), 1);
    EXPECT_EQ(status(post("/Authenticate/Logout", {{"SessionToken", token}, {"Remarks", ""}})), 0);
    EXPECT_EQ(status(post("/Authenticate/Logout", {{"SessionToken", ""}, {"Remarks", ""}})), 0);
}

TEST_F(DemoBackendTest, DomainListConnectionCheckAndStoredProcedures) {
    const ordered_json domains = rows(post("/Authenticate/DomainList", ordered_json::object()));
    EXPECT_EQ(domains.at(0).at("DomainValue"), "PLANT");
    EXPECT_EQ(status(post("/Authenticate/ConnectionCheck", ordered_json::object())), 1);

    // Hides the fixture's member of the same name within this test, and sends an empty parameter
    // object.
    const auto procedure = [this](const char* name) {
        ordered_json body = {{"StoredProcedure", name},
                             {"Mode", 0},
                             {"param", {"@JSONString"}},
                             {"paramValue", {R"({"JSONString":"{}"})"}}};
        return post("/DAService/PostData", body);
    };
    EXPECT_EQ(rows(procedure("dbo.sp_mb_user_assigned_list_select")).size(), 2u);
    // A procedure that nothing serves is answered with a failure code in the usual envelope.
    EXPECT_EQ(procedure("dbo.sp_nothing").at("RUKResposneBase").at("Code"), "SP-404");
}

// Answers one procedure with the parameters it was given, so a test sees what reached it.
class EchoProcedure : public DemoProcedureHandler {
public:
    explicit EchoProcedure(QString procedure)
        : procedure_(std::move(procedure)) {}
    // Matches the whole name exactly, so one handler takes one procedure and leaves the others to
    // the back end.
    bool serves(const QString& procedure) const override { return procedure == procedure_; }
    StandinReply call(const QString&, const ordered_json& parameters) override {
        // The payload is the parameters written out again after the back end parsed them, so a
        // test compares what was understood, not the raw request text.
        return StandinReply::success(qv::json::writeCompactText(parameters));
    }

private:
    QString procedure_;
};

TEST_F(DemoBackendTest, ProcedureHandlersComeBeforeTheFixedRows) {
    // This procedure also has fixed rows, as the test above shows; getting its parameters back
    // proves that the handler was asked first. The back end takes ownership of the handler.
    demo.addProcedureHandler(std::make_unique<EchoProcedure>("dbo.sp_mb_user_assigned_list_select"));
    demo.addProcedureHandler(std::make_unique<EchoProcedure>("dbo.sp_echo"));
    struct Case {
        const char* procedure;
        std::string inner; // the inner request
        int status;
        std::string payload; // apiResponse, or the code of a failure
    };
    // The third row has no JSONString, and the handler then sees an empty object. In the fourth
    // the parameter text is broken JSON, which is refused with API-400 although a handler serves
    // the procedure.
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
        // ASSERT, as the status decides which part of the reply the next line reads.
        ASSERT_EQ(status(reply), c.status);
        EXPECT_EQ(c.status == 1 ? reply.at("apiResponse") : reply.at("RUKResposneBase").at("Code"), c.payload);
    }
}

TEST_F(DemoBackendTest, HolidaysAreInsertedAndDeletedForTheRun) {
    // Asks the back end anew on each call, so the lists before and after a change can be compared.
    const auto list = [this] { return rows(procedureWith("dbo.sp_holiday_list", ordered_json::object())); };
    const ordered_json before = list();
    // The expected id below is taken from the last row, and back() on an empty list is undefined.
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
    // The new row goes last with the previous last id plus one. The date text is split into
    // numbers, 2027-03-01 into 2027, 3 and 1, and created_by does not come back in the row.
    EXPECT_EQ(row, (ordered_json{{"id", before.back().at("id").get<qint64>() + 1},
                                 {"title", "Founders Day"},
                                 {"year", 2027},
                                 {"month", 3},
                                 {"day", 1},
                                 {"description", "plant closed"}}));

    // Each entry breaks one rule: the month and day lack their leading zeros, or the title is only
    // a space.
    for (const ordered_json& bad : {ordered_json{{"title", "X"}, {"holiday_date", "2027-3-1"}},
                                    ordered_json{{"title", " "}, {"holiday_date", "2027-03-01"}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_EQ(procedureWith("dbo.sp_holiday_insert", bad).at("RUKResposneBase").at("Code"), "VAL-001");
    }

    ASSERT_EQ(status(procedureWith("dbo.sp_holiday_delete", {{"id", row.at("id")}})), 1);
    // Deleting by the new row's id must restore the list exactly, which also shows that the two
    // refused inserts added nothing.
    EXPECT_EQ(list(), before);
    // The id must be a JSON number; the same digit as text is refused.
    EXPECT_EQ(procedureWith("dbo.sp_holiday_delete", {{"id", "1"}}).at("RUKResposneBase").at("Code"), "VAL-001");
}

// The demo places and equipment can be saved unchanged through the maintenance forms, and every
// reference between the demo files holds, with the larger set of places too.
TEST_F(DemoBackendTest, TheMaintenanceDemoObeysTheFormsRulesAndItsReferencesHold) {
    // The forms' minimum lengths: location name and code 3, room name 3, equipment name 4.
    constexpr qsizetype kPlaceText = 3;
    constexpr qsizetype kEquipmentName = 4;
    for (bool plantSites : {false, true}) {
        SCOPED_TRACE(plantSites ? "with the plant's sites" : "the small demo");
        // Built anew for each pass, so equipment inserted at the end of the first pass cannot
        // upset the counts of the second.
        DemoBackend sites(qv::test::besideTestExecutable(QV_STANDIN_DEMO_DIR), cipher, plantSites);
        // Asks for one page large enough to hold the whole list, since the counts and references
        // below are only right over all rows. The parameters are taken by value, so adding the
        // paging keys leaves the caller's object alone.
        const auto all = [&](const char* procedure, ordered_json parameters = ordered_json::object()) {
            parameters["paging_page"] = 1;
            parameters["paging_limit"] = 100000;
            const ordered_json reply = procedureIn(sites, procedure, parameters);
            // A missing reply is a null JSON, for which rows() would throw; it becomes an empty
            // list here, after postTo() has already recorded the failure.
            return reply.is_object() ? rows(reply) : ordered_json::array();
        };
        const auto text = [](const ordered_json& row, const char* key) {
            return QString::fromStdString(row.at(key).get<std::string>());
        };
        const ordered_json locations = all("dbo.sp_em_Location_List_Select", {{"SearchKey", ""}});
        const ordered_json rooms = all("dbo.sp_em_Room_List_Select", {{"SearchKey", ""}});
        const ordered_json equipment = all("dbo.sp_em_Equipment_List_Select");
        // The loops below would pass without checking anything if these lists were empty.
        ASSERT_FALSE(locations.empty());
        ASSERT_FALSE(rooms.empty());
        ASSERT_FALSE(equipment.empty());

        // Maps a room's id to its location's id. The room loop must fill it before the equipment
        // loop and placed() look rooms up.
        QHash<qint64, qint64> roomLocation;
        // Counted from the rows themselves: equipment per location, equipment per room and rooms
        // per location. A missing key starts at 0 under ++, and value() gives 0 for a place that
        // has none.
        QHash<qint64, qint64> equipmentAt, equipmentIn, roomsAt;
        QSet<QString> locationNames, roomNames;
        for (const ordered_json& room : rooms) {
            SCOPED_TRACE(room.dump());
            EXPECT_GE(text(room, "Name").size(), kPlaceText);
            EXPECT_FALSE(roomLocation.contains(room.at("ID").get<qint64>())) << "room id twice";
            // Lower-cased, so names that differ only in case count as the same; room names must be
            // unique across all locations, not just within one. The check has to come before the
            // insertion in the next line.
            EXPECT_FALSE(roomNames.contains(text(room, "Name").toLower())) << "room name twice";
            roomNames << text(room, "Name").toLower();
            roomLocation[room.at("ID").get<qint64>()] = room.at("LocationID").get<qint64>();
            ++roomsAt[room.at("LocationID").get<qint64>()];
        }
        for (const ordered_json& item : equipment) {
            SCOPED_TRACE(item.dump());
            EXPECT_GE(text(item, "Name").trimmed().size(), kEquipmentName);
            // ASSERT, because operator[] on an unknown room would quietly add it with location 0.
            ASSERT_TRUE(roomLocation.contains(item.at("RoomID").get<qint64>())) << "a room of the room list";
            // Equipment carries both a room and a location, and the location must be the one its
            // room belongs to.
            EXPECT_EQ(roomLocation[item.at("RoomID").get<qint64>()], item.at("LocationID").get<qint64>());
            ++equipmentAt[item.at("LocationID").get<qint64>()];
            ++equipmentIn[item.at("RoomID").get<qint64>()];
        }
        QSet<qint64> locationIds;
        for (const ordered_json& location : locations) {
            SCOPED_TRACE(location.dump());
            const qint64 id = location.at("ID").get<qint64>();
            EXPECT_GE(text(location, "Name").size(), kPlaceText);
            EXPECT_GE(text(location, "Code").size(), kPlaceText);
            EXPECT_FALSE(locationNames.contains(text(location, "Name").toLower())) << "location name twice";
            locationNames << text(location, "Name").toLower();
            locationIds << id;
            // The totals stored in the row must match the counts: a location with two rooms and
            // three pieces of equipment has to say 2 and 3.
            EXPECT_EQ(location.at("CountEquipments").get<qint64>(), equipmentAt.value(id));
            EXPECT_EQ(location.at("CountRooms").get<qint64>(), roomsAt.value(id));
        }
        // A second pass over the rooms, as the location ids and the equipment per room are
        // complete only now.
        for (const ordered_json& room : rooms) {
            SCOPED_TRACE(room.dump());
            EXPECT_TRUE(locationIds.contains(room.at("LocationID").get<qint64>()));
            EXPECT_EQ(room.at("CountEquipment").get<qint64>(), equipmentIn.value(room.at("ID").get<qint64>()));
        }
        // What the forms check before they save a work order or a schedule, and where they point.
        const auto placed = [&](const ordered_json& row) {
            const qint64 room = row.at("room_id").get<qint64>();
            EXPECT_TRUE(roomLocation.contains(room));
            EXPECT_EQ(roomLocation.value(room), row.at("location_id").get<qint64>());
            const qint64 id = row.at("equipment_id").get<qint64>();
            // An equipment_id of 0 means the row names a place but no equipment, so only the room
            // and location are checked.
            if (id == 0) {
                return;
            }
            const auto it = std::find_if(equipment.begin(), equipment.end(),
                                         [id](const ordered_json& e) { return e.at("ID").get<qint64>() == id; });
            // Inside a lambda ASSERT leaves only the lambda, which is enough to keep the end
            // iterator from being dereferenced; the loop goes on with the next row.
            ASSERT_NE(it, equipment.end()) << "equipment " << id;
            EXPECT_EQ(it->at("RoomID").get<qint64>(), room);
        };
        for (const ordered_json& order : all("dbo.sp_mb_em_work_order_list_select")) {
            SCOPED_TRACE(order.dump());
            EXPECT_FALSE(text(order, "issue_description").trimmed().isEmpty());
            EXPECT_FALSE(text(order, "requested_by").trimmed().isEmpty());
            // The cost must be written as a JSON integer; 12.0 would parse as a floating-point
            // number and fail.
            EXPECT_TRUE(order.at("estimated_cost").is_number_integer());
            placed(order);
        }
        for (const ordered_json& schedule : all("dbo.sp_mb_em_pm_schedule_list_select")) {
            SCOPED_TRACE(schedule.dump());
            EXPECT_FALSE(text(schedule, "title").trimmed().isEmpty());
            EXPECT_FALSE(text(schedule, "summary").trimmed().isEmpty());
            placed(schedule);
        }
        // Every room the drop-down offers takes new equipment.
        for (const ordered_json& entry : all("dbo.sp_mb_em_room_dropdown_select", {{"ID", "0"}})) {
            SCOPED_TRACE(entry.dump());
            // The drop-down gives its ids as text, so "12" has to become 12 before it can be
            // looked up among the rooms.
            const qint64 room = text(entry, "ID").toLongLong();
            // Runs last because it changes the data: the lists compared above were read before the
            // first insert.
            const ordered_json added = procedureIn(
                sites, "dbo.sp_em_Equipment_Insert",
                {{"ID", 0}, {"LocationID", roomLocation.value(room)}, {"RoomID", room}, {"Name", "Test Pump"}});
            EXPECT_EQ(status(added), 1) << added.dump();
        }
    }
}

} // namespace
} // namespace qv::standin
