#pragma once

#include "core/time/timer.h"
#include "features/auth/model/mobile_user_model.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace qv {

class FulfillmentListNotifier;

// The three fulfillment tabs, in the tab bar's order.
enum class OFTab { home, myTasks, list };

// The filters a tab screen shows and sends, edited together in the filter sheet.
struct OFFilterDraft {
    std::optional<qint64> shipMethodFilter;
    QList<qint64> orderStatusFilter;
    std::optional<QString> assignedToFilter; // never on My Tasks
    std::optional<qint64> priorityFilter;
    QString sortField;
    QString sortDirection;

    // No ship method, user or priority, every status 0 to 8, "createdDate" "DESC".
    static OFFilterDraft initial();
    friend bool operator==(const OFFilterDraft&, const OFFilterDraft&) = default;
};

// What one open fulfillment tab screen keeps beside its widgets: its filters, the users for the
// assignee filter, the list and search-field handles and the pending search. Started when the screen
// is first shown, it takes the tab's list query into its controls and, after the first frame, loads
// page 1 (Home: refresh, keeping the week the list holds). Ending it releases the handles and
// cancels a pending search.
class OFTabScreenState : public QObject {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 400;

    explicit OFTabScreenState(OFTab tab, QObject* parent = nullptr);
    ~OFTabScreenState() override;

    OFTab tab() const { return tab_; }
    FulfillmentListNotifier& notifier() const;
    bool hasAssigneeFilter() const { return tab_ != OFTab::myTasks; }

    void setHandles(QLineEdit* searchField, QAbstractScrollArea* list);
    QLineEdit* searchField() const { return searchField_; }
    QAbstractScrollArea* list() const { return list_; }
    QString searchText() const;

    // Copies the notifier's query into the filters and the search field; page 1 follows after the
    // first frame.
    void start();
    bool isStarted() const { return started_; }

    // Every edit of the search field: the search runs 400 ms after the last one.
    void onSearchChanged();
    bool isSearchPending() const;
    // Sends the search text and the filters; page 1 is loaded (not awaited).
    void applyFilters();

    OFFilterDraft filters;
    QList<MobileUserModel> assignableUsers; // Home and List
    bool loadingUsers = false;
    QString infoLine; // Home: the week or day the list shows
    QString calendarDates; // Home: the strip's week and day the list was last loaded for

signals:
    void searchApplied();

private:
    void loadFirstPage();

    OFTab tab_;
    bool started_ = false;
    QPointer<QLineEdit> searchField_;
    QPointer<QAbstractScrollArea> list_;
    std::unique_ptr<CallbackTimer> searchTimer_;
};

} // namespace qv
