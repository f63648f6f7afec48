/*
 * Shows a preview of encoded picture bytes with a spinner and a file name strip. setPicture()
 * starts a background decode under a new generation number, and the result is taken only if that
 * number is still current. The setters and the decode end in relayout(), which places the child
 * widgets and asks for a repaint.
 */
#include "widgets/image_upload/picture_box.h"

#include "core/async/spawn.h"
#include "widgets/elements/plain_label.h"
#include "core/async/run_in_background.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_theme.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace qv {

namespace {
constexpr int kStripHeight = 32;
} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
    , spinner_(new Spinner(AppTheme::current().colors.primary, 36, this))
    , strip_(new PlainLabel(this)) {
    setObjectName(QStringLiteral("pictureBox"));
    strip_->setObjectName(QStringLiteral("fileNameStrip"));
    strip_->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 140); color: white; padding: 0 10px;"));
    strip_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    strip_->hide();
    spinner_->hide();
}

void PictureBox::setPicture(const QByteArray& bytes) {
    shown_ = QImage();
    decoding_ = true;
    // Counted in device pixels, so the preview stays sharp: a box 200 high at ratio 2 decodes at
    // 400. The minimum of 1 covers a box without height.
    const int height = qMax(1, qRound(this->height() * devicePixelRatioF()));
    spawn(decode(bytes, height, ++generation_));
    relayout();
}

QCoro::Task<> PictureBox::decode(QByteArray bytes, int height, quint64 generation) {
    QPointer<PictureBox> self(this);
    // Decoded at the box's height: a 50-megapixel photo is never held at full size for a preview.
    std::function<QImage()> work = [bytes = std::move(bytes), height] {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        // Only ever reduces: 8000x6000 at height 400 is read as 533x400. INT_MAX leaves the width
        // unlimited, so the height decides.
        if (full.isValid() && full.height() > height) {
            reader.setScaledSize(full.scaled(INT_MAX, height, Qt::KeepAspectRatio));
        }
        return reader.read();
    };
    auto decoding = runInBackground<QImage>(std::move(work));
    const QImage image = co_await std::move(decoding);
    // The page's existence is checked before its member is read. An outdated decode leaves
    // decoding_ set, because the newer one still needs the spinner.
    if (!self || generation != generation_) {
        co_return; // a newer picture took its place
    }
    // Null when the bytes did not decode; paintEvent() then draws just the background.
    shown_ = image;
    decoding_ = false;
    relayout();
}

void PictureBox::setLoading(bool loading) {
    loading_ = loading;
    relayout();
}

void PictureBox::setFileName(const QString& name) {
    fileName_ = name;
    relayout();
}

bool PictureBox::showsSpinner() const {
    return loading_ || decoding_;
}

void PictureBox::relayout() {
    spinner_->setVisible(showsSpinner());
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    strip_->setVisible(!loading_ && !fileName_.isEmpty());
    strip_->setGeometry(0, height() - kStripHeight, width(), kStripHeight);
    // The 20 is the strip's 10-pixel padding on both sides; change it together with the style
    // sheet. The tooltip keeps the full name.
    strip_->setText(strip_->fontMetrics().elidedText(fileName_, Qt::ElideRight, qMax(0, width() - 20)));
    strip_->setToolTip(fileName_);
    // Keeps the strip above the spinner where they overlap in a low box.
    strip_->raise();
    update();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    // Set before the fill, so background and picture both get the rounded corners.
    painter.setClipPath(clip);
    painter.fillRect(rect(), AppTheme::current().colors.surfaceContainerHighest);
    // While loading, an earlier picture is kept but not drawn.
    if (loading_ || shown_.isNull()) {
        return;
    }
    const QSize fitted = shown_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, shown_);
}

} // namespace qv
