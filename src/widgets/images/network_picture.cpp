/*
 * Paints one picture according to the state of its PictureSource. When the source reports a
 * change, follow() shows or hides the spinner and asks for a repaint, and paintEvent() reads the
 * state afresh, so the widget keeps no copy of it.
 */
#include "widgets/images/network_picture.h"

#include "widgets/notices/spinner.h"
#include "widgets/theme/current_theme.h"

#include <QPainter>

namespace qv {

NetworkPicture::NetworkPicture(const QString& url, Look look, QWidget* parent)
    : QWidget(parent)
    , look_(look)
    , source_(new PictureSource(url, look.emptyIsNoPicture, this))
    , spinner_(new Spinner(CurrentTheme::instance().theme().brand, look.spinnerSize, this)) {
    setObjectName(QStringLiteral("networkPicture"));
    spinner_->setObjectName(QStringLiteral("pictureSpinner"));
    connect(source_, &PictureSource::changed, this, &NetworkPicture::follow);
    // The source was built before its signal was connected, so the state it starts in has to be
    // taken over by hand.
    follow();
}

void NetworkPicture::follow() {
    spinner_->setVisible(source_->shown() == PictureShown::Loading);
    update();
}

void NetworkPicture::resizeEvent(QResizeEvent*) {
    // The spinner is in no layout and is centred here: 28 wide in a box of 100, it starts at x =
    // 36.
    QRect box(QPoint(), spinner_->size());
    box.moveCenter(rect().center());
    spinner_->setGeometry(box);
}

void NetworkPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    switch (source_->shown()) {
    case PictureShown::NoPicture:
        paintFitted(painter, rect(), noPicturePlaceholder(), PictureFit::Contain);
        break;
    case PictureShown::Broken:
        paintFitted(painter, rect(), brokenPicturePlaceholder(), PictureFit::Contain);
        break;
    case PictureShown::Picture:
        paintFitted(painter, rect(), source_->picture(), look_.fit);
        break;
    // Nothing to paint: the spinner is a child widget and draws itself.
    case PictureShown::Loading:
        break;
    }
}

QvImageFromUrl::QvImageFromUrl(const QString& imageUrl, QWidget* parent)
    : NetworkPicture(imageUrl, Look{}, parent) {
    setObjectName(QStringLiteral("imageFromUrl"));
}

} // namespace qv
