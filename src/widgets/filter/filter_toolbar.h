#pragma once

#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

namespace qv {

// Above a searchable, filterable list: the search field, a "Filters" button with the number of
// active filters as a badge, and, while any filter is active, a button that clears them all. The
// screen owns the search text (searchField()), the filters and their count.
class FilterToolbar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString hint;
        std::function<void(const QString&)> onChanged; // every edit; "" when the clear button empties it
        int activeCount = 0;
        std::function<void()> onOpenFilters;
        std::function<void()> onClearAll;
    };

    explicit FilterToolbar(Options options, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return field_; }
    int activeCount() const { return options_.activeCount; }
    void setActiveCount(int count);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBadge();

    Options options_;
    QLineEdit* field_;
    QAction* clearText_;
    QToolButton* filters_;
    QLabel* badge_;
    QToolButton* clearAll_;
};

} // namespace qv
