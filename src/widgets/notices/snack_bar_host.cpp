/*
 * Feeds queued bars to the screen one after another. A request starts at once only when no bar is
 * up; otherwise the timer hides the current bar and takes the next from the front of the queue.
 * Each showing adds a history entry, which hiding completes.
 */
#include "widgets/notices/snack_bar_host.h"

#include "core/time/monotonic_clock.h"
#include "widgets/notices/snack_bar_view.h"

namespace qv {

SnackBarHost::SnackBarHost(QWidget* root)
    : QObject(root)
    , root_(root)
    , startedUs_(monotonicNow().count())
    , timer_([this] {
        hideCurrent();
        showNext();
    }) {}

qint64 SnackBarHost::elapsedMs() const {
    return (monotonicNow().count() - startedUs_) / 1000;
}

SnackBarHost::~SnackBarHost() = default;

void SnackBarHost::showSnackBar(const SnackBarOptions& spec) {
    queue_.push_back(spec);
    if (!view_) {
        showNext();
    }
}

void SnackBarHost::clearSnackBars() {
    queue_.clear();
    timer_.stop();
    hideCurrent();
}

void SnackBarHost::showNext() {
    if (queue_.empty()) {
        return;
    }
    const SnackBarOptions spec = queue_.front();
    queue_.pop_front();
    view_ = new SnackBarView(spec, root_);
    view_->show();
    view_->raise();
    history_.push_back({spec, elapsedMs(), -1});
    timer_.start(std::chrono::milliseconds(spec.durationMs));
    emit snackBarShown(spec.text);
}

void SnackBarHost::hideCurrent() {
    if (!view_) {
        return;
    }
    const QString text = view_->text();
    view_->hide();
    view_->deleteLater();
    // Deletion is deferred, so the pointer is cleared here; otherwise showSnackBar() would still
    // see a bar on show and leave the next one waiting.
    view_ = nullptr;
    if (!history_.empty()) {
        history_.back().hiddenAtMs = elapsedMs();
    }
    emit snackBarHidden(text);
}

void SnackBarHost::relayout() {
    if (view_) {
        view_->place();
    }
}

} // namespace qv
