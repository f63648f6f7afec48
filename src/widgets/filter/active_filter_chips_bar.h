#pragma once

#include <QList>
#include <QWidget>

namespace qv {

// The active filters in one row that scrolls sideways; with no chips it takes no space at all.
class ActiveFilterChipsBar : public QWidget {
    Q_OBJECT
public:
    // The bar takes over the chips, in the order given.
    explicit ActiveFilterChipsBar(QList<QWidget*> chips = {}, QWidget* parent = nullptr);
    void setChips(QList<QWidget*> chips);
    qsizetype chipCount() const { return chips_.size(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QWidget* row_;
    QList<QWidget*> chips_;
};

} // namespace qv
