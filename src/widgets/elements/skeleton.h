#pragma once

#include <QColor>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace qv {

// The skeleton look of a widget whose content is still loading: grey bones, gently pulsing, over
// every text, picture and control inside it, while taps, wheel turns and keys meant for it are
// swallowed. The widget shows sample content beneath, so the bones have the shape of real rows.
//
//     Skeleton::setShown(listView, state.isLoading);
class Skeleton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPulseMs = 1200;

    // Covers the target (or uncovers it); the cover is a child of the target and follows its size.
    static void setShown(QWidget* target, bool shown);
    static bool isShown(const QWidget* target);
    static Skeleton* of(const QWidget* target);

    // The bones as last painted, in the target's coordinates.
    QList<QRect> bones() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    explicit Skeleton(QWidget* target);
    void follow();

    QPointer<QWidget> target_;
    QVariantAnimation pulse_;
};

} // namespace qv
