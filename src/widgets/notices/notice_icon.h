#pragma once

#include <QWidget>

namespace qv {

// The small white symbols of notices and the loading box, drawn rather than shipped.
class NoticeIcon : public QWidget {
    Q_OBJECT
public:
    enum class Shape { error, success, cross };
    NoticeIcon(Shape shape, const QColor& color, int size, QWidget* parent = nullptr);
    Shape shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
    QColor color_;
};

} // namespace qv
