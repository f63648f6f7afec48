#pragma once

#include "core/json/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// The client's settings. A mutable record: screens edit its fields in place before saving.
struct GeneralSettingsModel {
    QString endpointIpAddress;
    QString endpointPath = QStringLiteral("/MobileApi/api");
    bool isDarkModeEnabled = false;
    int timeoutInSeconds = 900;
    bool autoUrlSwitching = false;
    QString localWifiSsid;
    QString localEndpoint;
    QStringList externalEndpoints; // highest priority first

    GeneralSettingsModel() = default;
    GeneralSettingsModel(QString address, QString path, bool darkMode, int timeout)
        : endpointIpAddress(std::move(address))
        , endpointPath(std::move(path))
        , isDarkModeEnabled(darkMode)
        , timeoutInSeconds(timeout) {}

    // The four basic settings only; the switching settings are not part of the JSON form.
    ordered_json toJson() const;

    struct Changes {
        std::optional<bool> autoUrlSwitching;
        std::optional<QString> localWifiSsid;
        std::optional<QString> localEndpoint;
        std::optional<QStringList> externalEndpoints;
    };
    // Replaces any of the switching settings; the basic four are copied as they are.
    GeneralSettingsModel copyWith(const Changes& changes) const;

    bool operator==(const GeneralSettingsModel&) const = default;
};

} // namespace qv
