#pragma once

#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QWidget>

namespace qv {

// The editor's drawing area: the picture fitted and centred, the crop selection dragged over it and
// the pen stroke being drawn. Works in the picture's pixel coordinates; the picture itself stays
// with the editor.
class ImageCanvas : public QWidget {
    Q_OBJECT
public:
    enum class Tool { none, crop, pen };

    explicit ImageCanvas(QWidget* parent = nullptr);

    // The picture shown (maybe a reduced copy) and the size of the full picture it stands for.
    void setPicture(const QImage& shown, const QSize& fullSize);
    void setTool(Tool tool);
    Tool tool() const { return tool_; }
    void setPenColor(const QColor& color) { penColor_ = color; }
    void setPenWidth(qreal fullPixels) { penWidth_ = fullPixels; }

    // The selection in full-picture pixels, empty when there is none.
    QRect selection() const { return selection_; }
    void clearSelection();
    // Where the picture is drawn inside the canvas.
    QRectF pictureRect() const;
    // A canvas point in full-picture pixels, and back.
    QPointF toPicture(const QPointF& canvasPoint) const;
    QPointF toCanvas(const QPointF& picturePoint) const;

signals:
    void selectionChanged(const QRect& selection);
    // A finished pen stroke, in full-picture pixels.
    void strokeFinished(const QPolygonF& stroke);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF clampedPicturePoint(const QPointF& canvasPoint) const;

    QImage shown_;
    QSize fullSize_;
    Tool tool_ = Tool::none;
    QColor penColor_ = Qt::red;
    qreal penWidth_ = 4;
    bool dragging_ = false;
    QPointF dragStart_;
    QRect selection_;
    QPolygonF stroke_;
};

} // namespace qv
