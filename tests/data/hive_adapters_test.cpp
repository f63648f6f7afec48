/*
 * Pins down the byte layout that the two adapters write, and what they accept when reading. A
 * record is a count byte followed by pairs of a field number and a value. The tests write through
 * BoxWriter and read back through BoxReader, at times building the bytes by hand to change the
 * order, add a field or leave some out. The last test goes through a real box that is closed and
 * reopened.
 */
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/storage/box_error.h"
#include "core/storage/box_reader.h"
#include "core/storage/box_writer.h"
#include "data/hive_general_settings.h"
#include "support/app_boxes_fixture.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// The flags mix int, bool, null, double and text on purpose, so an adapter that converted them to
// one kind would fail the round trip.
HiveUserMenuAccess row() {
    return {"ADMIN",     "ORM_ORDER_PENDING_PAGE", "ORM",      BoxValue(1),   BoxValue(true),
            BoxValue(0), BoxValue(false),          BoxValue(), BoxValue(1.0), BoxValue("1")};
}

QByteArray written(const HiveUserMenuAccess& r) {
    BoxWriter writer;
    HiveUserMenuAccessAdapter().write(writer, r);
    return writer.bytes();
}

// Gives the message of a failed read, or empty text when the read succeeds.
std::string readError(const QByteArray& bytes) {
    BoxReader reader(bytes);
    try {
        HiveUserMenuAccessAdapter().read(reader);
    } catch (const BoxError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(HiveUserMenuAccessAdapter, WritesTheCountThenFieldsZeroToNineInOrder) {
    BoxReader reader(written(row()));
    EXPECT_EQ(reader.readByte(), 0x0A);
    for (int field = 0; field < 10; ++field) {
        EXPECT_EQ(reader.readByte(), field);
        reader.readValue();
    }
    EXPECT_EQ(reader.availableBytes(), 0);
}

TEST(HiveUserMenuAccessAdapter, FlagsReadBackAsTheyWereStored) {
    BoxReader reader(written(row()));
    const HiveUserMenuAccess back = HiveUserMenuAccessAdapter().read(reader);
    EXPECT_EQ(back, row());
    // The kind must survive as well as the value: 1 stays an Int and true stays a Bool, though
    // both grant.
    EXPECT_EQ(back.view.kind(), BoxValue::Kind::Int);
    EXPECT_EQ(back.view.toInt(), 1);
    EXPECT_EQ(back.create.kind(), BoxValue::Kind::Bool);
    EXPECT_TRUE(back.approve.isNull());

    // A flag grants when it is true or a number equal to 1. Other numbers, the text "1" and null
    // do not.
    const std::pair<BoxValue, bool> grants[] = {{BoxValue(1), true},     {BoxValue(true), true},  {BoxValue(1.0), true},
                                                {BoxValue(0), false},    {BoxValue(2), false},    {BoxValue("1"), false},
                                                {BoxValue(false), false}, {BoxValue(), false}};
    for (const auto& [flag, granted] : grants) {
        EXPECT_EQ(HiveUserMenuAccess::grants(flag), granted);
    }
}

TEST(HiveUserMenuAccessAdapter, TruncatedBytesAndUnknownFields) {
    const QByteArray bytes = written(row());
    // The cuts leave nothing, the count alone, the count with the first field number, half the
    // record, and all but its last byte.
    for (qsizetype cut : {qsizetype(0), qsizetype(1), qsizetype(2), bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_EQ(readError(bytes.left(cut)), "Not enough bytes available.") << cut;
    }

    BoxWriter writer;
    // Eleven fields are announced: the unknown number 12 and the ten known ones. The reader has to
    // consume the unknown value too, or its bytes would be taken for the next field number.
    writer.writeByte(11);
    writer.writeByte(12);
    writer.writeValue(BoxValue("ignored"));
    const HiveUserMenuAccess r = row();
    // Field numbers 3 to 9 map to index 0 to 6, so field 9 takes values[6], the return flag.
    const BoxValue* values[] = {&r.view, &r.create, &r.edit, &r.delete_, &r.approve, &r.cancel, &r.return_};
    // fields in another order than written
    for (int field = 9; field >= 3; --field) {
        writer.writeByte(field);
        writer.writeValue(*values[field - 3]);
    }
    writer.writeByte(2);
    writer.writeValue(r.menuCategCode);
    writer.writeByte(1);
    writer.writeValue(r.menuCode);
    writer.writeByte(0);
    writer.writeValue(r.profileCode);
    BoxReader reader(writer.bytes());
    EXPECT_EQ(HiveUserMenuAccessAdapter().read(reader), r);

    BoxWriter noCodes;
    // One field, the view flag, and no codes: the read must fail and not deliver a row with empty
    // codes.
    noCodes.writeByte(1);
    noCodes.writeByte(3);
    noCodes.writeValue(BoxValue(true));
    EXPECT_NE(readError(noCodes.bytes()), "");
}

TEST(HiveGeneralSettingsAdapter, RoundTripAndLayout) {
    const HiveGeneralSettings s{"10.1.2.3:8443", "/MobileApi/api", true, 900};
    BoxWriter writer;
    HiveGeneralSettingsAdapter().write(writer, s);
    BoxReader layout(writer.bytes());
    EXPECT_EQ(layout.readByte(), 4);
    EXPECT_EQ(layout.readByte(), 0);
    EXPECT_EQ(layout.readValue().toText(), "10.1.2.3:8443");

    BoxReader reader(writer.bytes());
    EXPECT_EQ(HiveGeneralSettingsAdapter().read(reader), s);
    // Dropping the last byte leaves the final value incomplete.
    BoxReader cut(writer.bytes().chopped(1));
    EXPECT_THROW(HiveGeneralSettingsAdapter().read(cut), BoxReadError);
}

class UserAccessCacheBox : public test::AppBoxesTest {};

TEST_F(UserAccessCacheBox, RowsKeepTheirOrderAcrossRuns) {
    Box& cache = box(kBoxUserAccessCache);
    HiveUserMenuAccess second = row();
    second.menuCode = "CLM_CLIENT_PAGE";
    cache.add(BoxValue::record(row()));
    cache.add(BoxValue::record(second));
    reopen();
    // The box is looked up again because the reference above was taken before the reopen.
    const auto values = box(kBoxUserAccessCache).values();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].toRecord<HiveUserMenuAccess>(), row());
    EXPECT_EQ(values[1].toRecord<HiveUserMenuAccess>().menuCode, "CLM_CLIENT_PAGE");
}
