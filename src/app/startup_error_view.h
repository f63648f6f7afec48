#pragma once

#include <QWidget>

namespace qv {

struct StartupOutcome;

// What the window shows when start-up stopped: which step failed and why.
class StartupErrorView : public QWidget {
    Q_OBJECT
public:
    explicit StartupErrorView(const StartupOutcome& outcome, QWidget* parent = nullptr);
};

} // namespace qv
