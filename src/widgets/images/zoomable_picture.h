#pragma once

#include "widgets/images/picture_source.h"

#include <QImage>
#include <QPointF>
#include <optional>
#include <QWidget>

namespace qv {

class Spinner;

// How far a picture zooms: by default from whole (contained) to 1.1 times the scale at which it
// covers the box; or between two multiples of the whole picture's scale.
struct ZoomLimits {
    double minTimesContain = 1.0;
    std::optional<double> maxTimesContain; // none: 1.1 times covering
};

// A picture that the wheel zooms and a drag pans, from the network or already decoded. While it is
// shown whole or smaller a drag is left to the parent, so a pager around it can swipe.
class ZoomablePicture : public QWidget {
    Q_OBJECT
public:
    // An empty URL shows the broken placeholder.
    explicit ZoomablePicture(const QString& url, QWidget* parent = nullptr);
    // A decoded picture; a null one shows the broken placeholder.
    ZoomablePicture(QImage picture, ZoomLimits limits, QWidget* parent = nullptr);

    QString imageUrl() const { return source_ ? source_->url() : QString(); }
    PictureShown shown() const;
    double minScale() const;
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

    const QImage& picture() const;

    PictureSource* source_ = nullptr; // null for a decoded picture
    QImage picture_;
    ZoomLimits limits_;
    Spinner* spinner_ = nullptr;
    double scale_ = 1.0;
    QPointF centre_;
    std::optional<QPointF> lastDrag_;
};

} // namespace qv
