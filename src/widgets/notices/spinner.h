#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace qv {

// An activity indicator: an arc that turns while the spinner is visible.
class Spinner : public QWidget {
    Q_OBJECT
public:
    Spinner(const QColor& color, int size, QWidget* parent = nullptr);
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor color_;
    int angle_ = 0;
    QTimer timer_;
};

} // namespace qv
