#pragma once

#include "core/settings/general_settings.h"
#include "core/state/watch.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;
class QLabel;

namespace qv {

class SettingRow;
class SettingsPageFrame;

// The settings anybody at the sign-in screen may change: the server connection, stored only after
// a successful connection test, and the auto-logout time; and the way to the application log.
class SystemsSettingsPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kUnsavedNote = QString::fromUtf8("Unsaved changes \u2014 test to apply");

    explicit SystemsSettingsPage(QWidget* parent = nullptr);

    SettingsPageFrame* frame() const { return frame_; }
    std::optional<QString> pendingAddress() const { return pendingAddress_; }
    std::optional<QString> pendingPath() const { return pendingPath_; }

private:
    const GeneralSettingsModel& stored() const { return settings_->settings(); }
    QString effectiveAddress() const;
    QString effectivePath() const;
    bool isUnsaved() const;

    QWidget* buildPanel(int category);
    QWidget* buildConnectivityPanel();
    QWidget* buildSecurityPanel();
    void refresh();

    // Edits the pending address or path.
    static QCoro::Task<> editPending(QPointer<SystemsSettingsPage> self, QString title,
                                     std::optional<QString> SystemsSettingsPage::*pending);
    static QCoro::Task<> editTimeout(QPointer<SystemsSettingsPage> self);
    static QCoro::Task<> testAndSave(QPointer<SystemsSettingsPage> self);

    Watch<GeneralSettings> settings_;
    std::optional<QString> pendingAddress_;
    std::optional<QString> pendingPath_;
    bool checking_ = false;
    SettingsPageFrame* frame_ = nullptr;
    QPointer<SettingRow> addressRow_;
    QPointer<SettingRow> pathRow_;
    QPointer<QLabel> testedUrl_;
    QPointer<QLabel> unsavedNote_;
    QPointer<QPushButton> testButton_;
    QPointer<SettingRow> timeoutRow_;
};

} // namespace qv
