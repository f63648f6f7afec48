#pragma once

#include "widgets/elements/plain_label.h"

namespace qv {

// A plain-text label that wraps onto at most `maxLines` lines; the last one is cut with an ellipsis
// when the text needs more. text() stays the whole text.
class ClampedLabel : public PlainLabel {
    Q_OBJECT
public:
    explicit ClampedLabel(int maxLines, QWidget* parent = nullptr);

    // The lines drawn at the current width.
    QStringList shownLines() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width) const;

    int maxLines_;
};

} // namespace qv
