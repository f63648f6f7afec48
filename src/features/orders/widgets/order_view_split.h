#pragma once

#include <QBoxLayout>
#include <QList>

namespace qv {

// How an order view lays its split out.
struct OrderViewSplitOptions {
    // One over the other, whether the details column stands over the main card or under it.
    bool detailsOnTop = true;
    // The column's alignment one over the other; side by side it keeps to the top.
    Qt::Alignment narrowAlignment = Qt::AlignTop;
};

// The body of an order view: its details column, cards one under another, and its main card. From
// kWideFrom of the page's width the column stands at the left of the main card, kColumnWidth wide
// (kWideColumnWidth from kWiderFrom); below that the two stand one over the other at full width.
// It follows the page's width (not its own), so the switch lies at the same width in every view. A
// layout, not a widget of its own, so the page lays the cards out in the same pass as the rest.
class OrderViewSplit : public QBoxLayout {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 768;
    static constexpr int kWiderFrom = 1024;
    static constexpr int kColumnWidth = 300;
    static constexpr int kWideColumnWidth = 360;

    // `cards` stand in the column in their order, its spare height below them; `main` stretches
    // beside or under the column; `page` is the view whose width the split follows.
    OrderViewSplit(QWidget* page, const QList<QWidget*>& cards, QWidget* main,
                   OrderViewSplitOptions options = {});

    // The details column "orderViewDetails" (its width tells the layout).
    QWidget* details() const { return details_; }
    bool isSideBySide() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();

    QWidget* page_;
    OrderViewSplitOptions options_;
    QWidget* details_;
};

} // namespace qv
