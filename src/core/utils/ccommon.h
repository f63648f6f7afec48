#pragma once

#include "core/models/api_result.h"
#include "core/network/gateway_context.h"
#include "core/session/user_info_model.h"
#include "core/session/user_profile_access_model.h"
#include "core/settings/device_settings_model.h"
#include "core/settings/general_settings_model.h"

#include <QCoroTask>

namespace qv {

// The operations and app-wide values that every module shares.
class CCommon {
public:
    CCommon() = delete;

    // App-wide values: the signed-in user (none when nobody is), and the device facts that start-up
    // gathers once.
    static inline std::optional<UserInfoModel> currentUser;
    static inline std::optional<QString> deviceInfo;
    static inline std::optional<QString> deviceId;
    static inline std::optional<QString> ipAddress;

    // Back end: the URL of a path under the endpoint address and path (see backEndUrl).
    static QString getRUKAPI(const QString& path);
    // The settings and session facts the HTTPS gateway reads, as start-up gives them to it.
    static GatewayContext gatewayContext();
    // Runs a stored procedure at the gateway with one JSON text of parameters (time-out 90 s).
    static QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText);

    // Settings: the four basic settings, read afresh from the open box "PrefGeneralSettings".
    // Missing entries take the defaults; a stored value of another kind throws BoxTypeError.
    static GeneralSettingsModel getGeneralSettings();
    static GeneralSettingsModel getGeneralSettingsDefaults();

    // Device settings, provisioned as JSON texts in the preferences ("PrefDeviceSettings",
    // "PrefDeviceScanInSettings"). Nothing stored gives the current cache; "" or "[]" the empty
    // record. A stored text that does not read is logged as a warning and gives the defaults, so a
    // bad provisioning never keeps the client from starting.
    static QCoro::Task<DeviceSettingsModel> getDeviceSettings();
    static QCoro::Task<DeviceSettingsScanInModel> getDeviceScainInSettings();

    // The signed-in user's rights on one menu code, answered from the cached rows of
    // "PrefUserAccessCache" (the first row of the user's profile with both codes, compared exactly).
    // Everything is denied when nobody is signed in or no row matches.
    static UserProfileAccessModel getUserProfileMenuAccessByMenuCode(const QString& menuCode,
                                                                     const QString& menuCategCode);

    // The signed-in user's first and last name, trimmed; "" when nobody is signed in.
    static QString currentUserFullName();
    // The idle time-out in seconds: the stored setting, or 300 when it is below 1 or unreadable.
    static int devicetimeOut();

    // The payload cipher, configured by "cipher.json" in the application-support folder (see
    // PayloadCipher). Without a usable file both throw CipherError, and one warning is logged.
    static QString encrypt(const QString& plain);
    static QString decrypt(const QString& base64);
    // Forgets the loaded configuration, so the next use reads the file again.
    static void resetCipherForTesting();

    // The current user. A stored "rukqvUserInfo" is never made the current user: it is an identity
    // read from a local file that nobody checked.
    static QCoro::Task<std::optional<UserInfoModel>> getUserInfo();
    // Removes the stored "rukqvUserInfo"; failures are ignored.
    static QCoro::Task<> removeUserInfo();

    // Whether quantities in this unit are whole numbers (case-insensitive).
    static bool isRUKUnitInteger(const QString& unitName);
    // The number in a decimal pattern ("0" digit, "#" optional digit, "." point, "," grouping),
    // halves rounded away from zero, followed by one space. Text that is no number formats as 0.
    static QString formatNumber(double value, const QString& format = QStringLiteral("###0.##"));
    static QString formatNumber(const QString& value, const QString& format = QStringLiteral("###0.##"));

    static inline const DeviceSettingsModel deviceSettingsDefaults{4, false, false};
    static inline const DeviceSettingsScanInModel deviceScanInSettingsDefaults = DeviceSettingsScanInModel::empty();
    static inline DeviceSettingsModel deviceSettingsCache = deviceSettingsDefaults;
    static inline DeviceSettingsScanInModel deviceScainInSettingsCache = deviceScanInSettingsDefaults;
};

} // namespace qv
