#pragma once

#include "features/orders/widgets/order_view_split.h"

#include <QList>
#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace qv {

class AppBarSubPage;
class PlainLabel;

// The page both order views stand in, pushed over the home shell: the bar "Plant Orders" over the
// view's own subtitle with its close button, then the spinner, a failure line or the scrolling body
// (a top card over the split of the details column and the main card), and an optional bar across
// the foot. The views give only their header facts, cards and actions.
class OrderViewShell : public QWidget {
    Q_OBJECT
public:
    QToolButton* closeButton() const { return close_; }
    QString subtitle() const;
    // The details column (its width tells the layout) and whether it stands beside the main card.
    QWidget* detailsColumn() const;
    bool isSideBySide() const;

protected:
    // The page `name`, its bar's subtitle and what stands at the bar's end.
    OrderViewShell(const QString& name, const QString& subtitle, const QList<QWidget*>& barActions,
                   QWidget* parent);

    void setSubtitle(const QString& text);
    // The bar across the foot of the page, under the body.
    void setFootBar(QWidget* bar);

    void showLoading();
    bool isLoading() const;
    // `text` centred in the body's place.
    void showFailure(const QString& text);
    bool isShowingFailure() const;
    // The body: `top` over the split of `details` and `main`, in place of the one shown before.
    void setBody(QWidget* top, const QList<QWidget*>& details, QWidget* main,
                 OrderViewSplitOptions options = {});
    void showBody();

    // Leaves the page when it is the one on top.
    void closePage();

private:
    AppBarSubPage* bar_;
    QToolButton* close_;
    QStackedWidget* stack_;
    QWidget* spinner_;
    QWidget* failure_ = nullptr;
    PlainLabel* failureText_ = nullptr;
    QScrollArea* scroll_;
    OrderViewSplit* split_ = nullptr;
};

} // namespace qv
