/*
 * Pins how a work order is read from JSON, written back, copied and mapped to a request type.
 * Reading tests feed rows to fromJson and compare the result with a blank order changed in one
 * field through copyWith, so a key that disturbs another field shows up as well. Writing is
 * checked by key order, by exact date text and by a round trip through fromJson. The work-order
 * tests share a fixture in which the clock stands still, since dates taken from it are compared
 * down to the microsecond.
 */
#include "core/json/json.h"
#include "core/models/read_case.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "em_maintenance_records_fixture.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

namespace {

using EMWorkOrderModelTest = qv::test::MaintenanceRecordsTest;

EMWorkOrderModel blankOrder() { return EMWorkOrderModel::empty(); }
// What a row without dates reads as: no actual start, unlike a new work order.
EMWorkOrderModel readBlank() {
    EMWorkOrderModel read = blankOrder();
    // An empty order comes with an actual start, while a row that lacks the key must not gain one;
    // without this reset the comparisons with read rows would differ in that field.
    read.actualStart.reset();
    return read;
}

// With a single key in the row, the other fields fall to their defaults, so a difference from
// readBlank() can be traced to that key.
ordered_json orderRow(const char* key, const ordered_json& value) { return ordered_json{{key, value}}; }

} // namespace

// Each pair holds a row and the order it must read as. Numbers in text count, blanks around them
// included (" 12 " gives 12), estimated costs are cut rather than rounded (99.99 gives 99), and
// unusable values such as "abc" or "later" leave the default. The follow-up flag takes true or 1
// but not the text "1". A null status keeps the default, whereas an empty text replaces it.
TEST_F(EMWorkOrderModelTest, ScalarsReadLenientlyAndNeverFail) {
    EMWorkOrderModel noEnd = readBlank();
    noEnd.actualEnd.reset();
    qv::test::expectReads<EMWorkOrderModel>(
        {
            {j("{}"), readBlank()},
            {orderRow("priority_id", "abc"), readBlank()},
            {orderRow("priority_id", "3"), readBlank().copyWith({.priorityId = 3})},
            {orderRow("equipment_id", " 12 "), readBlank().copyWith({.equipmentId = 12})},
            {orderRow("id", true), readBlank()},
            {orderRow("estimated_cost", 99.99), readBlank().copyWith({.estimatedCost = 99})},
            {orderRow("estimated_cost", 12.9), readBlank().copyWith({.estimatedCost = 12})},
            {orderRow("requires_followup", true), readBlank().copyWith({.requiresFollowup = true})},
            {orderRow("requires_followup", 1), readBlank().copyWith({.requiresFollowup = true})},
            {orderRow("requires_followup", "1"), readBlank()},
            {orderRow("requires_followup", 0), readBlank()},
            {orderRow("actual_end", ""), noEnd},
            {orderRow("scheduled_start", ""), readBlank()},
            {orderRow("scheduled_start", "later"), readBlank()},
            {orderRow("request_type_id", nullptr), readBlank()},
            {orderRow("request_type_id", 2), readBlank().copyWith({.requestTypeId = QStringLiteral("2")})},
            {orderRow("status", nullptr), readBlank()},
            {orderRow("status", ""), readBlank().copyWith({.status = QString()})},
            {orderRow("work_order_number", 1042), readBlank().copyWith({.workOrderNumber = QStringLiteral("1042")})},
            {orderRow("assigned_to", false), readBlank().copyWith({.assignedTo = QStringLiteral("false")})},
            {orderRow("root_cause", 42), readBlank().copyWith({.rootCause = 42})},
            {orderRow("actual_cost", 12.5), readBlank().copyWith({.actualCost = 12.5})},
        },
        EMWorkOrderModel::fromJson);
    // {} takes the clock's now for its created and scheduled dates and has no actual start or end.
    const auto read = EMWorkOrderModel::fromJson(j("{}"));
    // Two separate readings of the clock can agree here only because it is fixed while the test
    // runs.
    EXPECT_EQ(read.scheduledStart.toIso8601(), DateTime::now().toIso8601());
    EXPECT_FALSE(read.actualStart.has_value());
    EXPECT_FALSE(read.actualEnd.has_value());
}

TEST_F(EMWorkOrderModelTest, JsonValuesAreWrittenBackAsReceived) {
    const auto read = EMWorkOrderModel::fromJson(
        j(R"({"root_cause":42,"corrective_action":"Replaced belt","actual_cost":12.50,"closed_by":true,"actual_end":""})"));
    const ordered_json out = read.toJson();
    // Compared as written text, so that the number 42 is told apart from the text "42", which
    // would be written with quotes.
    EXPECT_EQ(json::writeCompact(out["root_cause"]), "42");
    EXPECT_EQ(out["corrective_action"], "Replaced belt");
    // The value survives but not its spelling: 12.50 comes back as 12.5.
    EXPECT_EQ(json::writeCompact(out["actual_cost"]), "12.5");
    EXPECT_EQ(out["closed_by"], true);
    // closed_date was not in the row and actual_end was an empty text; both are written as null.
    EXPECT_TRUE(out["closed_date"].is_null());
    EXPECT_TRUE(out["actual_end"].is_null());
}

TEST_F(EMWorkOrderModelTest, AssigneesFromArrayTextOrOneName) {
    // An array gives its entries as text without the empty ones, so 3 becomes "3". A text that
    // holds a JSON array is split the same way; one that does not, such as the broken "[1,2" or an
    // object, counts as a single name after trimming. Blank text and a bare true, 5 or null give
    // no names.
    const struct {
        ordered_json value;
        QStringList names;
    } cases[] = {
        {j(R"(["Kim Park","",3])"), {"Kim Park", "3"}},
        {"  Dee Ross ", {"Dee Ross"}},
        {R"(["Ann Lee","","Bo Chan"])", {"Ann Lee", "Bo Chan"}},
        {"[1,2", {"[1,2"}},
        {R"({"a":1})", {R"({"a":1})"}},
        {"[]", {}},
        {"   ", {}},
        {true, {}},
        {5, {}},
        {nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(json::writeCompact(c.value));
        // The helper is called directly and then through fromJson, which shows that
        // assigned_to_staged follows the same rules.
        EXPECT_EQ(EMWorkOrderModel::_toAssignedList(c.value), c.names);
        EXPECT_EQ(EMWorkOrderModel::fromJson(orderRow("assigned_to_staged", c.value)).assignedToStaged, c.names);
    }
}

TEST_F(EMWorkOrderModelTest, BlockListsFromTextOrArray) {
    const char* oneBlock = R"([{"type":"header","sequence":1,"content":"Belt"}])";
    // The block leaves out its last two fields, which must read as absent rather than as empty
    // values.
    const QList<EmPMSectionModel> header{{"header", 1, "Belt", std::nullopt, std::nullopt}};
    const char* keys[] = {"sections_json", "detailed_issue_json", "detailed_root_cause_json",
                          "detailed_corrective_action_json"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        // Returns the first filled list of the four, so one set of checks serves all four keys. An
        // empty result means that none of the lists took anything.
        const auto blocks = [key](const ordered_json& value) {
            const auto read = EMWorkOrderModel::fromJson(orderRow(key, value));
            for (const auto* list : {&read.sections, &read.issueDetailSections, &read.rootCauseSections,
                                     &read.correctiveActionSections}) {
                if (!list->isEmpty()) {
                    return *list;
                }
            }
            return QList<EmPMSectionModel>();
        };
        EXPECT_EQ(blocks(oneBlock), header);
        EXPECT_EQ(blocks(j(oneBlock)), header);
        EXPECT_TRUE(blocks(R"({"type":"header"})").isEmpty());
        EXPECT_TRUE(blocks(R"([{"type":5}])").isEmpty()); // a text's failure is caught
        EXPECT_TRUE(blocks("[").isEmpty());
        EXPECT_TRUE(blocks(7).isEmpty());
        // The same bad block fails differently by form: inside a text it yields an empty list, as
        // above, but in a real array it reaches the caller as a JsonReadError. So does an entry
        // that is no object, such as 3.
        EXPECT_THROW(EMWorkOrderModel::fromJson(orderRow(key, j(R"([{"type":5}])"))), JsonReadError);
        EXPECT_THROW(EMWorkOrderModel::fromJson(orderRow(key, j(R"([3])"))), JsonReadError);
    }
}

TEST_F(EMWorkOrderModelTest, EmptyWritesThirtyFiveKeysInOrder) {
    const ordered_json out = blankOrder().toJson();
    // Comparing the whole vector fixes the order as well as the names, so a key that is added,
    // dropped or moved fails here.
    EXPECT_EQ(keysOf(out),
              (std::vector<std::string>{
                  "id", "work_order_number", "equipment_id", "location_id", "location_name", "room_id", "room_name",
                  "sections_json", "detailed_issue_json", "detailed_root_cause_json",
                  "detailed_corrective_action_json", "maintenance_plan_id", "request_type_id", "request_type_name",
                  "priority_id", "priority_name", "status", "issue_description", "root_cause", "corrective_action",
                  "requested_by", "assigned_to", "assigned_to_staged", "created_date", "scheduled_start",
                  "actual_start", "actual_end", "estimated_cost", "actual_cost", "downtime_minutes",
                  "requires_followup", "closed_by", "closed_date", "created_by_id", "created_by"}));
    for (const char* key : {"sections_json", "detailed_issue_json", "detailed_root_cause_json",
                            "detailed_corrective_action_json", "assigned_to_staged"}) {
        // The lists go out as text that contains JSON, not as nested arrays.
        EXPECT_EQ(out[key], "[]") << key;
    }
    // The request type is written as text and the priority as a number, though both are 1.
    EXPECT_EQ(out["request_type_id"], "1");
    EXPECT_EQ(out["priority_id"], 1);
    EXPECT_EQ(out["status"], "Open");
    EXPECT_EQ(out["requires_followup"], false);
    for (const char* key : {"root_cause", "corrective_action", "actual_cost", "closed_by", "closed_date", "actual_end"}) {
        EXPECT_TRUE(out[key].is_null()) << key;
    }
    EXPECT_EQ(out["created_date"], "2025-06-04T09:15:30.250125");
}

TEST_F(EMWorkOrderModelTest, DatesAreWrittenAsLocalTimeAndRoundTrip) {
    // The test's time zone is two hours ahead of UTC in July, so 10:00Z is written as 12:00
    // without a zone mark. With no microseconds to keep, the fraction has three digits.
    const auto utc = EMWorkOrderModel::fromJson(orderRow("scheduled_start", "2025-07-01T10:00:00Z"));
    EXPECT_EQ(utc.toJson()["scheduled_start"], "2025-07-01T12:00:00.000");

    // The scheduled start ends in a single microsecond, which must be written as .000001 and
    // survive being read back.
    EMWorkOrderModel order = blankOrder().copyWith(
        {.id = 77,
         .workOrderNumber = QStringLiteral("WO-77"),
         .status = QStringLiteral("In Progress"),
         .rootCause = "Worn belt",
         .assignedToStaged = QStringList{"Kim Park", "Dee Ross"},
         .scheduledStart = DateTime::fromParts(2025, 11, 30, 23, 59, 59, 0, 1),
         .actualEnd = DateTime::fromParts(2025, 12, 1, 6, 30),
         .actualCost = 120,
         .sections = QList<EmPMSectionModel>{EmPMSectionModel::ofType("checklist", 1)},
         .correctiveActionSections = QList<EmPMSectionModel>{EmPMSectionModel::ofType("callout", 1)}});
    const ordered_json out = order.toJson();
    EXPECT_EQ(out["scheduled_start"], "2025-11-30T23:59:59.000001");
    EXPECT_EQ(out["assigned_to_staged"], R"(["Kim Park","Dee Ross"])");
    const auto back = EMWorkOrderModel::fromJson(out);
    EXPECT_TRUE(back == order);
    EXPECT_EQ(json::writeCompact(back.toJson()), json::writeCompact(out));
}

TEST_F(EMWorkOrderModelTest, CopyWithChangesOnlyWhatIsGiven) {
    const EMWorkOrderModel order = blankOrder().copyWith({.rootCause = "Worn belt"});
    const EMWorkOrderModel closed = order.copyWith({.status = QStringLiteral("Closed")});
    // Changing one field of the original by hand makes the comparison cover the untouched fields
    // too, such as the root cause.
    EMWorkOrderModel expected = order;
    expected.status = "Closed";
    EXPECT_TRUE(closed == expected);
    // A null given for a raw value does not clear it.
    EXPECT_EQ(order.copyWith({.rootCause = ordered_json()}).rootCause, "Worn belt");
}

// Names match whatever their case, and an unknown name or number falls back to corrective. An
// order holds its request type as text, so "4" has to lead to emergency, while empty text, "x" and
// the unknown 7 end as corrective.
TEST(EMRequestType, IdsLabelsAndLookups) {
    EXPECT_EQ(EMRequestType::labels(), (QStringList{"Corrective", "Preventive", "Predictive", "Emergency"}));
    EXPECT_EQ(EMRequestType::fromName("PREVENTIVE"), EMRequestType::preventive);
    EXPECT_EQ(EMRequestType::fromName("Inspection"), EMRequestType::corrective);
    EXPECT_EQ(EMRequestType::fromID(3), EMRequestType::predictive);
    EXPECT_EQ(EMRequestType::fromID(9), EMRequestType::corrective);
    const struct {
        const char* id;
        EMRequestType::Value type;
    } cases[] = {{"4", EMRequestType::emergency}, {"2", EMRequestType::preventive}, {"", EMRequestType::corrective},
                 {"x", EMRequestType::corrective}, {"7", EMRequestType::corrective}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(EMWorkOrderModel::empty().copyWith({.requestTypeId = QString::fromLatin1(c.id)}).requestType(),
                  c.type);
    }
    EXPECT_EQ(EMWorkOrderModel::statuses(),
              (QStringList{"Open", "In Progress", "On Hold", "Completed", "Closed"}));
}
