#pragma once

#include "core/state/watch.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/equipment_maintenance/providers/pm_schedule_main_list.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>

class QPushButton;
class QStackedWidget;
class QToolButton;

namespace qv {

class ActiveFilterChipsBar;
class Fade;
class EmPMScheduleDetailBody;
class FilterToolbar;
class ListErrorView;
class PlainLabel;
class RecycleListView;
template <typename Record> class RecordListModel;

// The schedule list: search, filters and sort sent to the back end, tiles or (wide) a table, and
// from 1280 wide a side list beside the chosen schedule's details. The rows live in
// pmScheduleMainListProvider; the choices here live as long as the screen.
class EmPMScheduleManage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1280;
    static constexpr int kSideWidth = 380;
    static constexpr int kRailWidth = 44;
    static constexpr int kFoldMs = 220;
    // The list and the folded rail fade into each other.
    static constexpr int kFadeMs = 160;
    static constexpr int kPlaceholderRows = 6;
    static inline const QString kMenuCode = QStringLiteral("EQM_PM_SCHEDULE_MANAGE");

    enum class SortBy { titleAsc, titleDesc, priorityDesc, startNewest, startOldest, createdNewest };
    enum class ViewMode { list, table };

    struct SortEntry {
        SortBy sort;
        QString label;
        QString by;
        QString dir;
    };
    static const QList<SortEntry>& sortEntries();
    static const SortEntry& entryOf(SortBy sort);

    // The filter choices of the screen (and the sheet's working copies).
    struct Choices {
        QString priority;
        QString recurrence;
        SortBy sort = SortBy::createdNewest;
    };

    explicit EmPMScheduleManage(std::optional<qint64> preselectedId = std::nullopt, QWidget* parent = nullptr);

    static PageDescriptor descriptor(std::optional<qint64> preselectedId = std::nullopt);

    // The filter text sent with every request of the screen.
    QString buildParam() const;
    int activeFilterCount() const;
    const Choices& choices() const { return choices_; }
    std::optional<qint64> selectedId() const { return selectedId_; }
    ViewMode viewMode() const { return mode_; }
    bool isWide() const;
    bool isCollapsed() const { return collapsed_; }
    bool hasViewRight() const { return canView_; }

    FilterToolbar* toolbar() const { return toolbar_; }
    RecycleListView* listView() const { return view_; }
    QStringList chipLabels() const { return chipLabels_; }
    ActiveFilterChipsBar* chipsBar() const { return chips_; }
    QWidget* sidePanel() const { return side_; }
    // The two layers of the side list: its header over the list, and the folded rail.
    QWidget* expandedSidebar() const { return expanded_; }
    QWidget* collapsedRail() const { return rail_; }
    QWidget* toggleBar() const { return toggle_; }
    // The details beside the list, null when none is shown.
    EmPMScheduleDetailBody* detailBody() const;
    QPushButton* newButton() const { return new_; }
    bool isEmptyStateShown() const;
    // A failed first page: its reason and "Try again" in place of the list.
    bool isErrorShown() const;
    ListErrorView* errorView() const { return error_; }

    void setViewMode(ViewMode mode);
    void setCollapsed(bool collapsed);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildNoAccess();
    void buildList();
    QWidget* buildToggleBar();
    QWidget* buildSide();
    QWidget* buildDetailArea();
    void render();
    // Fading only as the side list folds or unfolds.
    void renderLayout(bool fading = false);
    void renderDetail();
    void syncSelection();
    void reload();
    void clearAll();
    void loadMore();
    void onActivated(int row);
    void openDetail(const EmPMScheduleModel& schedule);
    QList<QWidget*> buildActiveChips();
    QCoro::Task<> showFilterSheet();
    void placeNewButton();

    std::optional<qint64> preselectedId_;
    bool canView_ = false;
    bool canCreate_ = false;
    bool shownOnce_ = false;
    Watch<PmScheduleMainList> list_;
    Choices choices_;
    ViewMode mode_ = ViewMode::list;
    std::optional<qint64> selectedId_;
    bool collapsed_ = false;
    bool sheetOpen_ = false;
    bool shownWide_ = false;

    FilterToolbar* toolbar_ = nullptr;
    ActiveFilterChipsBar* chips_ = nullptr;
    QStringList chipLabels_;
    QWidget* toggle_ = nullptr;
    QToolButton* listButton_ = nullptr;
    QToolButton* tableButton_ = nullptr;
    QStackedWidget* content_ = nullptr;
    QWidget* empty_ = nullptr;
    ListErrorView* error_ = nullptr;
    QWidget* master_ = nullptr;
    QWidget* side_ = nullptr;
    QWidget* sideHeader_ = nullptr;
    QWidget* rail_ = nullptr;
    QWidget* expanded_ = nullptr;
    Fade* listFade_ = nullptr;
    Fade* railFade_ = nullptr;
    QWidget* divider_ = nullptr;
    QStackedWidget* detail_ = nullptr;
    QWidget* noSelection_ = nullptr;
    QPointer<QWidget> detailPanel_;
    std::optional<qint64> detailShownFor_;
    EmPMScheduleModel detailSchedule_;
    RecycleListView* view_ = nullptr;
    RecordListModel<EmPMScheduleModel>* model_ = nullptr;
    QPushButton* new_ = nullptr;
    QVariantAnimation fold_;
};

} // namespace qv
