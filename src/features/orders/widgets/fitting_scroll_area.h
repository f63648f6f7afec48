#pragma once

#include <QScrollArea>

namespace qv {

// A vertical scroll area that asks for the whole height of its content, so a sheet or dialog that
// fits its content shows everything when there is room and scrolls only when there is not.
class FittingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace qv
