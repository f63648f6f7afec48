#include "core/logging/app_log_notifier.h"

namespace qv {

AppLogNotifier& AppLogNotifier::instance() {
    static AppLogNotifier notifier; // lives until the process ends, like the log
    return notifier;
}

void AppLogNotifier::addEntry(const AppLogEntry& entry) {
    QList<AppLogEntry> next;
    next.reserve(std::min(state().size() + 1, kMaxEntries));
    next.append(entry);
    next.append(state().first(std::min(state().size(), kMaxEntries - 1)));
    setState(std::move(next));
}

void AppLogNotifier::clearAll() { setState({}); }

} // namespace qv
