#pragma once

#include <QPointer>
#include <QStackedWidget>

namespace qv {

// The detail side of a master-detail list: the empty view until a record is chosen, then that
// record's panel. A panel shown replaces the one before it (which is deleted later, so a panel may
// close itself from its own button).
class DetailPane : public QStackedWidget {
    Q_OBJECT
public:
    // Takes the empty view.
    explicit DetailPane(QWidget* emptyView, QWidget* parent = nullptr);

    // Takes the panel and shows it.
    void showPanel(QWidget* panel);
    // Back to the empty view.
    void clear();

    QWidget* panel() const { return panel_; }
    QWidget* emptyView() const { return empty_; }
    bool isEmptyShown() const { return currentWidget() == empty_; }

private:
    void dropPanel();

    QWidget* empty_;
    QPointer<QWidget> panel_;
};

} // namespace qv
