/*
 * Checks how EMImageModel is read from a JSON row, written back and copied. A complete row is
 * varied one key at a time by rowWith and rowWithout, so a failing case points to a single field.
 * Reading and writing aren't mirror images: a row read with a time of day or without a thumbnail
 * is written with the date alone and an empty text.
 */
#include "core/models/em_image_model.h"
#include "core/models/read_case.h"

#include <gtest/gtest.h>
#include <memory>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

namespace {

const char* kRow = R"({"UUID":"u-1","ID":7,"FileName":"pump.jpg","FileType":"jpeg","FileData":"AAEC",)"
                   R"("Description":"front","DateCreated":"2025-11-30T23:59:59","UploadedBy":"mlee","Sequence":2,)"
                   R"("ImageThumbURL":"https://x/Images/pump.jpg"})";

ordered_json rowWith(const char* key, const ordered_json& value) {
    ordered_json row = j(kRow);
    row[key] = value;
    return row;
}

ordered_json rowWithout(const char* key) {
    ordered_json row = j(kRow);
    row.erase(key);
    return row;
}

} // namespace

TEST(EMImageModel, ReadingRules) {
    const EMImageModel pump{"u-1",   7, "pump.jpg", "jpeg", "AAEC", "front", DateTime::fromParts(2025, 11, 30, 23, 59, 59),
                            "mlee", 2, QStringLiteral("https://x/Images/pump.jpg")};
    // A null thumbnail and a missing one read as the same record. That tolerance doesn't extend to
    // the kind, since the number 5 still fails, nor to the other keys tried: "UploadedBy" must be
    // there, and "ID" refuses even the whole real 7.0.
    EMImageModel absentThumb = pump;
    absentThumb.imageThumbURL.reset();
    qv::test::expectReads<EMImageModel>(
        {
            {j(kRow), pump},
            {rowWith("ImageThumbURL", nullptr), absentThumb},
            {rowWithout("ImageThumbURL"), absentThumb},
            fails<EMImageModel>(rowWith("ID", "7"), "ID"),
            fails<EMImageModel>(rowWith("ID", 7.0), "ID"),
            fails<EMImageModel>(rowWithout("UploadedBy"), "UploadedBy"),
            fails<EMImageModel>(rowWith("UUID", nullptr), "UUID"),
            fails<EMImageModel>(rowWith("Sequence", "2"), "Sequence"),
            fails<EMImageModel>(rowWith("DateCreated", "soon"), "DateCreated"),
            fails<EMImageModel>(rowWithout("DateCreated"), "DateCreated"),
            fails<EMImageModel>(rowWith("ImageThumbURL", 5), "ImageThumbURL"),
        },
        EMImageModel::fromJson);
}

TEST(EMImageModel, WritesTheDateAloneAndAnAbsentThumbnailAsEmpty) {
    const EMImageModel read = EMImageModel::fromJson(rowWith("ImageThumbURL", nullptr));
    const ordered_json out = read.toJson();
    EXPECT_EQ(keysOf(out), (std::vector<std::string>{"UUID", "ID", "FileName", "FileType", "FileData", "Description",
                                                     "DateCreated", "UploadedBy", "Sequence", "ImageThumbURL"}));
    EXPECT_EQ(out["DateCreated"], "2025-11-30");
    EXPECT_EQ(out["ImageThumbURL"], "");
    EXPECT_EQ(out["ID"], 7);
    // A UTC value keeps its own day, however the local zone would shift it.
    const auto utc = EMImageModel::fromJson(rowWith("DateCreated", "2024-03-05T23:30:00Z"));
    EXPECT_EQ(utc.toJson()["DateCreated"], "2024-03-05");
}

TEST(EMImageModel, EmptyIsBlankWithSequenceThreeAndTheClocksNow) {
    const DateTime at = DateTime::fromParts(2024, 5, 1, 8, 0);
    // The fixed clock is needed only while empty() runs. The record keeps the time it was given,
    // so the clock is removed before any check.
    setClock(std::make_shared<FixedClock>(at));
    const EMImageModel blank = EMImageModel::empty();
    setClock(nullptr);
    EXPECT_EQ(blank.dateCreated, at);
    EXPECT_EQ(blank.sequence, 3);
    EXPECT_EQ(blank.id, 0);
    EXPECT_EQ(json::writeCompact(blank.toJson()),
              R"({"UUID":"","ID":0,"FileName":"","FileType":"","FileData":"","Description":"",)"
              R"("DateCreated":"2024-05-01","UploadedBy":"","Sequence":3,"ImageThumbURL":""})");
    const EMImageModel named = blank.copyWith({.uuid = QStringLiteral("u-9"), .imageThumbURL = QStringLiteral("h")});
    EXPECT_EQ(named.uuid, "u-9");
    EXPECT_EQ(named.imageThumbURL, QStringLiteral("h"));
    // A null QString passed to copyWith counts as a value and clears the field, whereas a field
    // not passed keeps what it had. Clearing both fields in turn leads back to the blank record.
    EXPECT_EQ(named.copyWith({.uuid = QString()}).copyWith({.imageThumbURL = QString()}), blank);
    EXPECT_NE(named, blank);
}
