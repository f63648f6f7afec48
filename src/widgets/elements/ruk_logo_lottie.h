#pragma once

#include <QPixmap>
#include <QWidget>

namespace qv {

// The company logo, exactly `size` high. No animation of it is shipped, so it shows the still logo
// picture, contained in that height.
class RukLogoLottie : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kStillPicture = ":/assets/images/logoicon2.png";

    explicit RukLogoLottie(qreal size, bool repeat = false, QWidget* parent = nullptr);

    qreal logoSize() const { return size_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal size_;
    QPixmap still_;
};

} // namespace qv
