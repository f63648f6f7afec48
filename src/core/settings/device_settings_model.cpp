/*
 * Converts the scanning settings to and from JSON under the same key names in both directions, so
 * a record written here can be read back. Reading throws on a wrong shape, so a half-filled record
 * never reaches the caller. The scan-in record nests two location lists, which pass through the
 * shared list helpers and from there through the single-location conversion.
 */
#include "core/settings/device_settings_model.h"

namespace qv {

namespace {

// A missing key and a value that is not an array both throw, while an empty array gives an empty
// list. One bad entry fails the whole list.
QList<ScanInLocationList> readLocations(const ordered_json& j, std::string_view key) {
    const ordered_json* list = json::find(j, key);
    if (!list || !list->is_array()) {
        throw JsonReadError(std::string(key), "expected a list of locations");
    }
    QList<ScanInLocationList> out;
    for (const auto& item : *list) {
        out.append(ScanInLocationList::fromJson(json::requireObject(item, key)));
    }
    return out;
}

ordered_json writeLocations(const QList<ScanInLocationList>& list) {
    // Starts from an explicit array so that an empty list is written as [] and not as null, which
    // readLocations would refuse.
    ordered_json out = ordered_json::array();
    for (const auto& item : list) {
        out.push_back(item.toJson());
    }
    return out;
}

} // namespace

// The fallbacks repeat the member defaults in the header, so {} reads as the same record as
// empty(); change both together.
DeviceSettingsModel DeviceSettingsModel::fromJson(const ordered_json& j) {
    json::requireObject(j, "DeviceSettingsModel");
    DeviceSettingsModel m;
    m.defaultLocationID = json::toInt(j, "defaultLocationID", 1);
    m.fixedScanOutSource = json::toBool(j, "fixedScanOutSource", false);
    m.fixedScanInDestination = json::toBool(j, "fixedScanInDestination", false);
    return m;
}

ordered_json DeviceSettingsModel::toJson() const {
    ordered_json j;
    j["defaultLocationID"] = defaultLocationID;
    j["fixedScanOutSource"] = fixedScanOutSource;
    j["fixedScanInDestination"] = fixedScanInDestination;
    return j;
}

// Relies on the caller to have checked that j is an object, as readLocations does.
ScanInLocationList ScanInLocationList::fromJson(const ordered_json& j) {
    ScanInLocationList m;
    m.inventoryID = json::toInt(j, "inventoryID");
    m.name = json::toText(j, "name");
    m.isEnabled = json::toBool(j, "isEnabled");
    m.isDefault = json::toBool(j, "isDefault");
    return m;
}

ordered_json ScanInLocationList::toJson() const {
    ordered_json j;
    j["inventoryID"] = inventoryID;
    j["name"] = name;
    j["isEnabled"] = isEnabled;
    j["isDefault"] = isDefault;
    return j;
}

DeviceSettingsScanInModel DeviceSettingsScanInModel::fromJson(const ordered_json& j) {
    json::requireObject(j, "DeviceSettingsScanInModel");
    DeviceSettingsScanInModel m;
    m.scaninFromlist = readLocations(j, "scaninFromlist");
    m.scaninFromDefaultID = json::toInt(j, "scaninFromDefaultID");
    m.fixedScanInFrom = json::toBool(j, "fixedScanInFrom");
    m.scaninTolist = readLocations(j, "scaninTolist");
    m.scaninToDefaultID = json::toInt(j, "scaninToDefaultID");
    m.fixedScanInTo = json::toBool(j, "fixedScanInTo");
    return m;
}

ordered_json DeviceSettingsScanInModel::toJson() const {
    ordered_json j;
    j["scaninFromlist"] = writeLocations(scaninFromlist);
    j["scaninFromDefaultID"] = scaninFromDefaultID;
    j["fixedScanInFrom"] = fixedScanInFrom;
    j["scaninTolist"] = writeLocations(scaninTolist);
    j["scaninToDefaultID"] = scaninToDefaultID;
    j["fixedScanInTo"] = fixedScanInTo;
    return j;
}

} // namespace qv
