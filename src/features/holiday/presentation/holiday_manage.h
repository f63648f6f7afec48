#pragma once

#include "core/state/watch.h"
#include "features/holiday/providers/holiday_list.h"
#include "features/home/pages/page_descriptor.h"
#include "widgets/forms/press_guard.h"

#include <QCoroTask>
#include <QWidget>

class QStackedWidget;
class QToolButton;

namespace qv {

class HolidayTile;
class ListErrorView;
class RecycleListView;
template <typename Record> class RecordListModel;

// The holiday calendar page: the rows of the app-wide list, the way to the add page and, with the
// delete right, removal. It loads the list again when shown after a load that failed; a failed load
// with no rows shows its reason and "Try again", never the empty state.
class HolidayManage : public QWidget {
    Q_OBJECT
public:
    explicit HolidayManage(QWidget* parent = nullptr);

    static PageDescriptor descriptor();

    QToolButton* backButton() const { return back_; }
    // Null without the create right.
    QToolButton* addButton() const { return add_; }
    bool isEmptyStateShown() const;
    bool isErrorShown() const;
    ListErrorView* errorView() const { return error_; }
    // The rows in sight, top to bottom.
    QList<HolidayTile*> tiles() const;
    RecycleListView* listView() const { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    // Asks, then removes; one removal at a time, under the save and delete buttons' press rule.
    QCoro::Task<> askToRemove(HolidayModel holiday);

    Watch<HolidayList> holidays_;
    QToolButton* back_;
    QToolButton* add_ = nullptr;
    QStackedWidget* body_;
    QWidget* empty_;
    ListErrorView* error_;
    RecycleListView* rows_;
    RecordListModel<HolidayModel>* model_;
    bool canDelete_;
    PressGuard removing_{this};
};

} // namespace qv
