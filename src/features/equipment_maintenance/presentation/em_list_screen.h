#pragma once

#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/models/api_result.h"
#include "core/paging/paginated_state.h"
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/home/pages/page_descriptor.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/record_list_model.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/loading_overlay_service.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace qv {

class DetailPane;
class EMBottomNavbar;
class RecycleListView;

enum class EmViewMode { grid, list, table };

QString emViewModeName(EmViewMode mode);
// The mode of the stored name; none for a name of no mode.
std::optional<EmViewMode> emViewModeFromName(const QString& name);
// Stores the mode's name under `key`; the write is not awaited.
void emStoreViewMode(const QString& key, EmViewMode mode);
// The name stored under `key`: none when nothing is stored, the empty text for a value of another kind.
QCoro::Task<std::optional<QString>> emStoredViewModeName(QString key);

// Parts the maintenance list screens share.
// A centred icon over a line of text ("<name>Text"), for an empty list or an empty detail pane.
QWidget* emListEmptyState(EmGlyph glyph, const QString& text, const QString& name);
// A checkable button of the mode toggle in the app bar.
QToolButton* emListToggleButton(EmGlyph glyph, const QString& tip, const QString& name);
// A recycling list with the centred progress row as its loader row.
RecycleListView* emListRecycleView(const QString& name, QWidget* parent);
// The create right of the signed-in profile on a menu code of the module; false when nobody is in.
bool emListCanCreate(const QString& menuCode);
// A filled button with the add icon.
QPushButton* emListCreateButton(const QString& text, const QString& name, QWidget* parent);

// The search field of a toolbar with its clear cross, shown while there is text.
struct EmListSearch {
    QWidget* box;
    QLineEdit* field;
    QToolButton* clear;
};
EmListSearch emListSearch(const QString& name, const QString& hint, QWidget* parent);

// Places the parts of a toolbar (a widget and the width it wants) in one row that wraps; narrow,
// one under the other as wide as the bar. Sets the bar's height.
void emLayoutToolbar(QWidget* toolbar, const QList<std::pair<QWidget*, int>>& parts, bool narrow);

// Moves the shell to `target` behind the loading overlay with `text`.
QCoro::Task<> emMoveBehindOverlay(QWidget* page, QString text, PageDescriptor target);

// The loading overlay over the page's window while it lives.
class EmOverlayGuard {
public:
    EmOverlayGuard(QWidget* page, const QString& text);
    ~EmOverlayGuard();
    EmOverlayGuard(const EmOverlayGuard&) = delete;
    EmOverlayGuard& operator=(const EmOverlayGuard&) = delete;

private:
    QPointer<RootWindow> root_;
};

// The record of the first row of a by-id reply with status 1; none for another status. A reply
// that does not decode (no list, no row, a row that does not read) throws.
template <typename T> std::optional<T> emFirstRecord(const ApiResult& reply) {
    if (reply.bresp.status != 1) {
        return std::nullopt;
    }
    const ordered_json rows = json::parse(reply.apiResponse);
    if (!rows.is_array() || rows.empty()) {
        throw JsonReadError("apiResponse", "expected a list with a row");
    }
    return T::fromJson(rows.front());
}

// What a list screen looks like and keeps: texts, names, widths and the view modes it offers.
struct EmListScreenLook {
    QString name;     // stem of the object names: "emLocation" gives "emLocationList", ...
    QString subtitle; // of the app bar
    QList<EmViewMode> modes;
    EmViewMode fallback; // the mode at start and for a stored name of no offered mode
    QString viewModeKey; // in the preferences store
    QString menuCode;    // whose create right shows the create button
    QString createText;
    QString searchHint;
    EmGlyph emptyGlyph;
    QString emptyText;
    QString failureText; // over a failed read: what could not be loaded
    QString emptyPanelText;
    int listWidth;           // of the list beside the panel, from 700 wide
    int wideListWidth;       // from 900 wide
    bool listPages;          // the list view (alone or beside the panel) asks for further pages
    bool checksView = false; // without the view right on menuCode: the no-access page, no list
    // Object names other than the stem's: the page ("<name>Manage"), the create button
    // ("<name>Create") and the empty panel ("<name>EmptyPanel").
    QString pageName = {};
    QString createName = {};
    QString emptyPanelName = {};
};

// The pattern of the maintenance list screens: an app bar with the mode toggle, a toolbar with the
// create button (by right) and a search field whose every change reloads page 1, the content, the
// module's bottom bar. The content follows the width W of the page and the view mode: below 700 the
// list alone; in list mode from 700 the list in a column of 300 (360 from 900) beside the chosen
// record's panel; else the grid (columns by emCrossAxisCount) or the table. While the first page
// loads, placeholder records show as skeletons; with no records the empty state shows alone, and
// after a failed read the error state with its sentence and "Try again" (which reloads). The
// mode is stored; the selection stays through narrowing and reloads and is cleared by grid or
// table. A subclass gives the list, the rows, the taps and the panel (EmRecordListScreen).
class EmListScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowBelow = 700;
    static constexpr int kWideListFrom = 900;
    static constexpr int kPlaceholderRows = 6;

    ~EmListScreen() override;

    EmViewMode viewMode() const { return mode_; }
    void setViewMode(EmViewMode mode);
    bool isNarrow() const;
    const EmListScreenLook& look() const { return look_; }
    // {"SearchKey": the search text}, the filter of every load.
    QString searchFilter() const;

    QLineEdit* searchField() const { return search_.field; }
    QToolButton* clearButton() const { return search_.clear; }
    QPushButton* createButton() const { return create_; }
    QToolButton* modeButton(EmViewMode mode) const;
    RecycleListView* listView() const { return list_; }
    RecycleListView* gridView() const { return grid_; }
    RecycleListView* tableView() const { return table_; }
    QWidget* listColumn() const { return leftColumn_; }
    DetailPane* detailPane() const { return right_; }
    EMBottomNavbar* bottomBar() const { return bar_; }
    // The side panel shown now; null when none.
    QWidget* panel() const;
    // Without the view right the page holds only the no-access view.
    bool hasList() const { return content_ != nullptr; }

    bool isEmptyShown() const;
    bool isErrorShown() const;
    ListErrorView* errorView() const { return error_; }
    bool isMasterDetailShown() const;
    bool isGridShown() const;
    bool isTableShown() const;
    bool isEmptyPanelShown() const;
    bool isSkeletonShown() const;

protected:
    struct Shown {
        bool loading = true;
        bool loadingMore = false;
        bool empty = false; // loaded, no rows, page 1
        std::optional<QString> failure; // a failed read with no rows: the back end's words, if any
    };

    EmListScreen(EmListScreenLook look, QWidget* parent);

    // Builds the screen once the subclass's members exist: `model` feeds the three views.
    void build(QAbstractItemModel* model);
    // Lays out and renders, then reads the stored mode.
    void start();
    void render();

    virtual Shown shown() const = 0;
    // Hands the rows to the model (placeholders while loading).
    virtual void showRows() = 0;
    virtual void reload() = 0;
    virtual void loadMore() {}
    virtual void openCreate() = 0;
    virtual void tapped(int row, bool inPanel) = 0;
    // The row of the selected record, -1 for none.
    virtual int selectedRow() const = 0;
    virtual std::optional<qint64> selectedId() const = 0;
    virtual void clearSelection() = 0;
    // The panel of the selected record, closing with `close`.
    virtual QWidget* makePanel(std::function<void()> close) = 0;
    // Widgets over the page (an action button), placed after every resize.
    virtual void placeOverlays() {}
    // Lets every view scroll on past its last row by `height`, so that row need not stay under a
    // widget over the page's lower edge.
    void keepRoomBelowRows(int height);
    // More parts of the toolbar after the search field (widgets of toolbar() and the widths they
    // want), asked at every layout of the toolbar.
    virtual QList<std::pair<QWidget*, int>> moreToolbarParts() { return {}; }

    QWidget* toolbar() const { return toolbar_; }
    void layoutToolbar();

    // The selection changed: show its panel (or the empty one) and its row. A record just read
    // (`fresh`) gets a new panel even when it is the one shown, so the panel never holds an older copy.
    void selectionChanged(bool fresh = false);
    void closePanel();
    bool isBusy() const { return busy_; }
    void setBusy(bool busy) { busy_ = busy; }

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildNoAccess();
    QWidget* buildToggle();
    QWidget* buildToolbar();
    QWidget* buildContent(QAbstractItemModel* model);
    void applyLayout();
    void syncPanel(bool fresh = false);
    void syncSelectedRow();
    QCoro::Task<> loadViewMode();
    EmViewMode offered(EmViewMode mode) const;

    EmListScreenLook look_;
    EmViewMode mode_;
    bool busy_ = false;
    bool shownOnce_ = false;
    std::optional<qint64> panelFor_;

    QList<std::pair<EmViewMode, QToolButton*>> modeButtons_;
    QWidget* toolbar_ = nullptr;
    QPushButton* create_ = nullptr;
    EmListSearch search_{};
    QStackedWidget* content_ = nullptr;
    QWidget* empty_ = nullptr;
    ListErrorView* error_ = nullptr;
    QWidget* masterDetail_ = nullptr;
    QWidget* leftColumn_ = nullptr;
    QWidget* divider_ = nullptr;
    DetailPane* right_ = nullptr;
    RecycleListView* list_ = nullptr;
    RecycleListView* grid_ = nullptr;
    RecycleListView* table_ = nullptr;
    EMBottomNavbar* bar_ = nullptr;
};

// A list screen over one paged list provider of records with an `id`. A new screen that finds the
// provider alive (a page swap kept it) loads page 1 afresh with "{}", as a new provider would.
template <typename T, typename List> class EmRecordListScreen : public EmListScreen {
public:
    const std::optional<T>& selected() const { return selected_; }
    const RecordListModel<T>& rows() const { return *model_; }

protected:
    EmRecordListScreen(EmListScreenLook look, QList<T> placeholders, QWidget* parent)
        : EmListScreen(std::move(look), parent)
        , placeholders_(std::move(placeholders))
        , model_(new RecordListModel<T>({}, this)) {
        build(model_);
    }

    // Watches the list and starts the screen; the subclass calls it last in its constructor.
    void watch(const Provider<List>& provider) {
        if (!hasList()) {
            return;
        }
        ProviderContainer& container = ProviderContainer::instance();
        const bool alive = container.isAlive(provider);
        list_ = Watch<List>(container, provider, this, [this] { render(); });
        if (alive) {
            spawn(list_->loadInitial(QStringLiteral("{}")));
        }
        start();
    }

    List* list() const { return list_.get(); }
    const PaginatedState<T>& state() const { return list_->list(); }

    Shown shown() const override {
        if (!list_.isActive()) {
            return {};
        }
        const PaginatedState<T>& s = state();
        return {s.isLoading, s.isLoadingMore, !s.isLoading && s.items.isEmpty() && s.page == 1,
                isFailedRead(s) ? s.error : std::nullopt};
    }

    void showRows() override {
        if (!list_.isActive()) {
            return;
        }
        if (state().isLoading) {
            model_->setRecords(placeholders_);
        } else {
            model_->setRecords(state().items, list_->rowsRevision());
        }
    }

    void reload() override {
        if (list_.isActive()) {
            spawn(list_->loadInitial(searchFilter()));
        }
    }

    void tapped(int row, bool inPanel) override {
        if (!list_.isActive() || state().isLoading || isBusy() || row < 0 || row >= model_->size()) {
            return;
        }
        open(model_->at(row), inPanel);
    }
    virtual void open(const T& record, bool inPanel) = 0;

    int selectedRow() const override {
        if (!selected_ || !list_.isActive() || state().isLoading) {
            return -1;
        }
        return model_->indexWhere([id = selected_->id](const T& r) { return r.id == id; }).value_or(-1);
    }
    std::optional<qint64> selectedId() const override {
        return selected_ ? std::optional<qint64>(selected_->id) : std::nullopt;
    }
    void clearSelection() override { selected_.reset(); }
    void select(T record) {
        selected_ = std::move(record);
        selectionChanged(true);
    }

private:
    QList<T> placeholders_;
    RecordListModel<T>* model_;
    Watch<List> list_;
    std::optional<T> selected_;
};

} // namespace qv
