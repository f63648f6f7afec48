/*
 * Shows the app's log with level filters, expandable rows, and actions to copy, clear and share.
 * AppLogNotifier holds the entries; a change there, in the filter or in the theme leads to
 * render(), which recolours the chips, picks the matching entries and hands them to showEntries(),
 * where the model either gains one entry at the top or is refilled. Which entries are expanded is
 * kept by the page, outside the reusable row widgets, and is looked up whenever a row is bound or
 * measured.
 */
#include "features/app_log/presentation/app_log_page.h"

#include "core/async/spawn.h"
#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "core/platform/share_service.h"
#include "features/app_log/widgets/log_entry_tile.h"
#include "features/app_log/widgets/log_filter_chip.h"
#include "widgets/camera/photo_app_bar.h"
#include "widgets/elements/tinted_svg.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/snack_bar_service.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/follow_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

const QByteArray kTrashGlyph = R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 14h10l1-14M10 11v6M14 11v6"/>)";
const QByteArray kShareGlyph = R"(<circle cx="18" cy="5" r="2.5"/><circle cx="6" cy="12" r="2.5"/>)"
                               R"(<circle cx="18" cy="19" r="2.5"/><path d="M8.2 10.8l7.6-4.4M8.2 13.2l7.6 4.4"/>)";
const QByteArray kEmptyListGlyph = R"(<path d="M4 6h11M4 12h11M4 18h7M16 15l5 5M21 15l-5 5"/>)";

QToolButton* iconAction(const QString& name, const QString& tip, const QByteArray& glyph, QWidget* parent) {
    // The empty QIcon is a placeholder; the followTheme callback draws the real pictures in the
    // theme's colour and at the button's pixel ratio.
    QToolButton* button = PhotoAppBar::makeAction(name, tip, QIcon(), parent);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    followTheme(button, [button, glyph] {
        // Its own disabled picture: the style's generated one of a light glyph stays light.
        const QColor ink = AppTheme::current().appBar.foreground;
        QIcon icon(strokedGlyph(glyph, 22, ink, button->devicePixelRatioF()));
        icon.addPixmap(strokedGlyph(glyph, 22, withAlpha(ink, 0.38), button->devicePixelRatioF()), QIcon::Disabled);
        button->setIcon(icon);
    });
    return button;
}

QWidget* emptyView() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("noLogEntries"));
    auto* column = new QVBoxLayout(box);
    // Stretches of 1 above and 2 below place the icon and text a third of the way down the free
    // space.
    column->addStretch(1);
    auto* icon = new QLabel(box);
    icon->setAlignment(Qt::AlignCenter);
    followTheme(icon, [icon] {
        QColor faint = AppTheme::current().colors.onSurfaceVariant;
        faint.setAlpha(90);
        icon->setPixmap(strokedGlyph(kEmptyListGlyph, 72, faint, icon->devicePixelRatioF()));
    });
    auto* text = new QLabel(QStringLiteral("No log entries"), box);
    text->setObjectName(QStringLiteral("noLogEntriesText"));
    text->setAlignment(Qt::AlignCenter);
    followThemeColor(text, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurfaceVariant; });
    column->addWidget(icon);
    column->addWidget(text);
    column->addStretch(2);
    return box;
}

QString countText(qsizetype count) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("entry")
                                                             : QStringLiteral("entries"));
}

} // namespace

AppLogPage::AppLogPage(QWidget* parent)
    : QWidget(parent)
    , clear_(iconAction(QStringLiteral("clearLogButton"), QStringLiteral("Clear log"), kTrashGlyph, this))
    , share_(iconAction(QStringLiteral("shareLogButton"), QStringLiteral("Export & share"), kShareGlyph,
                        this))
    , count_(new QLabel(this))
    , model_(new RecordListModel<AppLogEntry>({}, this))
    , list_(new RecycleListView(this)) {
    setObjectName(QStringLiteral("appLogPage"));
    setAutoFillBackground(true);
    // One surface behind the chips, the count and the list.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
        followThemeColor(this, role, [](const AppTheme& t) { return t.colors.surface; });
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PhotoAppBar(QStringLiteral("App Log"), {clear_, share_}, this));

    auto* chipRow = new QWidget;
    auto* chips = new QHBoxLayout(chipRow);
    chips->setContentsMargins(12, 8, 12, 8);
    chips->setSpacing(8);
    const QList<std::pair<QString, std::optional<AppLogLevel>>> filters = {
        {QStringLiteral("All"), std::nullopt},         {QStringLiteral("DEBUG"), AppLogLevel::debug},
        {QStringLiteral("INFO"), AppLogLevel::info},   {QStringLiteral("WARNING"), AppLogLevel::warning},
        {QStringLiteral("ERROR"), AppLogLevel::error},
    };
    for (const auto& [label, level] : filters) {
        auto* chip = new LogFilterChip(label, chipRow);
        chip->setObjectName(QStringLiteral("logFilter") + label);
        // Copies level into the handler, because filters is gone once the constructor returns.
        connect(chip, &QPushButton::clicked, this, [this, level] { setFilter(level); });
        chips->addWidget(chip);
        // "All" is stored as nullopt, the same value that means no filter, so render() finds the
        // chosen chip with one comparison.
        chips_.append({chip, level});
    }
    chips->addStretch(1);
    auto* chipScroll = new QScrollArea(this);
    chipScroll->setWidget(chipRow);
    chipScroll->setWidgetResizable(true);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured after the chips are in the row, as an earlier sizeHint would lack their height.
    // Chips that do not fit the width scroll sideways.
    chipScroll->setFixedHeight(chipRow->sizeHint().height() + 4);
    column->addWidget(chipScroll);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    followThemeColor(divider, QPalette::WindowText, [](const AppTheme& t) { return t.colors.outlineVariant; });
    column->addWidget(divider);

    count_->setObjectName(QStringLiteral("logCount"));
    count_->setContentsMargins(16, 8, 16, 4);
    column->addWidget(count_);

    RowKind kind;
    kind.create = [](QWidget* parent) -> QWidget* { return new LogEntryTile(parent); };
    kind.bind = [this](QWidget* row, const QModelIndex& index, bool) {
        const AppLogEntry& entry = model_->at(index.row());
        // The callbacks carry their own copy of entry: the reference points into the model, whose
        // records move or vanish as the log changes, while the tile can be clicked much later.
        static_cast<LogEntryTile*>(row)->bindEntry(
            entry, isExpanded(entry), {[this, entry] { toggle(entry); }, [this, entry] { copy(entry); }});
    };
    // Asks isExpanded just as bind does, so that the height reserved matches what the tile shows.
    kind.heightFor = [this](const QModelIndex& index, int width) {
        const AppLogEntry& entry = model_->at(index.row());
        return LogEntryTile::heightFor(entry, isExpanded(entry), width);
    };
    kind.selectable = false;
    list_->setObjectName(QStringLiteral("logList"));
    list_->setSpacing(0);
    // Free space below the last entry.
    list_->setPadding(QMargins(0, 0, 0, 24));
    list_->setRowKind(0, kind);
    list_->setModel(model_);
    list_->setEmptyView(emptyView());
    list_->setFrameShape(QFrame::NoFrame);
    column->addWidget(list_, 1);

    // Empties the notifier, not this model: the list follows when the changed signal runs
    // render(). The chosen filter is not passed on, so it does not limit the clearing.
    connect(clear_, &QToolButton::clicked, this, [] { AppLogNotifier::instance().clearAll(); });
    // exportAndShare is called without the page, so a share still running does not depend on the
    // page staying open.
    connect(share_, &QToolButton::clicked, this, [] { spawn(exportAndShare()); });
    connect(&AppLogNotifier::instance(), &NotifierBase::changed, this, &AppLogPage::render);
    // Registered last: render() touches the chips, the count, the clear button and the model,
    // which must exist by the time it can run.
    followTheme(this, [this] { render(); });
}

AppLogPage::~AppLogPage() = default;

void AppLogPage::setFilter(std::optional<AppLogLevel> level) {
    filter_ = level;
    render();
}

void AppLogPage::render() {
    const AppTheme& theme = AppTheme::current();
    for (const auto& [chip, level] : chips_) {
        chip->setLook(level == filter_, level ? appLogLevelColor(*level, theme) : theme.colors.primary);
    }
    QList<AppLogEntry> shown;
    for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
        if (!filter_ || entry.level == *filter_) {
            shown.append(entry);
        }
    }
    // The count and the clear button go by the entries that pass the filter, not by the whole log.
    count_->setText(countText(shown.size()));
    clear_->setEnabled(!shown.isEmpty());
    showEntries(std::move(shown));
}

// A new entry on a full log also pushes the oldest out: one insertion at the top (and one removal
// at the end) instead of a reset, so the list keeps its widgets.
void AppLogPage::showEntries(QList<AppLogEntry> shown) {
    const QList<AppLogEntry>& old = model_->records();
    // Nothing to do for this view, as after a theme change or when a new entry's level is filtered
    // out.
    if (shown == old) {
        return;
    }
    // One new entry on top: the list grew by one, or stayed full and lost its last entry.
    const qsizetype size = shown.size();
    // The tail of shown has size - 1 entries and is compared with as many of old, so old is not
    // read past its end. [D, C, B] over [C, B] is a plain insertion; over [C, B, A] it also drops
    // A. Other differences, such as those after a new filter, usually fail the comparison and
    // refill the list.
    const bool oneOnTop = size > 0 && (size == old.size() + 1 || size == old.size()) &&
                          std::equal(shown.cbegin() + 1, shown.cend(), old.cbegin());
    if (oneOnTop) {
        if (size == old.size()) {
            model_->removeAt(model_->size() - 1);
        }
        model_->insert(0, shown.first());
        return;
    }
    model_->setRecords(std::move(shown));
}

// Expansion goes with the entry's value and not its row, so an entry stays open as newer ones push
// it down; two equal entries share one state.
bool AppLogPage::isExpanded(const AppLogEntry& entry) const {
    return expanded_.contains(entry);
}

void AppLogPage::toggle(const AppLogEntry& entry) {
    // removeOne answers false when the entry was not in the list, so one call both tests for it
    // and collapses it.
    if (!expanded_.removeOne(entry)) {
        expanded_.append(entry);
    }
    // The row is looked up afresh, since it may have moved after the tile was bound; an entry no
    // longer shown changes its state without a signal. dataChanged has to be emitted by hand
    // because the record itself stays the same.
    if (const std::optional<int> row = model_->indexWhere([&](const AppLogEntry& e) { return e == entry; })) {
        emit model_->dataChanged(model_->index(*row), model_->index(*row));
    }
}

void AppLogPage::copy(const AppLogEntry& entry) {
    QApplication::clipboard()->setText(entry.toLogLine());
    SnackBarOptions copied;
    copied.text = QStringLiteral("Copied to clipboard");
    copied.durationMs = 2000;
    RootWindow::of(this)->snackBars().showSnackBar(copied);
}

// Failures are left to the guard of spawn, which logs them with the tag "Zone".
QCoro::Task<> AppLogPage::exportAndShare() {
    // Made before the co_await: g++ 12 mishandles temporaries in it.
    auto sharing = ShareService::instance().share(AppLogger::buildExportText(), kShareSubject);
    co_await std::move(sharing);
}

} // namespace qv
