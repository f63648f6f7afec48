#pragma once

#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>

namespace qv {

class ZoomablePicture;

// Pictures side by side, one per page, swiped by a drag (mouse or touch) or the Left and Right
// keys. A tap without movement says tapped().
class PhotoPager : public QWidget {
    Q_OBJECT
public:
    explicit PhotoPager(const QStringList& urls, QWidget* parent = nullptr);

    int currentIndex() const { return current_; }
    int count() const { return static_cast<int>(pages_.size()); }
    ZoomablePicture* page(int index) const { return pages_.value(index); }
    bool isMoving() const { return animation_.state() == QAbstractAnimation::Running; }

    // Eases to the page over `ms` (in and out); the page counts as current once it is there.
    void animateToPage(int index, int ms = 300);
    // At once, without animation.
    void jumpToPage(int index);

signals:
    void pageChanged(int index);
    void tapped();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setOffset(double offset);
    void settle(int index);

    QList<ZoomablePicture*> pages_;
    int current_ = 0;
    double offset_ = 0; // pixels from the first page's left edge
    QVariantAnimation animation_;
    int target_ = 0;
    std::optional<QPointF> pressAt_;
    double pressOffset_ = 0;
    bool dragged_ = false;
};

} // namespace qv
