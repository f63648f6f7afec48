/*
 * The picture is loaded once in the constructor, and its proportions then drive both the size hint
 * and the painting. The height is fixed, while the width is only a minimum, so paintEvent() has to
 * centre the picture in whatever room the layout gives.
 */
#include "widgets/elements/ruk_logo_lottie.h"

#include "widgets/theme/app_assets.h"

#include <QImageReader>
#include <QPainter>

namespace qv {

RukLogoLottie::RukLogoLottie(qreal size, bool /*repeat*/, QWidget* parent)
    : QWidget(parent)
    , size_(size) {
    ensureAppAssets();
    setObjectName(QStringLiteral("rukLogo"));
    // Our own PNG, read as one: probing its format would load every image-format plug-in (and
    // their libraries) while the splash paints.
    QImageReader reader(QString::fromLatin1(kStillPicture), "png");
    reader.setAutoDetectImageFormat(false);
    still_ = QPixmap::fromImage(reader.read());
    // The hint depends on still_, so it is taken only after the picture has been read.
    const QSize hint = sizeHint();
    setFixedHeight(hint.height());
    setMinimumWidth(hint.width());
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize RukLogoLottie::sizeHint() const {
    const int height = qRound(size_);
    if (still_.isNull() || still_.height() == 0) {
        return {height, height};
    }
    // The width follows the picture: at size 40, one of 300 by 100 pixels gives 120 by 40.
    return {qRound(size_ * still_.width() / still_.height()), height};
}

void RukLogoLottie::paintEvent(QPaintEvent*) {
    if (still_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF target = QSizeF(still_.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF box((width() - target.width()) / 2, (height() - target.height()) / 2, target.width(),
                     target.height());
    painter.drawPixmap(box, still_, still_.rect());
}

} // namespace qv
