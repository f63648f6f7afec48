#pragma once

#include <QEasingCurve>
#include <QList>
#include <QVariantAnimation>
#include <QWidget>

namespace qv {

// A sheet that fills a fraction of its parent's height from the bottom; dragging its handle moves
// that fraction between the minimum and the maximum. Put it in a full-height bottom sheet.
class DraggableSheet : public QWidget {
    Q_OBJECT
public:
    DraggableSheet(double initialFraction, double minFraction, double maxFraction, QWidget* content,
                   QWidget* parent = nullptr);

    double extent() const { return extent_; }
    double minExtent() const { return min_; }
    double maxExtent() const { return max_; }
    // Clamped to the minimum and maximum.
    void setExtent(double fraction);
    // As a drag of that many pixels (down is positive) would.
    void dragBy(int dy);
    // Where a drag may come to rest besides the minimum and maximum: on release the sheet moves to
    // the nearest of them.
    void setSnapFractions(QList<double> fractions);
    // Moves to the fraction (clamped) over the duration; a drag or another move stops it.
    void animateTo(double fraction, int durationMs, QEasingCurve curve = QEasingCurve::OutCubic);
    bool isAnimating() const { return animation_.state() == QAbstractAnimation::Running; }
    QWidget* content() const { return content_; }

signals:
    void extentChanged(double fraction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void snap();

    double min_;
    double max_;
    double extent_;
    QWidget* content_;
    int lastY_ = -1;
    QList<double> snaps_;
    QVariantAnimation animation_;
};

} // namespace qv
