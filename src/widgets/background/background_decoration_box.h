#pragma once

#include "core/state/watch.h"
#include "widgets/background/background_image_notifier.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <optional>

namespace qv {

class ProviderContainer;

struct BackgroundDecorationOptions {
    std::optional<int> height;              // absent: fills the height it is given
    std::optional<int> width;               // absent: the parent decides
    QColor color;                           // painted under the picture when valid
    ProviderContainer* container = nullptr; // the app's container when null
};

// Paints the current background picture, scaled to cover and cropped, over an optional colour, with
// the child on top. Follows backgroundImageProvider, and tests the user's file at every paint.
class BackgroundDecorationBox : public QWidget {
    Q_OBJECT
public:
    using Options = BackgroundDecorationOptions;

    explicit BackgroundDecorationBox(QWidget* child, Options options = {}, QWidget* parent = nullptr);

    // The picture the next paint draws.
    QString picturePath() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& picture(const QString& path);

    QColor color_;
    Watch<BackgroundImageNotifier> background_;
    QString cachedPath_;
    qint64 cachedStamp_ = -1;
    QPixmap cached_;
};

} // namespace qv
