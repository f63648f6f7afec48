#pragma once

#include "core/idle/idle_remaining_time.h"
#include "core/state/watch.h"

#include <QWidget>

class QLabel;

namespace qv {

// The line "Time until idle: mm:ss" at the top of the app drawer, refreshed by the once-a-second
// idleRemainingTimeProvider; "Calculating..." until its first tick.
class IdleCountdownWidget : public QWidget {
    Q_OBJECT
public:
    explicit IdleCountdownWidget(QWidget* parent = nullptr);

    // The text shown, for tests and accessibility.
    QString text() const;

private:
    void render();

    QLabel* label_;
    Watch<IdleRemainingTime> remaining_;
};

} // namespace qv
