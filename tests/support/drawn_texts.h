#pragma once

#include <QGuiApplication>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <QStringList>
#include <QTextItem>
#include <QWidget>
#include <algorithm>

namespace qv::test {

// A run of text as painted: its characters and the box its advance spans, in the coordinates of the
// widget rendered.
struct DrawnRun {
    QString text;
    QRectF box;
};

// The texts a widget paints, in the order it paints them: the widget is rendered onto a device that
// draws nothing and notes each run of text it is given. The device has the screen's resolution, so
// fonts measure as on screen.
//
//     const QStringList shown = drawnTexts(tile);
class TextRecordingDevice : public QPaintDevice {
public:
    explicit TextRecordingDevice(QSize size)
        : size_(size) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    const QStringList& texts() const { return engine_.texts; }
    const QList<DrawnRun>& runs() const { return engine_.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return qRound(screen->logicalDotsPerInchX());
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return qRound(screen->logicalDotsPerInchY());
        case PdmWidthMM:
            return qRound(size_.width() * 25.4 / screen->logicalDotsPerInchX());
        case PdmHeightMM:
            return qRound(size_.height() * 25.4 / screen->logicalDotsPerInchY());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            texts << item.text();
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            runs << DrawnRun{item.text(), state ? state->transform().mapRect(box) : box};
        }
        Type type() const override { return QPaintEngine::User; }

        QStringList texts;
        QList<DrawnRun> runs;
    };

    QSize size_;
    mutable Engine engine_;
};

inline QStringList drawnTexts(QWidget& widget) {
    TextRecordingDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.texts();
}

// The texts a person sees cut under `root` (itself included): each shown widget is painted on its
// own, and a run of text that reaches past what is seen of the widget across (its own width within
// those of its ancestors up to `root`) is cut, as is a label that shows less than its text without
// an ellipsis. Each is named as "class objectName: 'text' drawn from x to x, seen from x to x".
// Rows cut at the foot of a scrolling view are not texts cut: only the width counts.
inline QStringList cutTexts(QWidget& root) {
    QStringList cut;
    QList<QWidget*> widgets{&root};
    widgets += root.findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget->isVisible() || widget->width() <= 0) {
            continue;
        }
        // What is seen of the widget across, in its own coordinates.
        qreal left = 0;
        qreal right = widget->width();
        for (QWidget* w = widget; w != &root; w = w->parentWidget()) {
            const QWidget* parent = w->parentWidget();
            const qreal x = widget->mapTo(parent, QPoint()).x();
            left = std::max(left, -x);
            right = std::min(right, parent->width() - x);
        }
        TextRecordingDevice device(widget->size());
        widget->render(&device, QPoint(), QRegion(), {});
        QString drawn;
        const auto name = [&] {
            return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()),
                                               widget->objectName());
        };
        for (const DrawnRun& run : device.runs()) {
            drawn += run.text;
            // A hundredth of a pixel for the sums of glyph advances.
            if (run.box.left() < left - 0.01 || run.box.right() > right + 0.01) {
                cut << QStringLiteral("%1: '%2' drawn from %3 to %4, seen from %5 to %6")
                           .arg(name(), run.text)
                           .arg(run.box.left())
                           .arg(run.box.right())
                           .arg(left)
                           .arg(right);
            }
        }
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (label && !label->wordWrap() && !drawn.isEmpty() && drawn != label->text() &&
            !drawn.endsWith(QChar(0x2026))) {
            cut << QStringLiteral("%1: '%2' shows '%3'").arg(name(), label->text(), drawn);
        }
    }
    return cut;
}

} // namespace qv::test
