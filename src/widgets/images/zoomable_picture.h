#pragma once

#include "widgets/images/picture_source.h"

#include <QPointF>
#include <optional>
#include <QWidget>

namespace qv {

class Spinner;

// A network picture that the wheel zooms and a drag pans. The smallest scale shows it whole
// (contained); the largest is 1.1 times the scale at which it covers the box. While it is shown
// whole a drag is left to the parent, so a pager around it can swipe.
class ZoomablePicture : public QWidget {
    Q_OBJECT
public:
    // An empty URL shows the broken placeholder.
    explicit ZoomablePicture(const QString& url, QWidget* parent = nullptr);

    QString imageUrl() const { return source_->url(); }
    PictureShown shown() const { return source_->shown(); }
    double scale() const { return scale_; }
    double containScale() const;
    double maxScale() const;
    // Zooms by the factor, keeping the point of the widget under `at` where it is.
    void zoomBy(double factor, QPointF at);
    // Back to the whole picture, centred.
    void resetZoom();
    // Where the picture's centre sits in the widget.
    QPointF pictureCentre() const { return centre_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isZoomed() const;
    void clampCentre();

    PictureSource* source_;
    Spinner* spinner_;
    double scale_ = 1.0;
    QPointF centre_;
    std::optional<QPointF> lastDrag_;
};

} // namespace qv
