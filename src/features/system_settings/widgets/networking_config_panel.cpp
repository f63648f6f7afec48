/*
 * Shows and edits the automatic URL switching settings and displays facts about the current
 * network. Edits go to the general settings notifier, whose watch calls render() to redraw from
 * the stored model; network facts are held in the panel and redrawn by renderFacts(). Dialogs and
 * network reads are coroutines that take the panel as a QPointer and test it after each wait,
 * since it may be closed meanwhile. The build functions must all run before the first render(),
 * which uses the widgets they create.
 */
#include "features/system_settings/widgets/networking_config_panel.h"

#include "core/async/spawn.h"
#include "core/platform/wifi_name_reader.h"
#include "core/state/provider_container.h"
#include "features/system_settings/widgets/setting_edit_dialog.h"
#include "features/system_settings/widgets/setting_row.h"
#include "features/system_settings/widgets/settings_buttons.h"
#include "features/system_settings/widgets/settings_glyphs.h"
#include "features/system_settings/widgets/settings_panel.h"
#include "features/system_settings/widgets/settings_switch.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/tinted_svg.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/snack_bar_service.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/follow_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The colour is baked into the pixmap, so a palette change alone would not recolour it. The
// drawing sits in the followTheme() callback so that it can be repeated for another theme.
QLabel* glyphLabel(const QByteArray& glyph, int size, QWidget* parent = nullptr) {
    auto* label = new QLabel(parent);
    followTheme(label, [label, glyph, size] {
        label->setPixmap(strokedGlyph(glyph, size, AppTheme::current().colors.primary, label->devicePixelRatioF()));
    });
    return label;
}

// The button has no parent yet; the caller has to put it into a layout or a stack that takes it
// over. Like glyphLabel(), it redraws its glyph from the theme callback.
QToolButton* glyphButton(const QString& objectName, const QString& tip, const QByteArray& glyph) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(20, 20));
    followTheme(button, [button, glyph] {
        button->setIcon(
            QIcon(strokedGlyph(glyph, 20, AppTheme::current().colors.onSurfaceVariant, button->devicePixelRatioF())));
    });
    return button;
}

// The handle of a priority row: pressing it starts a drag at once, releasing drops the row before
// the row under the pointer.
class DragHandle : public QLabel {
public:
    // The row number is fixed for the handle's lifetime. That works because renderEndpoints()
    // makes new handles whenever it redraws the list.
    DragHandle(int row, std::function<void(int from, QPoint globalDrop)> drop)
        : row_(row)
        , drop_(std::move(drop)) {
        setObjectName(QStringLiteral("endpointDragHandle"));
        setCursor(Qt::SizeVerCursor);
        followTheme(this, [this] {
            setPixmap(strokedGlyph(settings_glyph::dragHandle, 20, AppTheme::current().colors.onSurfaceVariant,
                                   devicePixelRatioF()));
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Pressing another button during a drag clears the flag, which cancels the drag.
        dragging_ = event->button() == Qt::LeftButton;
        // Accepting the press makes this label the mouse grabber, so the release arrives here even
        // when the pointer is over another row.
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (dragging_ && event->button() == Qt::LeftButton) {
            dragging_ = false;
            // The event is still used after this call, so the callback must not delete the handle
            // before returning.
            drop_(row_, event->globalPosition().toPoint());
        }
        event->accept();
    }

private:
    int row_;
    std::function<void(int, QPoint)> drop_;
    bool dragging_ = false;
};

} // namespace

NetworkingConfigPanel::NetworkingConfigPanel(QWidget* parent)
    : QWidget(parent)
    , settings_(ProviderContainer::instance(), generalSettingsProvider, this, [this] { render(); }) {
    setObjectName(QStringLiteral("networkingConfigPanel"));
    QVBoxLayout* column = settingsScrollingPanel(this);
    buildGeneral(column);
    buildLocal(column);
    buildExternal(column);
    buildInfo(column);
    column->addStretch(1);
    // The opacity and the end value of the fade are set before render(), which compares against
    // that end value. The card thus opens at its final opacity instead of fading in.
    const qreal opacity = stored().autoUrlSwitching ? 1.0 : 0.4;
    localFade_->setOpacity(opacity);
    fade_->setEndValue(opacity);
    render();
    // Comes last because reading the facts immediately updates the rows and the spinner made by
    // buildInfo().
    refreshNetworkInfo();
}

QWidget* NetworkingConfigPanel::buildGeneral(QVBoxLayout* column) {
    QVBoxLayout* card = addSettingsCard(column, QStringLiteral("General")).column;
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 10, 16, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new QLabel(QStringLiteral("Automatic URL Switching")));
    QWidget* note = settingsNote(
        QStringLiteral("Connect locally over Wi-Fi when available, use alternative connection elsewhere"));
    // The surrounding row already has margins of 16, so the note's own would indent it a second
    // time.
    note->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(note);
    line->addLayout(texts, 1);
    switch_ = new SettingsSwitch(QStringLiteral("autoUrlSwitchingSwitch"));
    // The stored value is flipped whatever the switch shows.
    connect(switch_, &QAbstractButton::clicked, this, [this] { settings_->toggleAutoUrlSwitching(); });
    line->addWidget(switch_);
    card->addWidget(row);
    return row;
}

void NetworkingConfigPanel::buildLocal(QVBoxLayout* column) {
    SettingsCard local = addSettingsCard(column, QStringLiteral("Local Network"));
    localCard_ = local.card;
    localCard_->setObjectName(QStringLiteral("localNetworkCard"));
    // The effect dims the card with everything in it. The card owns it once it is set, and `fade_`
    // animates its opacity property.
    localFade_ = new QGraphicsOpacityEffect(localCard_);
    localCard_->setGraphicsEffect(localFade_);
    fade_ = new QPropertyAnimation(localFade_, "opacity", this);
    fade_->setDuration(kFadeMs);
    local.column->addWidget(
        settingsNote(QStringLiteral("The app will connect through this URL when using the specified Wi-Fi network.")));
    wifiRow_ = new SettingRow(QStringLiteral("localWifiRow"), settings_glyph::wifi, QStringLiteral("Wi-Fi Name"));
    endpointRow_ =
        new SettingRow(QStringLiteral("localEndpointRow"), settings_glyph::dns, QStringLiteral("Server Endpoint"));
    local.column->addWidget(wifiRow_);
    local.column->addWidget(endpointRow_);
    // The panel is passed as a guarded pointer, because the edit outlives this click and may
    // outlive the panel.
    connect(wifiRow_, &SettingRow::clicked, this, [this] { spawn(edit(this, Field::wifiSsid)); });
    connect(endpointRow_, &SettingRow::clicked, this, [this] { spawn(edit(this, Field::localEndpoint)); });
    QPushButton* use = settingsOutlinedButton(QStringLiteral("useCurrentConnectionButton"),
                                              QStringLiteral("USE CURRENT CONNECTION"), settings_glyph::link);
    connect(use, &QPushButton::clicked, this, [this] { spawn(useCurrentConnection(this)); });
    auto* holder = new QVBoxLayout;
    holder->setContentsMargins(16, 6, 16, 10);
    holder->addWidget(use);
    local.column->addLayout(holder);
}

void NetworkingConfigPanel::buildExternal(QVBoxLayout* column) {
    QVBoxLayout* card = addSettingsCard(column, QStringLiteral("External Network")).column;
    card->addWidget(settingsNote(QStringLiteral(
        "When not on the preferred Wi-Fi, the app connects through the first reachable URL below (top to bottom).")));
    // Holds only the endpoint rows, so it can be hidden when there are none while the note and the
    // add button stay visible.
    endpointList_ = new QWidget;
    endpointList_->setObjectName(QStringLiteral("externalEndpointList"));
    endpointRows_ = new QVBoxLayout(endpointList_);
    endpointRows_->setContentsMargins(0, 0, 0, 0);
    endpointRows_->setSpacing(0);
    card->addWidget(endpointList_);
    QPushButton* add =
        settingsOutlinedButton(QStringLiteral("addEndpointButton"), QStringLiteral("ADD ENDPOINT"), settings_glyph::plus);
    connect(add, &QPushButton::clicked, this, [this] { spawn(edit(this, Field::externalEndpoint)); });
    auto* holder = new QVBoxLayout;
    holder->setContentsMargins(16, 6, 16, 10);
    holder->addWidget(add);
    card->addLayout(holder);
}

void NetworkingConfigPanel::buildInfo(QVBoxLayout* column) {
    refreshOrSpinner_ = new QStackedWidget;
    refreshOrSpinner_->setObjectName(QStringLiteral("refreshOrSpinner"));
    QToolButton* refresh = glyphButton(QStringLiteral("refreshFactsButton"), QStringLiteral("Refresh"),
                                       settings_glyph::refresh);
    connect(refresh, &QToolButton::clicked, this, &NetworkingConfigPanel::refreshNetworkInfo);
    auto* spinner = new Spinner(AppTheme::current().colors.primary, 18);
    spinner->setObjectName(QStringLiteral("factsSpinner"));
    // The order of the pages matters: renderFacts() selects page 0 for the refresh button and page
    // 1 for the spinner.
    refreshOrSpinner_->addWidget(refresh);
    refreshOrSpinner_->addWidget(spinner);
    // A fixed size keeps the card's header still when the two pages are swapped.
    refreshOrSpinner_->setFixedSize(32, 32);
    QVBoxLayout* card = addSettingsCard(column, QStringLiteral("Network Information"), refreshOrSpinner_).column;
    // Same order as the value list in renderFacts(), which pairs values with rows by index alone.
    // A row added here needs its value at the same place there.
    const QList<std::pair<QString, QByteArray>> rows = {
        {QStringLiteral("Connection Type"), settings_glyph::lan},
        {QStringLiteral("Wi-Fi Name"), settings_glyph::wifi},
        {QStringLiteral("IP Address"), settings_glyph::dns},
        {QStringLiteral("Gateway"), settings_glyph::router},
    };
    for (int i = 0; i < rows.size(); ++i) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(16, 8, 12, 8);
        line->setSpacing(14);
        line->addWidget(glyphLabel(rows[i].second, 22));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto* title = new QLabel(rows[i].first);
        QFont small = title->font();
        small.setPixelSize(12);
        title->setFont(small);
        followThemeColor(title, QPalette::WindowText,
                         [](const AppTheme& theme) { return theme.colors.onSurfaceVariant; });
        auto* value = new ElidedLabel;
        value->setObjectName(QStringLiteral("factValue%1").arg(i));
        texts->addWidget(title);
        texts->addWidget(value);
        line->addLayout(texts, 1);
        QToolButton* copyButton =
            glyphButton(QStringLiteral("factCopy%1").arg(i), QStringLiteral("Copy"), settings_glyph::copy);
        // Reads the label when clicked, so it copies the latest fact and not the one present when
        // the row was built.
        connect(copyButton, &QToolButton::clicked, this, [this, value] { copy(value->text()); });
        line->addWidget(copyButton);
        card->addWidget(row);
        // Keeps the value label and its copy button together so that renderFacts() can update
        // both.
        factRows_.append({value, copyButton});
    }
}

// Redraws everything from the stored settings and the last facts read. It runs after every watched
// change, so unchanged parts must not flicker or restart.
void NetworkingConfigPanel::render() {
    const GeneralSettingsModel& s = stored();
    switch_->setChecked(s.autoUrlSwitching);
    const qreal opacity = s.autoUrlSwitching ? 1.0 : 0.4;
    // The end value serves as a record of the last target. Comparing with it, and not with the
    // current opacity, keeps a change elsewhere in the settings from restarting a fade that is
    // already on its way.
    if (!qFuzzyCompare(fade_->endValue().toReal(), opacity)) {
        fade_->stop();
        // Starts from the visible opacity, so toggling twice quickly turns the fade round without
        // a jump.
        fade_->setStartValue(localFade_->opacity());
        fade_->setEndValue(opacity);
        fade_->start();
    }
    // Blocks the mouse for the card and all its children, but not the keyboard. That is why edit()
    // and useCurrentConnection() check the setting as well.
    localCard_->setAttribute(Qt::WA_TransparentForMouseEvents, !s.autoUrlSwitching);
    // An empty setting is shown with the same placeholder as a missing network fact.
    wifiRow_->setSubtitle(s.localWifiSsid.isEmpty() ? NetworkFacts::kNone : s.localWifiSsid);
    endpointRow_->setSubtitle(s.localEndpoint.isEmpty() ? NetworkFacts::kNone : s.localEndpoint);
    renderEndpoints();
    renderFacts();
}

// Rebuilt from the stored list: a row is its text at its position, so equal texts are separate rows.
void NetworkingConfigPanel::renderEndpoints() {
    while (QLayoutItem* item = endpointRows_->takeAt(0)) {
        // takeAt() hands over just the layout item; the row widget stays a child of the list until
        // it is deleted here. Anything called from inside a row must allow for its row
        // disappearing at this point.
        delete item->widget();
        delete item;
    }
    const QStringList& endpoints = stored().externalEndpoints;
    endpointList_->setVisible(!endpoints.isEmpty());
    for (int i = 0; i < endpoints.size(); ++i) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("endpointRow%1").arg(i));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(16, 6, 8, 6);
        line->setSpacing(14);
        line->addWidget(glyphLabel(settings_glyph::server, 22));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto* text = new ElidedLabel(endpoints[i]);
        text->setObjectName(QStringLiteral("endpointText"));
        auto* priority = new QLabel(QStringLiteral("Priority %1").arg(i + 1));
        priority->setObjectName(QStringLiteral("endpointPriority"));
        followThemeColor(priority, QPalette::WindowText,
                         [](const AppTheme& theme) { return theme.colors.onSurfaceVariant; });
        texts->addWidget(text);
        texts->addWidget(priority);
        line->addLayout(texts, 1);
        QToolButton* remove =
            glyphButton(QStringLiteral("removeEndpointButton"), QStringLiteral("Remove"), settings_glyph::remove);
        // The captured index is the row's position in the stored list, which is the only way to
        // tell two equal endpoints apart.
        connect(remove, &QToolButton::clicked, this, [this, i] { settings_->removeExternalEndpoint(i); });
        line->addWidget(remove);
        line->addWidget(new DragHandle(i, [this](int from, QPoint globalDrop) {
            // Row geometries are relative to the list, so the drop point has to be converted to
            // the same coordinates.
            const int y = endpointList_->mapFromGlobal(globalDrop).y();
            // Finds the gap for the drop, counted before the row is taken out: the first row whose
            // centre lies below the pointer, or the end of the list. With three rows 40 high the
            // centres are near 20, 60 and 100, so y 70 gives 2 and y 130 gives 3.
            int to = endpointRows_->count();
            for (int r = 0; r < endpointRows_->count(); ++r) {
                if (y < endpointRows_->itemAt(r)->geometry().center().y()) {
                    to = r;
                    break;
                }
            }
            // Deferred: the drop must not delete the handle while it handles its own event.
            QMetaObject::invokeMethod(this, [this, from, to] { moveEndpoint(from, to); }, Qt::QueuedConnection);
        }));
        endpointRows_->addWidget(row);
    }
}

void NetworkingConfigPanel::moveEndpoint(int from, int to) {
    // The gaps directly before and after a row both leave it where it is. For row 1 these are 1
    // and 2, whereas 3 moves it behind row 2. The gap is passed on as counted, with the row still
    // in the list.
    if (to == from || to == from + 1) {
        return;
    }
    settings_->reorderExternalEndpoints(from, to);
}

void NetworkingConfigPanel::renderFacts() {
    // Must stay in the order of the rows built in buildInfo().
    const QStringList values = {facts_.connectionType, facts_.wifiName, facts_.ipAddress, facts_.gateway};
    for (int i = 0; i < factRows_.size(); ++i) {
        factRows_[i].first->setText(values[i]);
        // A placeholder is not worth copying, so its button is hidden.
        factRows_[i].second->setVisible(values[i] != NetworkFacts::kNone);
    }
    refreshOrSpinner_->setCurrentIndex(loading_ ? 1 : 0);
}

void NetworkingConfigPanel::refreshNetworkInfo() {
    // Allows one read at a time; clicks during a read are dropped. QCoro tasks start running when
    // called, so the flag is already set by the time this function returns.
    if (!loading_) {
        spawn(readFacts(this));
    }
}

QCoro::Task<> NetworkingConfigPanel::readFacts(QPointer<NetworkingConfigPanel> self) {
    // The panel is certain to exist up to the first co_await, so the pointer needs no test here.
    // Drawing now brings up the spinner while the previous facts stay on screen.
    self->loading_ = true;
    self->renderFacts();
    // A local of the coroutine, so it stays alive for the whole wait.
    const NetworkFactsReader reader;
    auto reading = reader.read();
    const NetworkFacts facts = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    // The facts are replaced together and the flag is cleared before drawing, so the new values
    // and the refresh button appear in the same update.
    self->facts_ = facts;
    self->loading_ = false;
    self->renderFacts();
}

void NetworkingConfigPanel::copy(const QString& value) {
    // Happens before the window is looked up, so the text is copied even when there is no root
    // window to show the notice.
    QApplication::clipboard()->setText(value);
    SnackBarOptions copied;
    copied.text = QStringLiteral("Copied: ") + value;
    copied.durationMs = 2000;
    if (RootWindow* root = RootWindow::of(this)) {
        root->snackBars().showSnackBar(copied);
    }
}

// Tasks and their arguments are made before each co_await: g++ 12 mishandles temporaries in it.
QCoro::Task<> NetworkingConfigPanel::edit(QPointer<NetworkingConfigPanel> self, Field field) {
    // A reference into the current state, read only before the co_await. The state may change
    // while the dialog is open, so later code must not use it.
    const GeneralSettingsModel& s = self->stored();
    // The local rows are locked while switching is off, for the keyboard too.
    if (field != Field::externalEndpoint && !s.autoUrlSwitching) {
        co_return;
    }
    SettingEditSpec spec;
    spec.plainText = true;
    switch (field) {
    case Field::wifiSsid:
        spec.title = QStringLiteral("Wi-Fi Name");
        spec.initial = s.localWifiSsid;
        break;
    case Field::localEndpoint:
        spec.title = QStringLiteral("Server Endpoint");
        spec.initial = s.localEndpoint;
        break;
    // Adds a new entry, so there is no stored text to start from.
    case Field::externalEndpoint:
        spec.title = QStringLiteral("External Endpoint");
        break;
    }
    auto editing = editSetting(self, std::move(spec));
    const std::optional<QString> text = co_await std::move(editing);
    // No value means the dialog ended without a result and nothing is stored. An empty text is a
    // result: it clears the Wi-Fi name or the local endpoint.
    if (!text || !self) {
        co_return;
    }
    switch (field) {
    case Field::wifiSsid:
        self->settings_->updateLocalWifiSsid(*text);
        break;
    case Field::localEndpoint:
        self->settings_->updateLocalEndpoint(*text);
        break;
    case Field::externalEndpoint:
        // An empty entry could never be reached as a URL, so it is dropped instead of being added
        // to the list.
        if (!text->isEmpty()) {
            self->settings_->addExternalEndpoint(*text);
        }
        break;
    }
}

// Stores the name of the connected Wi-Fi as the local one; the local endpoint is left alone. The
// live reading comes first, then the name from the last facts read, and with neither the setting
// keeps its value.
QCoro::Task<> NetworkingConfigPanel::useCurrentConnection(QPointer<NetworkingConfigPanel> self) {
    // Checked here because the keyboard can still press the button while the card is locked for
    // the mouse.
    if (!self->stored().autoUrlSwitching) {
        co_return;
    }
    QString name;
    try {
        auto reading = WifiNameReader::instance().currentWifiName();
        const std::optional<QString> reported = co_await std::move(reading);
        // Some platforms report the name in double quotes, so "Home" with its quotes becomes plain
        // Home. Every double quote is removed, including one inside the name. A missing name
        // becomes empty.
        name = reported.value_or(QString()).remove(QLatin1Char('"'));
    } catch (const std::exception&) {
        // A failed reading counts as no name, which leads to the fallback below instead of ending
        // the task.
        name.clear();
    }
    // Reached after a failure too, because the panel may have been closed during the wait in
    // either case.
    if (!self) {
        co_return;
    }
    // The placeholder must not be taken for a network name, or it would be stored as the Wi-Fi to
    // connect on.
    if (name.isEmpty() && self->facts_.wifiName != NetworkFacts::kNone) {
        name = self->facts_.wifiName;
    }
    if (!name.isEmpty()) {
        self->settings_->updateLocalWifiSsid(name);
    }
}

} // namespace qv
