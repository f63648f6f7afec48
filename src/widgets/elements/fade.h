#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

class QGraphicsOpacityEffect;
class QWidget;

namespace qv {

// Fades a widget in and out. Showing makes it visible at once and brings it up from transparent;
// hiding takes it down and hides it at the end. From the moment it is asked to hide it lets clicks
// through to what lies under it and takes no keyboard focus. A change of mind midway turns back from the opacity reached. The
// opacity effect is there only while a fade runs.
//
//     auto* fade = new qv::Fade(rail, 160);
//     fade->setShown(collapsed);             // fades
//     fade->setShown(collapsed, false);      // at once
class Fade : public QObject {
    Q_OBJECT
public:
    Fade(QWidget* target, int durationMs);

    // Fades to shown or hidden, or without `animated` goes there at once. Asking for the state it is
    // already in or fading to changes nothing.
    void setShown(bool shown, bool animated = true);
    bool isShown() const { return shown_; }
    bool isRunning() const { return animation_.state() == QAbstractAnimation::Running; }
    // 1 when shown and still, 0 when hidden.
    qreal opacity() const;

private:
    void finish();

    QPointer<QWidget> target_;
    QPointer<QGraphicsOpacityEffect> effect_;
    QVariantAnimation animation_;
    int durationMs_;
    bool shown_;
};

} // namespace qv
