#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

class QWidget;

namespace qv {

// What the start-up sequence hands over when it is done, or why it stopped.
struct StartupOutcome {
    bool ok = false;
    QString failedStep;
    QString reason;
};

// The start-up sequence up to the window, in its fixed order on the UI thread: certificate policy,
// application-support folder, boxes, log, loading-overlay style, then the preferences and the
// device configuration together. A failing step ends it; the outcome says which and why, and the
// error is logged under "Zone".
QCoro::Task<StartupOutcome> appMain();

// The device configuration, one value after the other, into the app-wide values of CCommon.
QCoro::Task<> loadConfig();

// Starts every thread of Qt's global thread pool, without waiting for them. The raster paint
// engine spreads a large fill over that pool, which starts its threads only when the fill comes:
// the splash's first frame would wait for each of them to start, so they start with the client.
void startPaintThreads();

// The window to show for the outcome: the root component, or a plain window with the reason.
std::unique_ptr<QWidget> buildRootWindow(const StartupOutcome& outcome);

// Sizes and shows the window (1280 × 720).
void showWindow(QWidget& window);

} // namespace qv
