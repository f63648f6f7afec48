#pragma once

#include "core/time/timer.h"
#include "widgets/notices/snack_bar_service.h"
#include "widgets/notices/snack_bar_view.h"

#include <QObject>
#include <QPointer>
#include <deque>
#include <vector>

namespace qv {

class SnackBarView;

// The root window's snack bars: one on show, the rest queued; each stays for its duration. Keeps
// a record of what it showed and when, for tests and for the screens that need to know.
class SnackBarHost : public QObject, public SnackBarService {
    Q_OBJECT
public:
    struct Shown {
        SnackBarOptions spec;
        qint64 shownAtMs = 0;   // since the host was made
        qint64 hiddenAtMs = -1; // -1 while on show
    };

    explicit SnackBarHost(QWidget* root);
    ~SnackBarHost() override;

    void showSnackBar(const SnackBarOptions& spec) override;
    void clearSnackBars() override;

    SnackBarView* current() const { return view_; }
    const std::deque<SnackBarOptions>& queued() const { return queue_; }
    const std::vector<Shown>& history() const { return history_; }
    // Keeps the bar placed when the window changes size.
    void relayout();

signals:
    void snackBarShown(const QString& text);
    void snackBarHidden(const QString& text);

private:
    void showNext();
    void hideCurrent();
    qint64 elapsedMs() const;

    QWidget* root_;
    QPointer<SnackBarView> view_;
    std::deque<SnackBarOptions> queue_;
    std::vector<Shown> history_;
    qint64 startedUs_; // on the monotonic clock
    CallbackTimer timer_;
};

} // namespace qv
