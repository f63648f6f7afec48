#include "widgets/filter/active_filter_chips_bar.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace qv {

ActiveFilterChipsBar::ActiveFilterChipsBar(QList<QWidget*> chips, QWidget* parent)
    : QWidget(parent)
    , row_(new QWidget) {
    setObjectName(QStringLiteral("activeFilterChipsBar"));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    auto* layout = new QHBoxLayout(row_);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    layout->addStretch(1);
    scroll->setWidget(row_);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    setChips(std::move(chips));
}

void ActiveFilterChipsBar::setChips(QList<QWidget*> chips) {
    auto* layout = static_cast<QHBoxLayout*>(row_->layout());
    // Later, not now: the chip whose close icon asked for this change is still in its click.
    for (QWidget* old : std::exchange(chips_, std::move(chips))) {
        layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        layout->insertWidget(static_cast<int>(i), chips_[i]);
        // Shown now, not after the next turn of the event loop: the height below counts only shown chips.
        chips_[i]->show();
    }
    setFixedHeight(sizeHint().height());
    setVisible(!chips_.isEmpty());
}

QSize ActiveFilterChipsBar::sizeHint() const {
    if (chips_.isEmpty()) {
        return {0, 0};
    }
    return {QWidget::sizeHint().width(), row_->sizeHint().height()};
}

} // namespace qv
