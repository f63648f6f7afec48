#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace qv {

// What the start-up sequence hands over when it is done, or why it stopped.
struct StartupOutcome {
    bool ok = false;
    QString failedStep;
    QString reason;
};

// The start-up sequence up to the window: storage, log, preferences and the device configuration,
// each step finished before the next. A failing step ends it; the outcome says which and why, and
// the error is logged under "Zone".
QCoro::Task<StartupOutcome> appMain();

// The device configuration, one value after the other, into the app-wide values of CCommon.
QCoro::Task<> loadConfig();

} // namespace qv
