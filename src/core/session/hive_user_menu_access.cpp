/*
 * Stores menu rights rows in a box and reads them back as pairs of field number and value. Both
 * flags() overloads list the right flags in field order, which lets write and read work by
 * position instead of naming them.
 */
#include "core/session/hive_user_menu_access.h"

#include "core/storage/box_error.h"
#include "core/storage/box_reader.h"
#include "core/storage/box_writer.h"

#include <array>

namespace qv {

namespace {

// The flags by field number 3..9.
std::array<BoxValue*, 7> flags(HiveUserMenuAccess& r) {
    return {&r.view, &r.create, &r.edit, &r.delete_, &r.approve, &r.cancel, &r.return_};
}

// Must keep the same order as the overload above, or rights would be written under one number and
// read back as another.
std::array<const BoxValue*, 7> flags(const HiveUserMenuAccess& r) {
    return {&r.view, &r.create, &r.edit, &r.delete_, &r.approve, &r.cancel, &r.return_};
}

} // namespace

// Strict on purpose of denial: 1 and 1.0 grant, while 2, null and the text "1" do not.
bool HiveUserMenuAccess::grants(const BoxValue& flag) {
    switch (flag.kind()) {
    case BoxValue::Kind::Bool:
        return flag.toBool();
    case BoxValue::Kind::Int:
        return flag.toInt() == 1;
    case BoxValue::Kind::Double:
        return flag.toDouble() == 1.0;
    default:
        return false;
    }
}

void HiveUserMenuAccessAdapter::write(BoxWriter& writer, const HiveUserMenuAccess& record) const {
    // The count must equal the pairs that follow, here 3 codes and 7 flags, because read loops
    // exactly that often.
    writer.writeByte(10);
    writer.writeByte(0);
    writer.writeValue(record.profileCode);
    writer.writeByte(1);
    writer.writeValue(record.menuCode);
    writer.writeByte(2);
    writer.writeValue(record.menuCategCode);
    quint8 field = 3;
    for (const BoxValue* flag : flags(record)) {
        writer.writeByte(field++);
        writer.writeValue(*flag);
    }
}

HiveUserMenuAccess HiveUserMenuAccessAdapter::read(BoxReader& reader) const {
    HiveUserMenuAccess record;
    std::array<bool, 3> seenText{};
    // These pointers lead into record, so values stored through them fill it directly.
    const auto flagFields = flags(record);
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
        const int field = reader.readByte();
        // Read before the number is looked at, so an unknown field is still consumed and the next
        // pair starts at the right place.
        BoxValue value = reader.readValue();
        // Numbers 0 to 2 are the codes. From 3 on the flag index is the number less 3: field 5
        // goes to index 2, edit.
        if (field <= 2) {
            QString* text[] = {&record.profileCode, &record.menuCode, &record.menuCategCode};
            *text[field] = value.toText();
            seenText[field] = true;
        } else if (field <= 9) {
            *flagFields[field - 3] = std::move(value);
        }
    }
    // A missing flag stays null and denies the right, but a row without one of its codes is
    // rejected.
    for (bool seen : seenText) {
        if (!seen) {
            throw BoxTypeError("menu access row without its profile, menu or category code");
        }
    }
    return record;
}

} // namespace qv
