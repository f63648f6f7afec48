#pragma once

#include "core/json/json.h"

namespace qv {

// Per-device scanning defaults, provisioned into the preferences from outside.
struct DeviceSettingsModel {
    qint64 defaultLocationID = 1;
    bool fixedScanOutSource = false;
    bool fixedScanInDestination = false;

    static DeviceSettingsModel empty() { return {}; }
    // Absent keys take the defaults above; a present value of another kind fails.
    static DeviceSettingsModel fromJson(const ordered_json& j);
    ordered_json toJson() const;

    bool operator==(const DeviceSettingsModel&) const = default;
};

// One location offered when goods are scanned in.
struct ScanInLocationList {
    qint64 inventoryID = 0;
    QString name;
    bool isEnabled = false;
    bool isDefault = false;

    static ScanInLocationList fromJson(const ordered_json& j); // every key required
    ordered_json toJson() const;

    bool operator==(const ScanInLocationList&) const = default;
};

struct DeviceSettingsScanInModel {
    QList<ScanInLocationList> scaninFromlist;
    qint64 scaninFromDefaultID = 0;
    bool fixedScanInFrom = false;
    QList<ScanInLocationList> scaninTolist;
    qint64 scaninToDefaultID = 0;
    bool fixedScanInTo = false;

    static DeviceSettingsScanInModel empty() { return {}; }
    static DeviceSettingsScanInModel fromJson(const ordered_json& j); // every key required
    ordered_json toJson() const;

    bool operator==(const DeviceSettingsScanInModel&) const = default;
};

} // namespace qv
