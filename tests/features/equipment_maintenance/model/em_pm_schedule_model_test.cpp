/*
 * Checks the schedule record and the blocks inside it: tolerant reading, exact writing, and
 * copying. Most reading cases pass a row with a single key and compare the result with a blank
 * schedule that has at most one field changed, so they also show that absent keys take their
 * defaults. The blank start date comes from the fixture's fixed clock, and without that two blank
 * schedules made at different moments would not compare equal. Blocks follow stricter rules than
 * the schedule around them and travel as JSON text within it.
 */
#include "core/json/json.h"
#include "core/models/read_case.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "em_maintenance_records_fixture.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

namespace {

using EmPMScheduleModelTest = qv::test::MaintenanceRecordsTest;

// Call this inside a test, after SetUp has set the clock, as the start date is taken from the
// current time.
EmPMScheduleModel blankSchedule() { return EmPMScheduleModel::empty(); }

EmPMScheduleModel withSections(QList<EmPMSectionModel> sections) { return blankSchedule().copyWith({.sections = sections}); }

} // namespace

TEST_F(EmPMScheduleModelTest, NumbersListsAndFlagsReadLeniently) {
    // The value is pasted in as raw JSON, so a text needs its own quotes: "x" in quotes for id
    // gives {"id":"x"}, while a bare 7.9 stays a number.
    const auto row = [](const char* key, const char* value) {
        return j((std::string(R"({")") + key + R"(":)" + value + "}").c_str());
    };
    // Numbers are converted where possible: "0x10" gives 16, " -3 " gives -3, true gives 1 and 7.9
    // is cut to 7. Text that is no number leaves the blank's value. In week_days an unreadable
    // element becomes 0 and keeps its place, so [4,"x"] gives 4 and 0, but broken JSON text drops
    // the whole list. A flag is set by 1 or true, not by the texts "1" or "true". Text fields do
    // not convert: a number for title fails, a null priority takes the default, and an empty one
    // stays empty.
    qv::test::expectReads<EmPMScheduleModel>(
        {
            {j("{}"), blankSchedule()},
            {row("week_days", R"("[2,\"6\",7.9]")"), blankSchedule().copyWith({.weekDays = QList<qint64>{2, 6, 7}})},
            {row("week_days", R"([4,"x"])"), blankSchedule().copyWith({.weekDays = QList<qint64>{4, 0}})},
            {row("week_days", R"("  ")"), blankSchedule()},
            {row("week_days", R"("[1,")"), blankSchedule()},
            {row("interval_value", R"("0x10")"), blankSchedule().copyWith({.intervalValue = 16})},
            {row("interval_value", R"(" -3 ")"), blankSchedule().copyWith({.intervalValue = -3})},
            {row("interval_value", "true"), blankSchedule().copyWith({.intervalValue = 1})},
            {row("interval_value", "7.9"), blankSchedule().copyWith({.intervalValue = 7})},
            {row("interval_value", R"("0")"), blankSchedule().copyWith({.intervalValue = 0})},
            {row("interval_value", "null"), blankSchedule()},
            {row("id", R"("x")"), blankSchedule()},
            {row("month_day", R"("abc")"), blankSchedule().copyWith({.monthDay = 1})},
            {row("equipment_id", R"(" 12 ")"), blankSchedule().copyWith({.equipmentId = 12})},
            {row("run_on_weekdays", "1"), blankSchedule().copyWith({.runOnWeekdays = true})},
            {row("run_on_weekdays", "true"), blankSchedule().copyWith({.runOnWeekdays = true})},
            {row("run_on_weekdays", R"("true")"), blankSchedule()},
            {row("run_on_weekdays", R"("1")"), blankSchedule()},
            {row("run_on_weekdays", "0"), blankSchedule()},
            {row("priority", "null"), blankSchedule()},
            {row("priority", R"("")"), blankSchedule().copyWith({.priority = QString()})},
            {row("recurrence_type", R"("")"), blankSchedule().copyWith({.recurrenceType = QString()})},
            {row("recurrence_type", R"("Hourly")"), blankSchedule().copyWith({.recurrenceType = QStringLiteral("Hourly")})},
            {row("start_date", R"("")"), blankSchedule()},
            {row("start_date", R"("soon")"), blankSchedule()},
            {row("start_date", "20240305"), blankSchedule()},
            {row("start_date", R"("2024-03-05")"), blankSchedule().copyWith({.startDate = DateTime::fromParts(2024, 3, 5)})},
            {row("end_date", R"("")"), blankSchedule()},
            {row("location_name", R"("Hall")"), blankSchedule().copyWith({.locationName = QStringLiteral("Hall")})},
            fails<EmPMScheduleModel>(row("title", "5"), "title"),
            fails<EmPMScheduleModel>(row("priority", "2"), "priority"),
            fails<EmPMScheduleModel>(row("room_name", "false"), "room_name"),
        },
        EmPMScheduleModel::fromJson);
    // A schedule that cannot be read fails the whole list.
    EXPECT_THROW(EmPMScheduleModel::fromJsonList(j(R"([{"id":1},{"title":5}])")), JsonReadError);
    // An element that is not an object fails the list as well; it is not skipped.
    EXPECT_THROW(EmPMScheduleModel::fromJsonList(j(R"([{"id":1},7])")), JsonReadError);
    // The second id is text and still reads, as a list applies the same tolerant number rules to
    // its elements.
    EXPECT_EQ(EmPMScheduleModel::fromJsonList(j(R"([{"id":1},{"id":"2"}])")).size(), 2);
}

// One bad block discards all of them without failing the schedule: a good text block next to a 5
// leaves no blocks. A block's sequence must be a whole JSON number, so 2.0 and "1" are refused
// here although the schedule's own numbers would accept them. A null type reads as "text" and a
// null content as empty, while an unfamiliar type such as "sketch" is kept as it is.
TEST_F(EmPMScheduleModelTest, BlocksReadOnlyFromTextAndAllOrNothing) {
    // A plain string passed in becomes a JSON text value, the form in which blocks are read.
    // Passing an ordered_json array puts the array itself under the key, which is the case that is
    // ignored.
    const auto rowWithSections = [](const ordered_json& value) { return ordered_json{{"sections_json", value}}; };
    // The matching input has no sequence, so the 0 here is the default being checked.
    const EmPMSectionModel checklist{"checklist", 0, "[]", std::nullopt, std::nullopt};
    const EmPMSectionModel image{"image", 2, "", QStringLiteral("data:image/jpeg;base64,AAEC"), QStringLiteral("dial")};
    const ordered_json blocks = j(R"([{"type":"checklist","content":"[]"},)"
                                  R"({"type":"image","sequence":2,"content":"","image_data":"data:image/jpeg;base64,AAEC",)"
                                  R"("image_description":"dial"}])");
    qv::test::expectReads<EmPMScheduleModel>(
        {
            {rowWithSections(json::writeCompact(blocks)), withSections({checklist, image})},
            {rowWithSections(blocks), blankSchedule()}, // an array itself is not read
            {rowWithSections(R"([{"sequence":2.0}])"), blankSchedule()},
            {rowWithSections(R"([{"sequence":"1"}])"), blankSchedule()},
            {rowWithSections(R"([{"type":"text"},5])"), blankSchedule()},
            {rowWithSections(R"({"type":"text"})"), blankSchedule()},
            {rowWithSections("not json"), blankSchedule()},
            {rowWithSections("   "), blankSchedule()},
            {rowWithSections(R"([{"image_data":null,"content":null,"type":null}])"),
             withSections({EmPMSectionModel{"text", 0, "", std::nullopt, std::nullopt}})},
            {rowWithSections(R"([{"type":"sketch","sequence":1,"content":"x"}])"),
             withSections({EmPMSectionModel{"sketch", 1, "x", std::nullopt, std::nullopt}})},
        },
        EmPMScheduleModel::fromJson);
}

// Structured kinds start with a JSON skeleton whose fields are empty, apart from the callout's
// level of "info". The other kinds tried here, including the unfamiliar "sketch", start with empty
// content.
TEST_F(EmPMScheduleModelTest, NewBlocksStartWithTheirKindsContent) {
    const struct {
        const char* type;
        const char* content;
    } cases[] = {
        {"checklist", "[]"},
        {"callout", R"({"level":"info","text":""})"},
        {"measurement", R"({"label":"","expected":"","unit":"","note":""})"},
        {"number_input", R"({"label":"","unit":"","min":"","max":""})"},
        {"header", ""},
        {"image", ""},
        {"sketch", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto block = EmPMSectionModel::ofType(c.type, 1);
        EXPECT_EQ(block.content, c.content);
        EXPECT_EQ(block.type, c.type);
        EXPECT_EQ(block.sequence, 1);
        EXPECT_FALSE(block.imageData || block.imageDescription);
    }
    const auto moved = EmPMSectionModel::ofType("header", 1).copyWith({.sequence = 3, .content = QStringLiteral("Lock out")});
    // Values that are not set are still written, as null, so a block has the same five keys with
    // or without an image.
    EXPECT_EQ(json::writeCompact(moved.toJson()),
              R"({"type":"header","sequence":3,"content":"Lock out","image_data":null,"image_description":null})");
}

TEST_F(EmPMScheduleModelTest, EmptyWritesTwentyTwoKeysInOrder) {
    const ordered_json out = blankSchedule().toJson();
    // Compares the order too; the round trip test below depends on it, because it compares whole
    // rows as text.
    EXPECT_EQ(keysOf(out),
              (std::vector<std::string>{"id", "equipment_id", "equipment_name", "title", "summary", "location_id",
                                        "room_id", "priority", "estimated_duration_minutes", "recurrence_type",
                                        "start_date", "end_date", "interval_value", "week_days", "month_day",
                                        "year_month", "year_day", "run_on_weekdays", "sections_json", "created_date",
                                        "created_by_id", "created_by"}));
    EXPECT_TRUE(out["end_date"].is_null());
    // Lists are written as text holding JSON, not as arrays. For the blocks this form is required,
    // since an array under sections_json is not read back.
    EXPECT_EQ(out["week_days"], "[]");
    EXPECT_EQ(out["sections_json"], "[]");
    EXPECT_EQ(out["run_on_weekdays"], false);
    EXPECT_EQ(out["priority"], "Medium");
    EXPECT_EQ(out["recurrence_type"], "Once");
    EXPECT_EQ(out["interval_value"], 1);
    EXPECT_EQ(out["start_date"], "2025-06-04T09:15:30.250125");
}

TEST_F(EmPMScheduleModelTest, DatesAreWrittenAsHeldAndRoundTrip) {
    const auto utc = EmPMScheduleModel::fromJson(j(R"({"start_date":"2025-07-01T10:00:00Z"})"));
    // A date read as UTC keeps its Z and its hour, although the local zone of these tests is two
    // hours ahead at that time.
    EXPECT_EQ(utc.toJson()["start_date"], "2025-07-01T10:00:00.000Z");

    // The row is already in the exact form the writer produces: keys in order, three fraction
    // digits unless there are microseconds, and lists as text. The week days 7 and 3 are out of
    // order on purpose, so sorting them would show up as a difference.
    const ordered_json row = j(R"({"id":4,"equipment_id":12,"equipment_name":"Saw","title":"Blade","summary":"s",)"
                               R"("location_id":5,"room_id":9,"priority":"High","estimated_duration_minutes":90,)"
                               R"("recurrence_type":"Weekly","start_date":"2025-11-30T23:59:59.000001",)"
                               R"("end_date":"2026-01-31T00:00:00.000","interval_value":3,"week_days":"[7,3]",)"
                               R"("month_day":1,"year_month":1,"year_day":1,"run_on_weekdays":false,)"
                               R"("sections_json":"[{\"type\":\"text\",\"sequence\":1,\"content\":\"Oil\",)"
                               R"(\"image_data\":null,\"image_description\":null}]",)"
                               R"("created_date":"2025-06-01T08:00:00.000","created_by_id":3,"created_by":"Ann Lee"})");
    const auto read = EmPMScheduleModel::fromJson(row);
    // Text against text catches changes in form that a comparison of records could miss; the next
    // check then compares the records themselves.
    EXPECT_EQ(json::writeCompact(read.toJson()), json::writeCompact(row));
    EXPECT_TRUE(EmPMScheduleModel::fromJson(read.toJson()) == read);
}

// A copy that does not mention the end date keeps it, so removing it needs the separate
// clearEndDate flag. Changing only the title to "Chain" therefore leaves the date in place.
TEST_F(EmPMScheduleModelTest, CopyWithKeepsTheIdAndClearsTheEndDateOnlyWhenAsked) {
    const auto end = DateTime::fromParts(2026, 1, 31);
    const auto schedule = EmPMScheduleModel::fromJson(j(R"({"id":4,"title":"Blade"})")).copyWith({.endDate = end});
    EXPECT_EQ(schedule.id, 4);
    // An ASSERT, because the next check reads through the optional and needs a value in it.
    ASSERT_TRUE(schedule.endDate.has_value());
    EXPECT_EQ(schedule.endDate->toIso8601(), end.toIso8601());
    EXPECT_TRUE(schedule.copyWith({.title = QStringLiteral("Chain")}).endDate.has_value());
    const auto open = schedule.copyWith({.clearEndDate = true});
    EXPECT_FALSE(open.endDate.has_value());
    // Clearing the end date must leave the other fields alone, so the title is still the one that
    // was read.
    EXPECT_EQ(open.title, "Blade");
    EXPECT_TRUE(open.toJson()["end_date"].is_null());
}
