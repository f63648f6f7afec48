// CCommon: general and device settings.
#include "core/utils/ccommon.h"

#include "core/logging/app_logger.h"
#include "core/settings/box_names.h"
#include "core/storage/box.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences_store.h"

namespace qv {

namespace {

const QString kDeviceSettingsKey = QStringLiteral("PrefDeviceSettings");
const QString kDeviceScanInSettingsKey = QStringLiteral("PrefDeviceScanInSettings");

// Reads a record stored as JSON text under a preference key; see CCommon::getDeviceSettings.
template <typename Model>
QCoro::Task<Model> readDeviceRecord(QString key, Model cache, Model defaults) {
    // key, cache and defaults are taken by value, so they live in the coroutine frame across this
    // wait; references could outlive what they refer to.
    PreferencesStore* prefs = co_await PreferencesStore::getInstance();
    std::optional<QString> stored;
    try {
        stored = prefs->getText(key);
    } catch (const std::exception& e) {
        AppLogger::warning(QStringLiteral("Settings"), key + QStringLiteral(" is not a text; using the defaults"),
                           QString::fromUtf8(e.what()));
        co_return defaults;
    }
    if (!stored) {
        co_return cache;
    }
    if (stored->isEmpty() || *stored == QStringLiteral("[]")) {
        // The empty record goes through its own JSON, so it is read by the same fromJson as a
        // stored text.
        co_return Model::fromJson(Model::empty().toJson());
    }
    // Just JsonReadError leads to the defaults; an exception of another type reaches the awaiting
    // caller.
    try {
        co_return Model::fromJson(json::requireObject(json::parse(*stored)));
    } catch (const JsonReadError& e) {
        AppLogger::warning(QStringLiteral("Settings"), key + QStringLiteral(" does not read; using the defaults"),
                           QString::fromUtf8(e.what()));
        co_return defaults;
    }
}

} // namespace

GeneralSettingsModel CCommon::getGeneralSettingsDefaults() {
    // The arguments are address, path, dark mode and time-out in seconds. The address starts
    // empty, so a fresh client has an endpoint path but no host until one is stored.
    return GeneralSettingsModel(QString(), QStringLiteral("/MobileApi/api"), false, 900);
}

GeneralSettingsModel CCommon::getGeneralSettings() {
    const Box& box = BoxStore::instance().box(kBoxGeneralSettings);
    // Each entry falls back by itself: a box holding just an address gives that address with the
    // default path, dark mode off and 900 seconds.
    const GeneralSettingsModel d = getGeneralSettingsDefaults();
    return GeneralSettingsModel(box.getText(QStringLiteral("endpointIpAddress"), d.endpointIpAddress),
                                box.getText(QStringLiteral("endpointPath"), d.endpointPath),
                                box.getBool(QStringLiteral("isDarkModeEnabled"), d.isDarkModeEnabled),
                                static_cast<int>(box.getInt(QStringLiteral("timeoutInSeconds"), d.timeoutInSeconds)));
}

QCoro::Task<DeviceSettingsModel> CCommon::getDeviceSettings() {
    // The cache is copied when the task is made, so a later change to deviceSettingsCache does not
    // reach a read that is already waiting.
    return readDeviceRecord(kDeviceSettingsKey, deviceSettingsCache, deviceSettingsDefaults);
}

QCoro::Task<DeviceSettingsScanInModel> CCommon::getDeviceScainInSettings() {
    return readDeviceRecord(kDeviceScanInSettingsKey, deviceScainInSettingsCache, deviceScanInSettingsDefaults);
}

} // namespace qv
