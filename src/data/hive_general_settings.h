#pragma once

#include "core/storage/box_type_adapter.h"

#include <QString>

namespace qv {

// The four basic settings as one box record (type id 0). Registered at start-up for compatibility
// with boxes that may hold it; the settings box itself keeps plain values.
struct HiveGeneralSettings {
    QString endpointIpAddress;
    QString endpointPath;
    bool isDarkModeEnabled = false;
    qint64 timeoutInSeconds = 0;

    bool operator==(const HiveGeneralSettings&) const = default;
};

// Writes the field count (4), then for fields 0..3 the field number and the value.
class HiveGeneralSettingsAdapter : public BoxAdapter<HiveGeneralSettings> {
public:
    static constexpr int kTypeId = 0;
    int typeId() const override { return kTypeId; }
    void write(BoxWriter& writer, const HiveGeneralSettings& record) const override;
    HiveGeneralSettings read(BoxReader& reader) const override;
};

} // namespace qv
