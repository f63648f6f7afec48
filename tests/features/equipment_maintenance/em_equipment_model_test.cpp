/*
 * Pins down how an equipment record is read from JSON, written back and copied. A few builders
 * give one complete, valid row with one image and one specification of each sort, and the tests
 * change a single thing in it to see whether reading accepts it or throws JsonReadError. The
 * writing tests then fix the key order, the date forms and the way whole reals are spelt, because
 * the reader refuses some reals without a decimal point. Copies are checked for keeping unnamed
 * fields and dropping the result record.
 */
#include "features/equipment_maintenance/model/em_equipment_model.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

ordered_json parsed(std::string_view text) {
    return json::parse(text);
}

// The reals carry a decimal point even when whole, as in 60.0 and 10.0. The reader refuses a bare
// integer for full_load_amps and power_kw, so tidying 60.0 to 60 could make the valid row
// unreadable.
ordered_json electricalRow() {
    return parsed(R"({"id":3,"equipment_id":9,"voltage_vac":480,"phase":3,"frequency_hz":60,
        "full_load_amps":12.5,"startup_load_amps":60.0,"power_kw":7.5,"power_hp":10.0,
        "plug_type":"Hardwired","vfd_installed":true})");
}

ordered_json mechanicalRow() {
    return parsed(R"({"id":4,"equipment_id":9,"rpm":1750,"max_psi":90,"cfm_required":1.5,
        "static_weight":640,"dynamic_load":720,"capacity_throughput":900.0,"unit_of_measure":"lb/h"})");
}

ordered_json imageRow() {
    return parsed(R"({"UUID":"u-1","ID":11,"FileName":"front.jpg","FileType":"jpeg","FileData":"QUJD",
        "Description":"Front","DateCreated":"2024-03-05T14:22:10","UploadedBy":"mlee","Sequence":1,
        "ImageThumbURL":null})");
}

ordered_json equipmentRow() {
    ordered_json row = parsed(R"({"ID":9,"LocationID":1,"LocationName":"Main Plant","RoomID":2,
        "RoomName":"Boning Room","Name":"Bowl Grinder","Description":"Grinds trim","Brand":"Brenwick",
        "Manufacturer":"Brenwick Foodtech","Serial":"BW-1","Model":"G-400","CreatedDate":"2024-05-01T08:00:00",
        "CreatedBy":"mlee","ImageThumbURL":"https://h/Images/a.jpg"})");
    // Each nested list gets exactly one entry, which is what lets the cases change element 0
    // directly.
    row["ImageList"] = ordered_json::array({imageRow()});
    row["ElectricalSpecification"] = ordered_json::array({electricalRow()});
    row["MechanicalSpecification"] = ordered_json::array({mechanicalRow()});
    return row;
}

// Each case starts from the valid row and changes one thing, so a refusal can be put down to that
// change alone.
TEST(EmEquipmentModelTest, ReadsRowsByItsRules) {
    struct Case {
        const char* what;
        std::function<void(ordered_json&)> change;
        bool reads;
        // Left empty in cases that must not read. The loop moves on before calling it, as calling
        // an empty std::function would throw.
        std::function<void(const EmEquipmentModel&)> check;
    };
    // Returns a change that sets one key of the first electrical entry. It holds the value by copy
    // because it runs long after this call has returned; the key is a string literal and so
    // outlives it.
    const auto electrical = [](const char* key, ordered_json value) {
        return [key, value](ordered_json& row) { row["ElectricalSpecification"][0][key] = value; };
    };
    const auto mechanical = [](const char* key, ordered_json value) {
        return [key, value](ordered_json& row) { row["MechanicalSpecification"][0][key] = value; };
    };
    const Case cases[] = {
        {"whole row", [](ordered_json&) {}, true,
         [](const EmEquipmentModel& e) {
             EXPECT_EQ(e.name, "Bowl Grinder");
             EXPECT_EQ(e.electricalSpecification.at(0).fullLoadAmps, 12.5);
             EXPECT_EQ(e.mechanicalSpecification.at(0).unitOfMeasure, "lb/h");
             EXPECT_EQ(e.imageList.at(0).uuid, "u-1");
         }},
        {"ImageList as the text of an array of one image",
         [](ordered_json& row) { row["ImageList"] = json::writeCompact(ordered_json::array({imageRow()})); }, true,
         [](const EmEquipmentModel& e) {
             // An assertion that stops here keeps the next line from indexing an empty list.
             ASSERT_EQ(e.imageList.size(), 1);
             EXPECT_EQ(e.imageList[0].fileName, "front.jpg");
         }},
        {"ImageList as the text []", [](ordered_json& row) { row["ImageList"] = "[]"; }, true,
         [](const EmEquipmentModel& e) { EXPECT_TRUE(e.imageList.isEmpty()); }},
        {"ImageList null, specifications missing",
         [](ordered_json& row) {
             // Null and a missing key are both taken as an empty list, unlike a number or a text
             // that holds no array of objects, which the later cases show being refused.
             row["ImageList"] = nullptr;
             row.erase("ElectricalSpecification");
             row.erase("MechanicalSpecification");
         },
         true,
         [](const EmEquipmentModel& e) {
             EXPECT_TRUE(e.imageList.isEmpty());
             EXPECT_TRUE(e.electricalSpecification.isEmpty());
             EXPECT_TRUE(e.mechanicalSpecification.isEmpty());
         }},
        {"optional texts missing",
         [](ordered_json& row) {
             for (const char* key : {"LocationName", "RoomName", "Manufacturer", "Serial", "Model", "CreatedBy",
                                     "ImageThumbURL"}) {
                 row.erase(key);
             }
         },
         true,
         [](const EmEquipmentModel& e) {
             EXPECT_EQ(e.locationName, "");
             EXPECT_EQ(e.serial, "");
             // The fallback tells two results apart: a missing key reads as a present but empty
             // text, whereas an unset optional would give "absent" and fail.
             EXPECT_EQ(e.imageThumbURL.value_or("absent"), "");
             EXPECT_EQ(e.bresp, BaseResult::empty());
         }},
        {"ImageList 7", [](ordered_json& row) { row["ImageList"] = 7; }, false, {}},
        {"ImageList the text of an array of numbers", [](ordered_json& row) { row["ImageList"] = "[1]"; }, false, {}},
        {"ElectricalSpecification the text not json",
         [](ordered_json& row) { row["ElectricalSpecification"] = "not json"; }, false, {}},
        {"Name null", [](ordered_json& row) { row["Name"] = nullptr; }, false, {}},
        {"Brand missing", [](ordered_json& row) { row.erase("Brand"); }, false, {}},
        {"LocationID as the text 3", [](ordered_json& row) { row["LocationID"] = "3"; }, false, {}},
        {"ID as 5.0", [](ordered_json& row) { row["ID"] = 5.0; }, false, {}},
        {"CreatedDate no date", [](ordered_json& row) { row["CreatedDate"] = "soon"; }, false, {}},
        {"full_load_amps 12", electrical("full_load_amps", 12), false, {}},
        {"power_kw 5", electrical("power_kw", 5), false, {}},
        {"full_load_amps missing", [](ordered_json& row) { row["ElectricalSpecification"][0].erase("full_load_amps"); },
         false, {}},
        {"power_hp 1.5", electrical("power_hp", 1.5), true,
         [](const EmEquipmentModel& e) { EXPECT_EQ(e.electricalSpecification.at(0).powerHp, 1.5); }},
        {"power_hp 7", electrical("power_hp", 7), true,
         [](const EmEquipmentModel& e) { EXPECT_EQ(e.electricalSpecification.at(0).powerHp, 7.0); }},
        {"power_hp null", electrical("power_hp", nullptr), true,
         [](const EmEquipmentModel& e) { EXPECT_EQ(e.electricalSpecification.at(0).powerHp, 0.0); }},
        {"vfd_installed 1", electrical("vfd_installed", 1), false, {}},
        {"cfm_required 2e1", [](ordered_json& row) {
             // The exponent form is parsed from text because the parser keeps 2e1 as a real, 20.0.
             // That passes for a field of reals, where an integer such as the 40 in the next case
             // does not.
             row["MechanicalSpecification"][0]["cfm_required"] = parsed("2e1");
         }, true,
         [](const EmEquipmentModel& e) { EXPECT_EQ(e.mechanicalSpecification.at(0).cfmRequired, 20.0); }},
        {"capacity_throughput 40", mechanical("capacity_throughput", 40), false, {}},
        {"rpm 1750.0", mechanical("rpm", 1750.0), false, {}},
        {"bresp status 1",
         [](ordered_json& row) { row["bresp"] = parsed(R"({"Status":1,"Code":"OK","Message":"done"})"); }, true,
         [](const EmEquipmentModel& e) { EXPECT_EQ(e.bresp, (BaseResult{1, "OK", "done"})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that no change carries over to the next.
        ordered_json row = equipmentRow();
        c.change(row);
        if (!c.reads) {
            EXPECT_THROW(EmEquipmentModel::fromJson(row), JsonReadError);
            continue;
        }
        const EmEquipmentModel read = EmEquipmentModel::fromJson(row);
        c.check(read);
    }
}

TEST(EmEquipmentModelTest, AListFailsWithItsFirstBadRow) {
    // The good row comes first in the list, so the throw shows that one bad row fails the whole
    // read instead of yielding the rows before it.
    ordered_json bad = equipmentRow();
    bad["Description"] = 1;
    const ordered_json list = ordered_json::array({equipmentRow(), bad});
    EXPECT_THROW(EmEquipmentModel::fromJsonList(list), JsonReadError);
    EXPECT_EQ(EmEquipmentModel::fromJsonList(ordered_json::array({equipmentRow(), equipmentRow()})).size(), 2);
}

TEST(EmEquipmentModelTest, WritesItsKeysInOrderWithDatesAndRealsAsTheBackEndTakesThem) {
    struct Case {
        const char* createdDate;
        const char* written;
    };
    // A time with an offset is turned into UTC and marked Z: 08:00:00.5 at +02:00 becomes
    // 06:00:00.500Z. A time without one stays as it is and gets no Z. Fractions are written with
    // three digits, or six when there are microseconds, and a bare date gains midnight.
    const Case cases[] = {
        {"2024-05-01 08:00:00.5+02:00", "2024-05-01T06:00:00.500Z"},
        {"2023-11-30", "2023-11-30T00:00:00.000"},
        {"2024-05-01T08:00:00.123456", "2024-05-01T08:00:00.123456"},
        {"2024-05-01T08:00:00Z", "2024-05-01T08:00:00.000Z"},
        {"2024-05-01T08:00:00", "2024-05-01T08:00:00.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.createdDate);
        ordered_json row = equipmentRow();
        row["CreatedDate"] = c.createdDate;
        EXPECT_EQ(EmEquipmentModel::fromJson(row).toJson()["CreatedDate"], c.written);
    }

    ordered_json row = equipmentRow();
    // A whole real is the telling value here: it has to be written as 40.0, since the reader
    // refuses 40 for this key.
    row["MechanicalSpecification"][0]["capacity_throughput"] = 40.0;
    row["bresp"] = parsed(R"({"Status":1,"Code":"OK","Message":"saved"})");
    const EmEquipmentModel read = EmEquipmentModel::fromJson(row);
    const ordered_json written = read.toJson();
    // Ordered JSON hands out its items in the order they were inserted, so this list is the order
    // the writer used. A plain JSON object would sort the keys and hide a change of order.
    std::vector<std::string> keys;
    for (const auto& item : written.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"ID", "LocationID", "LocationName", "RoomID", "RoomName", "Name",
                                              "Description", "Brand", "Manufacturer", "Serial", "Model",
                                              "CreatedDate", "CreatedBy", "ImageList", "ElectricalSpecification",
                                              "MechanicalSpecification", "ImageThumbURL", "bresp"}));
    EXPECT_EQ(json::writeCompact(written["MechanicalSpecification"]),
              R"([{"id":4,"equipment_id":9,"rpm":1750,"max_psi":90,"cfm_required":1.5,"static_weight":640,)"
              R"("dynamic_load":720,"capacity_throughput":40.0,"unit_of_measure":"lb/h"}])");
    EXPECT_EQ(json::writeCompact(written["ElectricalSpecification"]),
              R"([{"id":3,"equipment_id":9,"voltage_vac":480,"phase":3,"frequency_hz":60,"full_load_amps":12.5,)"
              R"("startup_load_amps":60.0,"power_kw":7.5,"power_hp":10.0,"plug_type":"Hardwired","vfd_installed":true}])");
    // An image's date is cut to the day, dropping the 14:22:10 of the row, and its null thumbnail
    // address is written as an empty text.
    EXPECT_EQ(written["ImageList"][0]["DateCreated"], "2024-03-05");
    EXPECT_EQ(written["ImageList"][0]["ImageThumbURL"], "");
    EXPECT_EQ(json::writeCompact(written["bresp"]), R"({"Status":1,"Code":"OK","Message":"saved"})");
    // Copying drops the result record even when no field is changed, so the "saved" of the
    // original gives way to the blank one with status 2.
    EXPECT_EQ(json::writeCompact(read.copyWith({}).toJson()["bresp"]), R"({"Status":2,"Code":"","Message":""})");
    // What is written reads back to the same text.
    const ordered_json copied = read.copyWith({}).toJson();
    // The comparison starts from written text, not from the first row, because writing already
    // normalises some values, such as the image date.
    EXPECT_EQ(EmEquipmentModel::fromJson(copied).toJson(), copied);
}

// Covers the record made from nothing and the copy with some fields replaced. Both hold no result
// of their own, yet writing still puts out the blank one.
TEST(EmEquipmentModelTest, ABlankRecordAndACopy) {
    const EmEquipmentModel blank = EmEquipmentModel::empty();
    const ordered_json written = blank.toJson();
    EXPECT_EQ(written["ID"], 0);
    EXPECT_EQ(written["ImageThumbURL"], "");
    EXPECT_EQ(json::writeCompact(written["bresp"]), R"({"Status":2,"Code":"","Message":""})");
    for (const char* list : {"ImageList", "ElectricalSpecification", "MechanicalSpecification"}) {
        EXPECT_EQ(written[list], ordered_json::array()) << list;
    }
    EXPECT_TRUE(blank.createdDate.isValid());
    // Unset in the record although it is written as an empty text, so reading the written form
    // back gives a present, empty value instead.
    EXPECT_FALSE(blank.imageThumbURL.has_value());

    const EmEquipmentModel read = EmEquipmentModel::fromJson(equipmentRow());
    // Fields not named here keep their old values. Designated initialisers must follow the order
    // in which the fields are declared, so roomId has to stand before name.
    const EmEquipmentModel renamed = read.copyWith({.roomId = 5, .name = QStringLiteral("Grinder 2")});
    EXPECT_EQ(renamed.name, "Grinder 2");
    EXPECT_EQ(renamed.roomId, 5);
    EXPECT_EQ(renamed.brand, read.brand);
    EXPECT_EQ(renamed.imageList, read.imageList);
    // The source does hold a result, the empty one that reading fills in when the key is missing,
    // so the unset value comes from the copying.
    EXPECT_FALSE(renamed.bresp.has_value());
}

} // namespace
} // namespace qv::test
