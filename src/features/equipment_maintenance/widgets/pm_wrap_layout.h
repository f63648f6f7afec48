#pragma once

#include <QLayout>
#include <QList>

namespace qv {

// Items in a row that wraps onto further lines when the width runs out (chips, add buttons).
class PmWrapLayout : public QLayout {
public:
    explicit PmWrapLayout(QWidget* parent = nullptr, int spacing = 8);
    ~PmWrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int gap_;
};

} // namespace qv
