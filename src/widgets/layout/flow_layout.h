#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

namespace qv {

// Lays its items out left to right and starts a new line where the next one would not fit, so a
// row of chips never makes its parent wider than the window. Its height follows its width.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // The gap between lines; the spacing between items until set.
    void setLineSpacing(int spacing) { lineGap_ = spacing; }
    // The width it asks for, with the height of its lines there; 0 (the default): one line of all.
    void setPreferredWidth(int width) { preferredWidth_ = width; }
    // Its smallest size from its widest item rather than from its items' own smallest sizes: that
    // width (no more than `cap` when cap > 0), as high as its lines at the wider of the two.
    void setSmallestFromWidest(int cap = 0) { widestCap_ = cap; }

private:
    int arrange(const QRect& rect, bool apply) const;
    int widestItem() const;

    QList<QLayoutItem*> items_;
    int gap_;
    int lineGap_ = -1;
    int preferredWidth_ = 0;
    int widestCap_ = -1; // below 0: from the items' smallest sizes
};

// A widget whose children lie in a FlowLayout, in the order given: a wrapping row of chips.
class FlowBox : public QWidget {
    Q_OBJECT
public:
    explicit FlowBox(const QList<QWidget*>& items, int spacing = 8, QWidget* parent = nullptr);

    FlowLayout* flow() const { return flow_; }

private:
    FlowLayout* flow_;
};

} // namespace qv
