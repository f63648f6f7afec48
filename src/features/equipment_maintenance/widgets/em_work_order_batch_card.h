#pragma once

#include "features/equipment_maintenance/utils/pm_week_plan.h"

#include <QStringList>
#include <QWidget>

namespace qv {

// One schedule of the week's plan: its title (cut with an ellipsis) with the day count, the asset
// line, and a chip per day that wraps onto as many lines as the width needs. Painted, so a list of
// thousands binds cheaply.
class EmWorkOrderBatchCard : public QWidget {
    Q_OBJECT
public:
    explicit EmWorkOrderBatchCard(QWidget* parent = nullptr);

    void bindItem(const PmWeekPlan::Item& item);
    // The height the card needs at the width to show every chip.
    static int heightFor(const PmWeekPlan::Item& item, int width);

    QString titleText() const { return title_; }
    QString badgeText() const { return badge_; }
    QString assetText() const { return assets_; }
    const QStringList& chipTexts() const { return chips_; }
    // The title as drawn at the current width.
    QString shownTitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString badge_;
    QString assets_;
    QStringList chips_;
};

} // namespace qv
