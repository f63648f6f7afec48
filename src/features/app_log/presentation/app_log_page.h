#pragma once

#include "core/logging/app_log_entry.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;

namespace qv {

class LogFilterChip;
class RecycleListView;
template <typename Record> class RecordListModel;

// The in-memory log of this run, newest first, filtered by level. Entries logged while the page is
// open appear at the top at once.
class AppLogPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("AppLogPage");
    static inline const QString kShareSubject = QStringLiteral("Quarvel App Log");

    explicit AppLogPage(QWidget* parent = nullptr);
    ~AppLogPage() override;

    // None: "All".
    std::optional<AppLogLevel> filter() const { return filter_; }
    void setFilter(std::optional<AppLogLevel> level);
    RecycleListView* list() const { return list_; }

private:
    void render();
    void showEntries(QList<AppLogEntry> shown);
    bool isExpanded(const AppLogEntry& entry) const;
    void toggle(const AppLogEntry& entry);
    void copy(const AppLogEntry& entry);
    static QCoro::Task<> exportAndShare();

    std::optional<AppLogLevel> filter_;
    QToolButton* clear_;
    QToolButton* share_;
    QList<QPair<LogFilterChip*, std::optional<AppLogLevel>>> chips_;
    QLabel* count_;
    RecordListModel<AppLogEntry>* model_;
    RecycleListView* list_;
    QList<AppLogEntry> expanded_;
};

} // namespace qv
