#pragma once

#include <QObject>
#include <QVariantAnimation>

class QPainter;
class QRect;
class QWidget;

namespace qv {

// The highlight of a list row that follows its selection: a row that stays bound to the same record
// fades between its looks over 150 ms; a row bound to another record shows its state at once. The
// row paints with value(), 0 for plain and 1 for selected, or has paintCard() draw its card.
class SelectionFade {
public:
    static constexpr int kDurationMs = 150;

    // Repaints `row` while the fade runs.
    explicit SelectionFade(QWidget* row);

    // The row's record and its selection after a bind.
    void bind(qint64 recordId, bool selected);
    bool isSelected() const { return selected_; }
    double value() const;
    // The row's card at the fade's value: a surface tile with a 1 px border that turns into a 2 px
    // primary one over a primary tint, corners of 12.
    void paintCard(QPainter& painter, const QRect& rect) const;

private:
    QVariantAnimation fade_;
    qint64 boundId_ = -1;
    bool selected_ = false;
};

} // namespace qv
