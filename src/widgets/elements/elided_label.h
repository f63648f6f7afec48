#pragma once

#include "widgets/elements/plain_label.h"

namespace qv {

// A one-line plain-text label that keeps to the width it is given: a text too long for it is cut
// with an ellipsis at the end. text() stays the whole text. It asks for the text's exact width
// (rounded up), so where a layout gives it what it asks for (a size policy other than the default
// Ignored), the text is whole.
class ElidedLabel : public PlainLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // What is drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
