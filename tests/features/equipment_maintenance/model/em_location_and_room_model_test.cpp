/*
 * Checks how location and room records are read from JSON, written back and copied. The reading
 * tables start from a well-formed row, change or remove one key, and expect either a record built
 * by hand or a failure tied to a key. The fixture sets the clock and the local zone before each
 * test, so the default dates and the written local times are fixed values.
 */
#include "core/json/json.h"
#include "core/models/read_case.h"
#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "em_maintenance_records_fixture.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

namespace {

const char* kImage = R"({"UUID":"u-1","ID":7,"FileName":"door.jpg","FileType":"jpeg","FileData":"AAEC",)"
                     R"("Description":"front","DateCreated":"2025-11-30T23:59:59","UploadedBy":"mlee",)"
                     R"("Sequence":1,"ImageThumbURL":"https://x/door.jpg"})";

// ImageList is null here, yet the matching record holds an empty list. The date ends in a single
// microsecond, so any loss of precision while reading or writing would show.
const char* kLocation = R"({"ID":5,"Code":"BNG","Name":"Boning hall","Description":"cold side",)"
                        R"("CreatedDate":"2025-11-30T23:59:59.000001","CreatedBy":"ana","CountRooms":3,)"
                        R"("CountEquipments":12,"ImageList":null,"ImageThumbURL":null,)"
                        R"("bresp":{"Status":1,"Code":"OK","Message":"done"}})";

// There is no bresp key, so reading this row also covers the default result that cooler() expects.
const char* kRoom = R"({"ID":9,"LocationID":5,"LocationName":"Boning hall","Name":"Cooler 2","Description":"",)"
                    R"("CreatedDate":"2025-07-01T10:00:00","CreatedBy":"ana","CountEquipment":4,)"
                    R"("ImageList":[],"ImageThumbURL":"https://x/c2.jpg"})";

// Parses the row afresh on each call, so one case cannot affect the next. A key already present is
// overwritten in place.
ordered_json siteRowWith(const char* row, const char* key, const ordered_json& value) {
    ordered_json out = j(row);
    out[key] = value;
    return out;
}

// Kept apart from setting a key to null, because the two can differ: a location without
// ImageThumbURL fails, while one with a null there is read.
ordered_json siteRowWithout(const char* row, const char* key) {
    ordered_json out = j(row);
    out.erase(key);
    return out;
}

// Must match kLocation field by field. The last two date parts are milliseconds and microseconds,
// so 0 and 1 stand for the fraction .000001.
EmLocationModel boningHall() {
    return {5,
            "BNG",
            "Boning hall",
            "cold side",
            DateTime::fromParts(2025, 11, 30, 23, 59, 59, 0, 1),
            "ana",
            3,
            12,
            QList<EMImageModel>(),
            std::nullopt,
            BaseResult{1, "OK", "done"}};
}

// Must match kRoom field by field; the default BaseResult at the end stands for the bresp key that
// the row does not have.
EmRoomModel cooler() {
    return {9,    5, "Boning hall", "Cooler 2", "", DateTime::fromParts(2025, 7, 1, 10, 0, 0), "ana", 4,
            {}, QStringLiteral("https://x/c2.jpg"), BaseResult()};
}

using EmLocationAndRoomModel = qv::test::MaintenanceRecordsTest;

} // namespace

// Numbers are not converted: an ID of 5.0 or "5" fails, though both look like 5. ImageList is the
// flexible key: null, absent, an array, or text holding an array are all read, but an object in
// text or a plain number fails. A bad image inside the list fails the whole location, and the
// failure is tied to the image's own ID key.
TEST_F(EmLocationAndRoomModel, LocationReadsStrictly) {
    const EMImageModel door = EMImageModel::fromJson(j(kImage));
    EmLocationModel withDoors = boningHall();
    withDoors.imageList = QList<EMImageModel>{door, door};
    // Used twice below, once as an array and once written out as text; both must give the same two
    // images.
    const ordered_json doors = ordered_json::array({j(kImage), j(kImage)});
    // A missing bresp and a null one both read as the default result, while a bresp of another
    // type, such as text, fails.
    EmLocationModel noResult = boningHall();
    noResult.bresp = BaseResult();
    qv::test::expectReads<EmLocationModel>(
        {
            {j(kLocation), boningHall()},
            {siteRowWith(kLocation, "ImageList", "[]"), boningHall()},
            {siteRowWithout(kLocation, "ImageList"), boningHall()},
            {siteRowWith(kLocation, "ImageList", doors), withDoors},
            {siteRowWith(kLocation, "ImageList", json::writeCompact(doors)), withDoors},
            {siteRowWithout(kLocation, "bresp"), noResult},
            {siteRowWith(kLocation, "bresp", nullptr), noResult},
            fails<EmLocationModel>(siteRowWith(kLocation, "ID", 5.0), "ID"),
            fails<EmLocationModel>(siteRowWith(kLocation, "ID", "5"), "ID"),
            fails<EmLocationModel>(siteRowWithout(kLocation, "Code"), "Code"),
            fails<EmLocationModel>(siteRowWith(kLocation, "CountRooms", "3"), "CountRooms"),
            fails<EmLocationModel>(siteRowWith(kLocation, "Name", nullptr), "Name"),
            fails<EmLocationModel>(siteRowWith(kLocation, "CreatedDate", "soon"), "CreatedDate"),
            fails<EmLocationModel>(siteRowWith(kLocation, "ImageList", "{}"), "ImageList"),
            fails<EmLocationModel>(siteRowWith(kLocation, "ImageList", 3), "ImageList"),
            fails<EmLocationModel>(siteRowWith(kLocation, "ImageList", ordered_json::array({siteRowWith(kImage, "ID", "7")})),
                                   "ID"),
            fails<EmLocationModel>(siteRowWith(kLocation, "ImageThumbURL", 5), "ImageThumbURL"),
            fails<EmLocationModel>(siteRowWithout(kLocation, "ImageThumbURL"), "ImageThumbURL"),
            fails<EmLocationModel>(siteRowWith(kLocation, "bresp", "ok"), "bresp"),
        },
        EmLocationModel::fromJson);
}

// The same strictness for rooms: a count of 4.0 fails even though its value is whole, and a
// missing LocationName is not filled in.
TEST_F(EmLocationAndRoomModel, RoomReadsStrictly) {
    EmRoomModel noThumb = cooler();
    // A null thumbnail must read as no value, which is not the same as an empty text.
    noThumb.imageThumbURL.reset();
    qv::test::expectReads<EmRoomModel>(
        {
            {j(kRoom), cooler()},
            {siteRowWith(kRoom, "ImageList", "[]"), cooler()},
            {siteRowWith(kRoom, "ImageList", nullptr), cooler()},
            {siteRowWith(kRoom, "ImageThumbURL", nullptr), noThumb},
            fails<EmRoomModel>(siteRowWith(kRoom, "LocationID", "5"), "LocationID"),
            fails<EmRoomModel>(siteRowWith(kRoom, "CountEquipment", 4.0), "CountEquipment"),
            fails<EmRoomModel>(siteRowWithout(kRoom, "LocationName"), "LocationName"),
            fails<EmRoomModel>(siteRowWithout(kRoom, "CreatedDate"), "CreatedDate"),
            fails<EmRoomModel>(siteRowWith(kRoom, "ImageList", "{}"), "ImageList"),
        },
        EmRoomModel::fromJson);
}

// The two kinds of empty record are easy to mix up: a location gets the current time and a null
// thumbnail, a room gets a null date and an empty text as its thumbnail. Both write their images
// as an empty array.
TEST_F(EmLocationAndRoomModel, EmptyRecordsDifferInDateAndImages) {
    const ordered_json location = EmLocationModel::empty().toJson();
    // The keys are compared as a sequence, so moving one in the output fails here even if all are
    // present.
    EXPECT_EQ(keysOf(location), (std::vector<std::string>{"ID", "Code", "Name", "Description", "CreatedDate",
                                                          "CreatedBy", "CountRooms", "CountEquipments", "ImageList",
                                                          "ImageThumbURL", "bresp"}));
    // This is the fixture's fixed time: 250 milliseconds and 125 microseconds make the fraction
    // .250125.
    EXPECT_EQ(location["CreatedDate"], "2025-06-04T09:15:30.250125");
    EXPECT_EQ(location["CreatedBy"], "system");
    EXPECT_EQ(location["ImageList"], ordered_json::array());
    EXPECT_TRUE(location["ImageThumbURL"].is_null());
    EXPECT_EQ(location["bresp"], j(R"({"Status":2,"Code":"","Message":""})"));

    const ordered_json room = EmRoomModel::empty().toJson();
    EXPECT_EQ(keysOf(room), (std::vector<std::string>{"ID", "LocationID", "LocationName", "Name", "Description",
                                                      "CreatedDate", "CreatedBy", "CountEquipment", "ImageList",
                                                      "ImageThumbURL", "bresp"}));
    EXPECT_TRUE(room["CreatedDate"].is_null());
    EXPECT_EQ(room["CreatedBy"], "system");
    EXPECT_EQ(room["ImageList"], ordered_json::array());
    EXPECT_EQ(room["ImageThumbURL"], "");
}

TEST_F(EmLocationAndRoomModel, DatesAreWrittenAsLocalTimeWithoutZone) {
    // Read with a zone, written as the local wall clock (Berlin is two hours ahead in July).
    const auto room = EmRoomModel::fromJson(siteRowWith(kRoom, "CreatedDate", "2025-07-01T10:00:00Z"));
    // 10:00 UTC becomes 12:00 in Berlin, and the zone mark is dropped. With no microseconds the
    // fraction has three digits.
    EXPECT_EQ(room.toJson()["CreatedDate"], "2025-07-01T12:00:00.000");
    const auto location = EmLocationModel::fromJson(j(kLocation));
    // A date read without a zone is already local and comes back unshifted. Its one microsecond
    // makes the fraction six digits long.
    EXPECT_EQ(location.toJson()["CreatedDate"], "2025-11-30T23:59:59.000001");
}

TEST_F(EmLocationAndRoomModel, OwnOutputReadsBackTheSame) {
    EmLocationModel location = boningHall();
    // Starts without an image list, the one part of this record that does not survive the round
    // trip unchanged.
    location.imageList.reset();
    location.imageThumbURL = QStringLiteral("https://x/b.jpg");
    EmLocationModel expected = location;
    expected.imageList = QList<EMImageModel>(); // absent comes back as empty
    EXPECT_TRUE(EmLocationModel::fromJson(location.toJson()) == expected);

    const EmRoomModel room = cooler().copyWith({.imageList = QList<EMImageModel>{EMImageModel::fromJson(j(kImage))}});
    EXPECT_TRUE(EmRoomModel::fromJson(room.toJson()).imageList.size() == 1);
    // Comparing the text covers every written key, its order and the form of its value, including
    // the nested image.
    EXPECT_EQ(json::writeCompact(EmRoomModel::fromJson(room.toJson()).toJson()), json::writeCompact(room.toJson()));
}

TEST_F(EmLocationAndRoomModel, RoomCopyWithReplacesOnlyWhatIsGiven) {
    const EmRoomModel original = cooler();
    // A count of 0 is a given value and must replace the 4; copyWith may not take it for a field
    // left out.
    const EmRoomModel renamed = original.copyWith({.name = QStringLiteral("Cooler 3"), .countEquipment = 0});
    EmRoomModel expected = original;
    expected.name = "Cooler 3";
    expected.countEquipment = 0;
    EXPECT_TRUE(renamed == expected);
    // With nothing given, the copy equals the original in every compared field.
    EXPECT_TRUE(original.copyWith({}) == original);
}
