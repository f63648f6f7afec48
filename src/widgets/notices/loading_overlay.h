#pragma once

#include "core/time/timer.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/notices/loading_overlay_style.h"

#include <QWidget>
#include <memory>

class QLabel;

namespace qv {

class ModalFocusScope;
class NoticeIcon;
class Spinner;

// The loading overlay over the whole root window: a near-black box with a white spinner (or cross)
// and white text, over a clear or dark mask that takes all input, keyboard as well as pointer.
class LoadingOverlay : public QWidget, public LoadingOverlayService {
    Q_OBJECT
public:
    enum class Mode { hidden, busy, error };

    explicit LoadingOverlay(QWidget* root);
    ~LoadingOverlay() override;

    void show(const QString& text, Mask mask = Mask::clear) override;
    void showError(const QString& text) override;
    void dismiss() override;

    Mode mode() const { return mode_; }
    Mask mask() const { return mask_; }
    QString text() const;

signals:
    void shown();
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void present(Mode mode, const QString& text, Mask mask);

    LoadingOverlayStyle style_;
    QWidget* box_;
    Spinner* spinner_;
    NoticeIcon* cross_;
    QLabel* label_;
    Mode mode_ = Mode::hidden;
    Mask mask_ = Mask::clear;
    CallbackTimer errorTimer_{[this] { dismiss(); }};
    std::unique_ptr<ModalFocusScope> keyboard_;
};

} // namespace qv
