#pragma once

#include "core/logging/app_log_entry.h"
#include "core/state/notifier.h"

#include <QList>

namespace qv {

// The in-memory log, newest first, at most 500 entries. One instance lives for the whole process.
class AppLogNotifier : public Notifier<QList<AppLogEntry>> {
public:
    static constexpr qsizetype kMaxEntries = 500;

    static AppLogNotifier& instance();

    const QList<AppLogEntry>& entries() const { return state(); }
    void addEntry(const AppLogEntry& entry);
    void clearAll();
};

} // namespace qv
