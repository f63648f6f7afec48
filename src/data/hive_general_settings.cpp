/*
 * Turns the settings record into numbered fields and back. Because each value travels with its
 * number, read accepts the fields in another order, or fewer of them, and leaves absent ones at
 * their defaults.
 */
#include "data/hive_general_settings.h"

#include "core/storage/box_error.h"
#include "core/storage/box_reader.h"
#include "core/storage/box_writer.h"

namespace qv {

void HiveGeneralSettingsAdapter::write(BoxWriter& writer, const HiveGeneralSettings& record) const {
    // Has to equal the number of pairs written below, since read loops this many times.
    writer.writeByte(4);
    writer.writeByte(0);
    writer.writeValue(record.endpointIpAddress);
    writer.writeByte(1);
    writer.writeValue(record.endpointPath);
    writer.writeByte(2);
    writer.writeValue(record.isDarkModeEnabled);
    writer.writeByte(3);
    writer.writeValue(record.timeoutInSeconds);
}

HiveGeneralSettings HiveGeneralSettingsAdapter::read(BoxReader& reader) const {
    HiveGeneralSettings record;
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
        const int field = reader.readByte();
        // Read before the switch, so that an unknown field's value is consumed too and the next
        // byte read is a field number again.
        const BoxValue value = reader.readValue();
        switch (field) {
        case 0:
            record.endpointIpAddress = value.toText();
            break;
        case 1:
            record.endpointPath = value.toText();
            break;
        case 2:
            record.isDarkModeEnabled = value.toBool();
            break;
        case 3:
            record.timeoutInSeconds = value.toInt();
            break;
        default:
            break;
        }
    }
    return record;
}

} // namespace qv
