#pragma once

#include "widgets/navigation/route.h"
#include "widgets/notices/pending_result.h"

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace qv {

class ModalFocusScope;
class Navigator;

// The base of dialogs and sheets: a layer over the whole root window with a scrim that takes all
// pointer input and keeps the keyboard to itself. finish() hands the answer to whoever awaits it and removes the layer; a layer
// that goes without an answer answers nothing. It is a popup route of the navigator while open.
class ModalPopup : public QWidget {
    Q_OBJECT
public:
    using Result = PendingResult<QVariant>;

    ModalPopup(const QString& routeName, QWidget* root, Navigator* navigator);
    ~ModalPopup() override;

    // The popup the widget sits in, or null.
    static ModalPopup* of(const QWidget* widget);

    void finish(std::optional<QVariant> value);
    // A tap on the scrim: ends without an answer when the popup allows it.
    void dismissByScrim();
    bool isFinished() const { return result_->isDone(); }
    std::shared_ptr<Result> result() const { return result_; }

    void setBarrierDismissible(bool on) { barrierDismissible_ = on; }
    // Escape closes while the scrim does, and also when this is on.
    void setEscapeDismissible(bool on) { escapeDismissible_ = on; }
    void setScrimColor(const QColor& color) { scrim_ = color; }

signals:
    void finished();

protected:
    // Where the popup's panel sits inside the layer; the scrim is everything else.
    virtual QRect panelGeometry() const = 0;
    virtual QWidget* panel() const = 0;
    void layoutPanel();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<Result> result_ = std::make_shared<Result>();
    QPointer<Navigator> navigator_;
    Route route_;
    QColor scrim_ = QColor(0, 0, 0, 138);
    bool barrierDismissible_ = true;
    bool escapeDismissible_ = false;
    std::unique_ptr<ModalFocusScope> keyboard_;
};

} // namespace qv
