/*
 * Keeps the settings record in memory, mirrors it to the settings box and works out which server
 * address to use. Construction reads the stored values once. A single-field edit then copies the
 * record with its change, sets the copy as the state, which tells watchers, and writes it out.
 * Address lookup works from the held record and, with switching on, also asks for the current
 * Wi-Fi name.
 */
#include "core/settings/general_settings.h"

#include "core/logging/app_logger.h"
#include "core/network/back_end_url.h"
#include "core/platform/wifi_name_reader.h"
#include "core/settings/box_names.h"
#include "core/storage/box.h"
#include "core/storage/box_error.h"
#include "core/storage/box_store.h"
#include "core/utils/ccommon.h"

namespace qv {

namespace {

Box& settingsBox() { return BoxStore::instance().box(kBoxGeneralSettings); }

// The list is stored as JSON text in one box entry. One entry that is not a string empties the
// whole result, so a partly read list is never returned.
QStringList readExternalEndpoints(const Box& box) {
    const QString text = box.getText(QStringLiteral("externalEndpoints"), QStringLiteral("[]"));
    try {
        const ordered_json list = json::parse(text);
        if (!list.is_array()) {
            return {};
        }
        QStringList out;
        for (const auto& item : list) {
            if (!item.is_string()) {
                return {};
            }
            out.append(QString::fromStdString(item.get<std::string>()));
        }
        return out;
    } catch (const JsonReadError&) {
        return {};
    }
}

QString writeExternalEndpoints(const QStringList& list) {
    ordered_json out = ordered_json::array();
    for (const QString& url : list) {
        out.push_back(url);
    }
    return json::writeCompactText(out);
}

} // namespace

GeneralSettings::GeneralSettings() : RecordNotifier<GeneralSettingsModel>(build()) {}

std::shared_ptr<GeneralSettingsModel> GeneralSettings::build() {
    const Box& box = settingsBox();
    // The record from CCommon is the base; just the four switching settings are then overwritten
    // from the box.
    auto m = std::make_shared<GeneralSettingsModel>(CCommon::getGeneralSettings());
    m->externalEndpoints = readExternalEndpoints(box);
    m->autoUrlSwitching = box.getBool(QStringLiteral("autoUrlSwitching"), false);
    m->localWifiSsid = box.getText(QStringLiteral("localWifiSsid"));
    m->localEndpoint = box.getText(QStringLiteral("localEndpoint"));
    return m;
}

// The state is set first because persist() writes whatever the state holds. The record must not be
// null, since persist() dereferences it.
void GeneralSettings::updateSettings(std::shared_ptr<GeneralSettingsModel> settings) {
    setState(std::move(settings));
    persist();
}

void GeneralSettings::change(GeneralSettingsModel::Changes changes) {
    setState(std::make_shared<GeneralSettingsModel>(settings().copyWith(changes)));
    persist();
}

void GeneralSettings::addExternalEndpoint(const QString& url) {
    QStringList list = settings().externalEndpoints;
    list.append(url);
    change({.externalEndpoints = list});
}

void GeneralSettings::removeExternalEndpoint(int index) {
    QStringList list = settings().externalEndpoints;
    if (index < 0 || index >= list.size()) {
        return;
    }
    list.removeAt(index);
    change({.externalEndpoints = list});
}

void GeneralSettings::reorderExternalEndpoints(int oldIndex, int newIndex) {
    QStringList list = settings().externalEndpoints;
    // newIndex may equal the size, meaning behind the last entry, while oldIndex must name an
    // existing one.
    if (oldIndex < 0 || oldIndex >= list.size() || newIndex < 0 || newIndex > list.size()) {
        return;
    }
    const QString moved = list.takeAt(oldIndex);
    // Taking the entry out moves everything behind it down by one, so a move towards the end
    // lowers the target by one. With [A, B, C], (0, 3) inserts at 2 and gives [B, C, A], while (2,
    // 0) inserts at 0 and gives [C, A, B].
    list.insert(oldIndex < newIndex ? newIndex - 1 : newIndex, moved);
    change({.externalEndpoints = list});
}

void GeneralSettings::updateLocalWifiSsid(const QString& ssid) { change({.localWifiSsid = ssid}); }

void GeneralSettings::updateLocalEndpoint(const QString& endpoint) { change({.localEndpoint = endpoint}); }

void GeneralSettings::toggleAutoUrlSwitching() { change({.autoUrlSwitching = !settings().autoUrlSwitching}); }

// Each save writes all eight settings in turn, under the names build() uses for the switching
// ones. A BoxError skips the puts after it and ends here as a warning, so callers are not told and
// the state in memory keeps the change.
void GeneralSettings::persist() const {
    const GeneralSettingsModel& s = settings();
    try {
        Box& box = settingsBox();
        box.put(QStringLiteral("endpointIpAddress"), s.endpointIpAddress);
        box.put(QStringLiteral("endpointPath"), s.endpointPath);
        box.put(QStringLiteral("isDarkModeEnabled"), s.isDarkModeEnabled);
        box.put(QStringLiteral("timeoutInSeconds"), s.timeoutInSeconds);
        box.put(QStringLiteral("autoUrlSwitching"), s.autoUrlSwitching);
        box.put(QStringLiteral("localWifiSsid"), s.localWifiSsid);
        box.put(QStringLiteral("localEndpoint"), s.localEndpoint);
        box.put(QStringLiteral("externalEndpoints"), writeExternalEndpoints(s.externalEndpoints));
    } catch (const BoxError& e) {
        AppLogger::warning(QStringLiteral("Settings"), QStringLiteral("Saving the settings failed"),
                           QString::fromUtf8(e.what()));
    }
}

QCoro::Task<QString> GeneralSettings::resolveBaseUrl() const {
    const GeneralSettingsModel s = settings(); // a copy: the state may change while we wait
    if (!s.autoUrlSwitching) {
        co_return s.endpointIpAddress;
    }
    std::optional<QString> wifi;
    try {
        wifi = co_await WifiNameReader::instance().currentWifiName();
    } catch (const std::exception&) {
        wifi.reset(); // no network information: fall through to the external list
    }
    // The name may arrive wrapped in double quotes, which would keep it from matching a stored
    // name without them.
    const QString name = wifi.value_or(QString()).remove(QLatin1Char('"'));
    // An empty name never matches, so an unset localWifiSsid cannot select the local endpoint when
    // the Wi-Fi is unknown.
    if (!name.isEmpty() && name == s.localWifiSsid && !s.localEndpoint.isEmpty()) {
        co_return s.localEndpoint;
    }
    if (!s.externalEndpoints.isEmpty()) {
        co_return s.externalEndpoints.first();
    }
    co_return s.endpointIpAddress;
}

QCoro::Task<QString> GeneralSettings::getDAServiceURL() const {
    const QString base = co_await resolveBaseUrl();
    // A base that names its scheme is a full service address: the endpoint path is not added.
    const bool full = base.startsWith(QStringLiteral("http://")) || base.startsWith(QStringLiteral("https://"));
    const QString path = (full ? QString() : settings().endpointPath) + QStringLiteral("/DAService/PostData");
    co_return backEndUrlText(base, path);
}

} // namespace qv
