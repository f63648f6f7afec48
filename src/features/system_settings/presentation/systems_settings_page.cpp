/*
 * Shows the stored general settings and lets the user change them in two ways. The server address
 * and API path are first held as pending values in the page, and testAndSave() stores them
 * together once the connection check has returned; the auto-logout time is stored as soon as its
 * dialog is accepted. refresh() is the one place that writes values into the rows, so whatever
 * changes a setting, a pending value or checking_ has to lead to it. The dialogs and the check are
 * coroutines that the page may not outlive, so they hold it by QPointer and test it after each
 * wait.
 */
#include "features/system_settings/presentation/systems_settings_page.h"

#include "core/async/spawn.h"
#include "core/models/api_exception.h"
#include "core/network/back_end_url.h"
#include "core/state/provider_container.h"
#include "features/app_log/presentation/app_log_page.h"
#include "features/auth/data/login_auth_facade.h"
#include "features/auth/data/login_auth_service.h"
#include "features/system_settings/widgets/setting_edit_dialog.h"
#include "features/system_settings/widgets/setting_row.h"
#include "features/system_settings/widgets/settings_buttons.h"
#include "features/system_settings/widgets/settings_glyphs.h"
#include "features/system_settings/widgets/settings_page_frame.h"
#include "features/system_settings/widgets/settings_panel.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/elements/tinted_svg.h"
#include "widgets/theme/follow_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace qv {

namespace {

QString orNotConfigured(const QString& value) {
    return value.isEmpty() ? QStringLiteral("Not configured") : value;
}

// An optional sign and digits; anything else, or a number out of range, keeps the stored value.
std::optional<int> wholeNumber(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    // The pattern does not limit the length, so the range is checked here: "+60" gives 60, while
    // "99999999999" does not fit an int and gives nothing.
    const int value = text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

SystemsSettingsPage::SystemsSettingsPage(QWidget* parent)
    : QWidget(parent)
    , settings_(ProviderContainer::instance(), generalSettingsProvider, this, [this] { refresh(); }) {
    setObjectName(QStringLiteral("systemsSettingsPage"));
    setAutoFillBackground(true);
    const QList<SettingsCategory> categories = {
        {QStringLiteral("Connectivity"), settings_glyph::dns},
        {QStringLiteral("Security"), settings_glyph::security},
    };
    const QList<SettingsLink> links = {
        {QStringLiteral("appLogLink"), QStringLiteral("App Log"), settings_glyph::list,
         [this] {
             // The navigator is looked up at the click, when the page has its place in the window;
             // without one the link does nothing.
             if (Navigator* nav = Navigator::of(this)) {
                 nav->push(new AppLogPage, AppLogPage::kRouteName);
             }
         }},
    };
    // The panels are made on request through buildPanel(), which does not use frame_ and so does
    // not depend on this assignment being complete.
    frame_ = new SettingsPageFrame(
        QStringLiteral("System Settings"), categories, links,
        [this](int category) { return buildPanel(category); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame_);
}

// A pending value wins even when it is empty: clearing the address in the dialog shows "Not
// configured", not the stored address.
QString SystemsSettingsPage::effectiveAddress() const {
    return pendingAddress_.value_or(stored().endpointIpAddress);
}

QString SystemsSettingsPage::effectivePath() const {
    return pendingPath_.value_or(stored().endpointPath);
}

// Compares contents, not mere presence: an edit that ends with the stored text again does not
// count as unsaved.
bool SystemsSettingsPage::isUnsaved() const {
    return (pendingAddress_ && *pendingAddress_ != stored().endpointIpAddress) ||
           (pendingPath_ && *pendingPath_ != stored().endpointPath);
}

// A new panel's rows have no values yet, so refresh() fills them before the panel is handed over.
// An unknown category gives null and leaves the rows as they are.
QWidget* SystemsSettingsPage::buildPanel(int category) {
    QWidget* panel = nullptr;
    if (category == 0) {
        panel = buildConnectivityPanel();
    } else if (category == 1) {
        panel = buildSecurityPanel();
    }
    if (panel) {
        refresh();
    }
    return panel;
}

// The row members are QPointers because the panel can be deleted while the page lives on; they
// then turn null and refresh() skips them. The pending values belong to the page, so they are
// still there when the panel is built again.
QWidget* SystemsSettingsPage::buildConnectivityPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("connectivityPanel"));
    QVBoxLayout* column = settingsScrollingPanel(panel);
    QVBoxLayout* server = addSettingsCard(column, QStringLiteral("Server")).column;
    addressRow_ = new SettingRow(QStringLiteral("serverAddressRow"), settings_glyph::computer,
                                 QStringLiteral("Server Address"));
    pathRow_ = new SettingRow(QStringLiteral("apiPathRow"), settings_glyph::route,
                              QStringLiteral("API Path"));
    server->addWidget(addressRow_);
    server->addWidget(pathRow_);
    // Both rows share one coroutine; the pointer to member tells it which pending value to edit.
    connect(addressRow_, &SettingRow::clicked, this, [this] {
        spawn(editPending(this, QStringLiteral("Server Address"), &SystemsSettingsPage::pendingAddress_));
    });
    connect(pathRow_, &SettingRow::clicked, this, [this] {
        spawn(editPending(this, QStringLiteral("API Path"), &SystemsSettingsPage::pendingPath_));
    });

    QVBoxLayout* actions = addSettingsCard(column, QStringLiteral("Actions")).column;
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Test & Save"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(14);
    title->setFont(titleFont);
    auto* icon = new QLabel;
    icon->setAlignment(Qt::AlignTop);
    followTheme(icon, [icon] {
        icon->setPixmap(strokedGlyph(settings_glyph::wifiSearch, 24, AppTheme::current().colors.primary,
                                     icon->devicePixelRatioF()));
    });
    testedUrl_ = new QLabel;
    testedUrl_->setObjectName(QStringLiteral("testedUrl"));
    // The address is typed by the user, so it is shown literally; automatic detection could take
    // parts of it for markup.
    testedUrl_->setTextFormat(Qt::PlainText);
    testedUrl_->setWordWrap(true);
    unsavedNote_ = new QLabel(kUnsavedNote);
    unsavedNote_->setObjectName(QStringLiteral("unsavedNote"));
    QFont italic = unsavedNote_->font();
    italic.setItalic(true);
    unsavedNote_->setFont(italic);
    followThemeColor(unsavedNote_, QPalette::WindowText,
                     [](const AppTheme& theme) { return theme.colors.error; });
    texts->addWidget(title);
    texts->addWidget(testedUrl_);
    texts->addWidget(unsavedNote_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 10, 0, 4);
    row->setSpacing(14);
    row->addWidget(icon);
    row->addLayout(texts, 1);
    actions->addLayout(row);
    testButton_ = settingsTonalButton(QStringLiteral("testAndSaveButton"), QStringLiteral("Test & Save"));
    actions->addWidget(testButton_, 0, Qt::AlignRight);
    actions->setContentsMargins(0, 4, 16, 12);
    connect(testButton_, &QPushButton::clicked, this, [this] { spawn(testAndSave(this)); });
    column->addStretch(1);
    return panel;
}

QWidget* SystemsSettingsPage::buildSecurityPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("securityPanel"));
    QVBoxLayout* column = settingsScrollingPanel(panel);
    QVBoxLayout* session = addSettingsCard(column, QStringLiteral("Session")).column;
    timeoutRow_ =
        new SettingRow(QStringLiteral("autoLogoutRow"), settings_glyph::timer,
                       QStringLiteral("Auto Logout"));
    session->addWidget(timeoutRow_);
    // The click only starts the coroutine; the new time appears in the row after the settings have
    // been updated.
    connect(timeoutRow_, &SettingRow::clicked, this, [this] { spawn(editTimeout(this)); });
    column->addStretch(1);
    return panel;
}

// The rows of whichever panel is built show the current settings and pending values.
void SystemsSettingsPage::refresh() {
    const QString address = effectiveAddress();
    // The address row stands for the whole connectivity panel: the other four widgets used in this
    // block are made along with it, so one test covers them.
    if (addressRow_) {
        addressRow_->setSubtitle(orNotConfigured(address));
        pathRow_->setSubtitle(orNotConfigured(effectivePath()));
        // No URL is composed without an address; the hint takes its place, and the button below is
        // off for the same reason.
        testedUrl_->setText(address.isEmpty() ? QStringLiteral("Configure server address first")
                                              : backEndUrlText(address, effectivePath()));
        unsavedNote_->setVisible(isUnsaved());
        // Off while a check runs: the keyboard could press it again under the overlay.
        testButton_->setEnabled(!address.isEmpty() && !checking_);
    }
    if (timeoutRow_) {
        timeoutRow_->setSubtitle(QStringLiteral("%1 seconds of inactivity").arg(stored().timeoutInSeconds));
    }
}

// Tasks and their arguments are made before each co_await: g++ 12 mishandles temporaries in it.
QCoro::Task<> SystemsSettingsPage::editPending(QPointer<SystemsSettingsPage> self, QString title,
                                               std::optional<QString> SystemsSettingsPage::*pending) {
    // The dialog starts from the value in effect, so a second edit continues from the pending text
    // and not from the stored one.
    SettingEditSpec spec{std::move(title), pending == &SystemsSettingsPage::pendingAddress_
                                               ? self->effectiveAddress()
                                               : self->effectivePath()};
    auto editing = editSetting(self, std::move(spec));
    const std::optional<QString> text = co_await std::move(editing);
    // No text means there is nothing to take over, and the page may have been closed while the
    // dialog was open. An empty text is still a value and is kept as pending.
    if (text && self) {
        (*self).*pending = *text;
        self->refresh();
    }
}

QCoro::Task<> SystemsSettingsPage::editTimeout(QPointer<SystemsSettingsPage> self) {
    SettingEditSpec spec{QStringLiteral("Auto Logout Duration"), QString::number(self->stored().timeoutInSeconds),
                         true};
    auto editing = editSetting(self, std::move(spec));
    const std::optional<QString> text = co_await std::move(editing);
    if (!text || !self) {
        co_return;
    }
    // The copy is taken after the wait, so it starts from the settings as they are now, and fields
    // changed while the dialog was open are not put back.
    auto next = std::make_shared<GeneralSettingsModel>(self->stored());
    // With 300 stored, "60" stores 60 and "abc" leaves 300.
    next->timeoutInSeconds = wholeNumber(*text).value_or(next->timeoutInSeconds);
    self->settings_->updateSettings(std::move(next));
}

QCoro::Task<> SystemsSettingsPage::testAndSave(QPointer<SystemsSettingsPage> self) {
    // The window, not the page: the overlay must go even when the page has been closed meanwhile.
    QPointer<RootWindow> root = RootWindow::of(self);
    CCNotifiers notifiers(self);
    root->loading().show(QStringLiteral("Connecting..."));
    // Set before refresh(), which reads it to turn the button off.
    self->checking_ = true;
    self->refresh();
    // Both are copied before the wait, so the values stored afterwards are exactly the ones that
    // were checked, even if the pending ones have changed meanwhile.
    const QString address = self->effectiveAddress();
    const QString path = self->effectivePath();
    // A local of the coroutine, so it lives on through the wait for its own check.
    LoginAuthFacade facade(std::make_shared<LoginAuthService>());
    try {
        auto checking = facade.apiConnectionCheck(backEndUrlText(address, path));
        const BaseResult result = co_await std::move(checking);
        // Reaching this line means the check did not throw. If the page has gone, the checked
        // values are dropped and no notice appears.
        if (self) {
            // Starting from a copy of the stored settings keeps the other fields, such as the
            // auto-logout time.
            auto next = std::make_shared<GeneralSettingsModel>(self->stored());
            next->endpointIpAddress = address;
            next->endpointPath = path;
            // With the pending values gone, the rows follow the stored settings again.
            self->pendingAddress_.reset();
            self->pendingPath_.reset();
            self->settings_->updateSettings(std::move(next));
            notifiers.alert(QStringLiteral("Success"), result.message);
        }
    } catch (const ApiException& error) {
        if (self) {
            notifiers.alert(QStringLiteral("Error"), error.message());
        }
    } catch (const std::exception& error) {
        if (self) {
            notifiers.alert(QStringLiteral("Error"), QString::fromUtf8(error.what()));
        }
    }
    // Runs after success and failure alike; otherwise the button would stay off.
    if (self) {
        self->checking_ = false;
        self->refresh();
    }
    // Tested apart from the page, since the window can outlive it and would keep the overlay.
    if (root) {
        root->loading().dismiss();
    }
}

} // namespace qv
