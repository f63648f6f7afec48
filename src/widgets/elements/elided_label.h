#pragma once

#include "widgets/elements/plain_label.h"

namespace qv {

// A one-line plain-text label that keeps to the width it is given: a text too long for it is cut
// with an ellipsis at the end. text() stays the whole text.
class ElidedLabel : public PlainLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // What is drawn at the current width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
