#pragma once

#include <QLoggingCategory>

namespace qv {

// The debug console lines that screens and services write as they go ("Logout status: 1"). They
// are not the application log (AppLogger); one category lets a run silence them and tests capture
// them.
Q_DECLARE_LOGGING_CATEGORY(consoleLog)

} // namespace qv
