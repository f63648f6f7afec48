/*
 * Connects the signed-in user to the chat hub and shows the latest hub event in a label. The
 * constructor builds the label and the connection, then starts a timer that leads to connectHub;
 * after a successful start, and after each reconnect, onConnected announces the user to the hub.
 * Hub messages and connection signals end in addStatusLine, which keeps each line in a list and
 * shows the newest. The coroutines hold QPointers because the widget may be destroyed while they
 * wait.
 */
#include "widgets/ws_user_hub/ws_user_hub.h"

#include "core/async/spawn.h"
#include "core/hub/hub_connection.h"
#include "core/logging/console_log.h"
#include "core/network/back_end_url.h"
#include "core/presence/presence_json.h"
#include "core/utils/ccommon.h"
#include "widgets/elements/elided_label.h"
#include "widgets/theme/follow_theme.h"

#include <QVBoxLayout>

namespace qv {
namespace {

QString argumentText(const ordered_json& arguments, std::size_t index) {
    // at() throws when the index is out of range, so callers check argumentCount first.
    return presence::textForm(&arguments.at(index));
}

std::size_t argumentCount(const ordered_json& arguments) {
    // Anything but an array counts as no arguments, which makes the handlers return early or do
    // nothing.
    return arguments.is_array() ? arguments.size() : 0;
}

} // namespace

WsUserHub::WsUserHub(QWidget* parent)
    : QWidget(parent)
    , autoConnect_([this] { autoConnect(); })
    , clearStatus_([this] { statusLabel_->setText(QString()); }) {
    setObjectName(QStringLiteral("wsUserHub"));
    setMaximumWidth(kMaxWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    statusLabel_ = new ElidedLabel(this);
    statusLabel_->setObjectName(QStringLiteral("wsUserHubStatus"));
    statusLabel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The function runs at once, so the label must exist by now; it is also the owner, which ends
    // the updates when the label is destroyed.
    followTheme(statusLabel_, [this] {
        QFont f = AppTheme::current().text.bodyMedium.font;
        // The emoji family comes second, as a fallback for characters the theme's font lacks, such
        // as the signs that open the status lines.
        f.setFamilies({f.family(), kEmojiFamily});
        statusLabel_->setFont(f);
        QPalette palette = statusLabel_->palette();
        palette.setColor(QPalette::WindowText, AppTheme::current().appBar.foreground);
        statusLabel_->setPalette(palette);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(statusLabel_);
    // Comes before the timer starts, because connectHub gives up without a connection object.
    initSignalR();
    autoConnect_.start(kAutoConnectDelay);
}

// Ending the connection here keeps sign-ins from piling up connections that reconnect for ever.
WsUserHub::~WsUserHub() {
    if (connection_) {
        // Disconnected before stopping, so a signal raised by stop() cannot reach a widget that is
        // being destroyed.
        connection_->disconnect(this);
        connection_->stop();
    }
}

QString WsUserHub::buildHubUrl(const QString& endpointAddress) {
    return backEndUrlText(endpointAddress, QStringLiteral("/RUKWS/hubs/chat"));
}

void WsUserHub::initSignalR() {
    HubConnectionOptions options;
    try {
        options.url = QUrl(buildHubUrl(CCommon::getGeneralSettings().endpointIpAddress));
    } catch (const std::exception& e) {
        // The URL stays empty then, but the connection object is still created and its handlers
        // are registered as usual.
        qCDebug(qv::consoleLog) << "WsUserHub: settings unreadable:" << e.what();
    }
    connection_ = new HubConnection(options, this);
    connection_->on(QStringLiteral("ReceiveMessage"),
                    [this](const ordered_json& a) { handleReceiveMessage(a); });
    connection_->on(QStringLiteral("onConnected"), [this](const ordered_json& a) { handleOnConnected(a); });
    connection_->on(QStringLiteral("onNewUserConnected"),
                    [this](const ordered_json& a) { handleOnNewUserConnected(a); });
    // Registered with an empty body, so a user leaving adds no status line.
    connection_->on(QStringLiteral("onUserDisconnected"), [](const ordered_json&) {});

    connect(connection_, &HubConnection::reconnecting, this,
            [this](const QString&) { addStatusLine(QStringLiteral("🔄 Reconnecting...")); });
    connect(connection_, &HubConnection::reconnected, this, [this](const QString&) {
        addStatusLine(QStringLiteral("✅ Reconnected!"));
        // Must follow addStatusLine, which stops this timer.
        clearStatus_.start(kReconnectedShown);
        // The user is announced again after a reconnect, just as after the first start.
        spawn(onConnected());
    });
    connect(connection_, &HubConnection::closed, this, [this](const QString&) {
        connected_ = false;
        addStatusLine(QStringLiteral("❌ Connection closed"));
    });
}

void WsUserHub::autoConnect() {
    if (!connected_) {
        spawn(connectHub());
    }
}

QCoro::Task<> WsUserHub::connectHub() {
    // Both pointers are taken before the wait: the connection is a child of this widget, and
    // either may be gone when the coroutine resumes.
    const QPointer<WsUserHub> self(this);
    const QPointer<HubConnection> connection = connection_;
    if (!connection) {
        co_return;
    }
    try {
        auto starting = connection->start();
        co_await starting;
    } catch (const std::exception&) {
        co_return; // a failed start stays silent and is not retried
    }
    if (!self) {
        co_return;
    }
    // Set before the announcement, so the widget counts as connected even if that fails;
    // onConnected logs such a failure and does not pass it on.
    connected_ = true;
    auto announcing = onConnected();
    co_await announcing;
}

QCoro::Task<> WsUserHub::onConnected() {
    const QPointer<HubConnection> connection = connection_;
    try {
        if (!connection) {
            co_return;
        }
        if (!CCommon::currentUser) {
            // Caught below, so a missing user ends as a debug line like any other failed
            // announcement.
            throw std::runtime_error("nobody is signed in");
        }
        // The reference is used only to build the arguments, before the wait, so a sign-out during
        // the call does not matter.
        const UserInfoModel& user = *CCommon::currentUser;
        // Names "First" and "Last" with ID 7 give ["First Last (mobile)", "7", 2]; the ID travels
        // as text.
        ordered_json arguments = {user.FirstName + ' ' + user.LastName + QStringLiteral(" (mobile)"),
                                  QString::number(user.ID), 2};
        // The answer is not used, but awaiting it brings a failed call into the catch below.
        const ordered_json answer =
            co_await connection->invoke(QStringLiteral("Connect"), std::move(arguments));
        (void)answer;
    } catch (const std::exception& e) {
        qCDebug(qv::consoleLog).noquote() << QStringLiteral("❌ Connect invoke failed: ") + QString::fromUtf8(e.what());
    }
}

QString WsUserHub::shownStatus() const {
    return statusLabel_->text();
}

void WsUserHub::addStatusLine(const QString& line) {
    // Stops a pending clear: otherwise a line arriving shortly after "Reconnected" would be wiped
    // by the timer started for that one. Clearing empties the label only, and statusLines_ keeps
    // its entries.
    clearStatus_.stop();
    statusLines_.append(line);
    statusLabel_->setText(line);
    emit statusLinesChanged();
}

void WsUserHub::handleReceiveMessage(const ordered_json& arguments) {
    // Both the part before the colon and the text after it are needed; ["A", "Hi"] becomes "A:
    // Hi", and a shorter message is dropped.
    if (argumentCount(arguments) < 2) {
        return;
    }
    addStatusLine(argumentText(arguments, 0) + QStringLiteral(": ") + argumentText(arguments, 1));
}

void WsUserHub::handleOnConnected(const ordered_json& arguments) {
    const std::size_t count = argumentCount(arguments);
    if (count < 1) {
        return;
    }
    addStatusLine(QStringLiteral("✅ Successfully connected to hub!"));
    // With two or more arguments the users line replaces the success line in the label at once,
    // though both stay in the list. With one argument only the success line appears.
    if (count >= 2) {
        addStatusLine(QStringLiteral("📊 Connected users: ") + argumentText(arguments, 1));
    }
}

void WsUserHub::handleOnNewUserConnected(const ordered_json& arguments) {
    // Only the second argument is shown, but it can be read only if there are at least two.
    if (argumentCount(arguments) < 2) {
        return;
    }
    addStatusLine(QStringLiteral("👤 New user connected: ") + argumentText(arguments, 1));
}

} // namespace qv
