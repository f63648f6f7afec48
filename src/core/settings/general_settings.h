#pragma once

#include "core/settings/general_settings_model.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoroTask>

namespace qv {

// The settings screens' view of "PrefGeneralSettings": all eight settings as one record, written
// back to the box after every change. Each instance reads the box afresh when it is made.
// Watchers are told when the state becomes another record object (every change below makes one);
// updateSettings() with the record already held writes the box but tells nobody.
class GeneralSettings : public RecordNotifier<GeneralSettingsModel> {
public:
    // Throws BoxTypeError when a stored setting is of another kind.
    GeneralSettings();

    // The eight settings as stored; a broken "externalEndpoints" text reads as an empty list.
    static std::shared_ptr<GeneralSettingsModel> build();

    const GeneralSettingsModel& settings() const { return *state(); }

    void updateSettings(std::shared_ptr<GeneralSettingsModel> settings);
    void addExternalEndpoint(const QString& url);
    // Indexes outside the list change nothing.
    void removeExternalEndpoint(int index);
    // Drag-and-drop indexes: newIndex counts positions before the entry is taken out, so moving the
    // first of three to the end is (0, 3).
    void reorderExternalEndpoints(int oldIndex, int newIndex);
    void updateLocalWifiSsid(const QString& ssid);
    void updateLocalEndpoint(const QString& endpoint);
    void toggleAutoUrlSwitching();

    // The gateway URL after endpoint switching. Never fails; nothing is contacted.
    QCoro::Task<QString> getDAServiceURL() const;

private:
    void change(GeneralSettingsModel::Changes changes);
    void persist() const;
    QCoro::Task<QString> resolveBaseUrl() const;
};

inline const Provider<GeneralSettings> generalSettingsProvider{
    "generalSettingsProvider", [](ProviderContainer&) { return std::make_shared<GeneralSettings>(); },
    Lifetime::AutoDispose};

} // namespace qv
