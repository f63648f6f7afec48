/*
 * Draws a picture behind a child widget, cropped so that it fills the box without distortion. A
 * watch on the background provider calls update() when the choice changes, and paintEvent() asks
 * picturePath() for the file and picture() for its pixels. Those pixels are cached between paints
 * and checked against the file each time, so a rewritten file shows at the next paint.
 */
#include "widgets/background/background_decoration_box.h"

#include "core/state/provider_container.h"
#include "widgets/theme/app_assets.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

BackgroundDecorationBox::BackgroundDecorationBox(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent)
    , color_(options.color)
    , background_(options.container ? *options.container : ProviderContainer::instance(),
                  backgroundImageProvider, this, [this] { update(); }) {
    ensureAppAssets();
    setObjectName(QStringLiteral("backgroundDecorationBox"));
    if (options.height) {
        setFixedHeight(*options.height);
    }
    if (options.width) {
        setFixedWidth(*options.width);
    }
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (child) {
        box->addWidget(child);
    }
}

QString BackgroundDecorationBox::picturePath() const {
    return BackgroundImageNotifier::picturePathFor(background_->state());
}

const QPixmap& BackgroundDecorationBox::picture(const QString& path) {
    // Reloaded when the path or the file changes (a new pick rewrites the same file name).
    const QFileInfo info(path);
    const qint64 stamp = info.lastModified().toMSecsSinceEpoch() ^ info.size();
    if (path != cachedPath_ || stamp != cachedStamp_) {
        cachedPath_ = path;
        cachedStamp_ = stamp;
        // The path and stamp are stored before loading, so a file that cannot be decoded falls
        // back to the shipped picture once and is not retried until it changes.
        if (!cached_.load(path)) {
            cached_.load(QString::fromLatin1(BackgroundImageNotifier::kOriginalPicture));
        }
    }
    return cached_;
}

void BackgroundDecorationBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (color_.isValid()) {
        painter.fillRect(rect(), color_);
    }
    const QPixmap& pixmap = picture(picturePath());
    if (pixmap.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    // Cover: scale until both sides fill the box, then crop the overflow evenly.
    const QSizeF scaled = QSizeF(pixmap.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    // The factors turn box units back into picture pixels. A 400x200 picture in a 100x100 box
    // scales to 200x100, so both are 2 and the source is the 200x200 square starting at x = 100, y
    // = 0.
    const qreal sx = pixmap.width() / scaled.width();
    const qreal sy = pixmap.height() / scaled.height();
    const QRectF source((scaled.width() - width()) / 2 * sx, (scaled.height() - height()) / 2 * sy,
                        width() * sx, height() * sy);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(rect()), pixmap, source);
}

} // namespace qv
