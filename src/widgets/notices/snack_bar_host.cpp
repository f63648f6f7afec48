#include "widgets/notices/snack_bar_host.h"

#include "widgets/notices/snack_bar_view.h"

namespace qv {

SnackBarHost::SnackBarHost(QWidget* root)
    : QObject(root)
    , root_(root) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer); // a notice stays its whole time
    connect(&timer_, &QTimer::timeout, this, [this] {
        hideCurrent();
        showNext();
    });
    clock_.start();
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
    history_.push_back({spec, clock_.elapsed(), -1});
    timer_.start(spec.durationMs);
    emit snackBarShown(spec.text);
}

void SnackBarHost::hideCurrent() {
    if (!view_) {
        return;
    }
    const QString text = view_->text();
    view_->hide();
    view_->deleteLater();
    view_ = nullptr;
    if (!history_.empty()) {
        history_.back().hiddenAtMs = clock_.elapsed();
    }
    emit snackBarHidden(text);
}

void SnackBarHost::relayout() {
    if (view_) {
        view_->place();
    }
}

} // namespace qv
