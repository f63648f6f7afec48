#pragma once

#include "core/settings/general_settings.h"
#include "core/state/watch.h"
#include "features/system_settings/data/network_facts.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace qv {

class SettingRow;
class SettingsSwitch;

// The "Networking" category: the endpoint-switching settings, each stored at once through its
// GeneralSettings operation, and the facts of the machine's connection, read when the panel is made
// and on "Refresh".
class NetworkingConfigPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 200;

    explicit NetworkingConfigPanel(QWidget* parent = nullptr);

    const NetworkFacts& facts() const { return facts_; }
    bool isLoading() const { return loading_; }
    void refreshNetworkInfo();
    // Dragging: the endpoint row `from` dropped before the row `to` (rows.size() for the end).
    void moveEndpoint(int from, int to);

private:
    const GeneralSettingsModel& stored() const { return settings_->settings(); }
    QWidget* buildGeneral(QVBoxLayout* column);
    void buildLocal(QVBoxLayout* column);
    void buildExternal(QVBoxLayout* column);
    void buildInfo(QVBoxLayout* column);
    void render();
    void renderEndpoints();
    void renderFacts();
    void copy(const QString& value);

    enum class Field { wifiSsid, localEndpoint, externalEndpoint };
    static QCoro::Task<> edit(QPointer<NetworkingConfigPanel> self, Field field);
    static QCoro::Task<> readFacts(QPointer<NetworkingConfigPanel> self);
    static QCoro::Task<> useCurrentConnection(QPointer<NetworkingConfigPanel> self);

    Watch<GeneralSettings> settings_;
    NetworkFacts facts_;
    bool loading_ = false;
    SettingsSwitch* switch_ = nullptr;
    QWidget* localCard_ = nullptr;
    QGraphicsOpacityEffect* localFade_ = nullptr;
    QPropertyAnimation* fade_ = nullptr;
    SettingRow* wifiRow_ = nullptr;
    SettingRow* endpointRow_ = nullptr;
    QWidget* endpointList_ = nullptr;
    QVBoxLayout* endpointRows_ = nullptr;
    QStackedWidget* refreshOrSpinner_ = nullptr;
    QList<QPair<QLabel*, QToolButton*>> factRows_;
};

} // namespace qv
