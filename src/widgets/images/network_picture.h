#pragma once

#include "widgets/images/picture_painting.h"
#include "widgets/images/picture_source.h"

#include <QWidget>

namespace qv {

class Spinner;

// A network picture painted into the widget's box through the picture cache, with a centred
// spinner while it loads and the broken placeholder when it fails.
class NetworkPicture : public QWidget {
    Q_OBJECT
public:
    struct Look {
        PictureFit fit = PictureFit::Contain;
        int spinnerSize = 28;
        bool emptyIsNoPicture = true; // else an empty URL shows the broken placeholder
    };

    NetworkPicture(const QString& url, Look look, QWidget* parent = nullptr);

    QString imageUrl() const { return source_->url(); }
    PictureShown shown() const { return source_->shown(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();

    Look look_;
    PictureSource* source_;
    Spinner* spinner_;
};

// One cached network picture, contained in its box; "" shows the no-picture placeholder.
class QvImageFromUrl : public NetworkPicture {
    Q_OBJECT
public:
    explicit QvImageFromUrl(const QString& imageUrl, QWidget* parent = nullptr);
};

} // namespace qv
