#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace qv {

// Below a fulfillment list: "Showing a–b of n orders" and the page buttons between two chevrons. The
// current page is an inactive filled button; while a page loads every button is disabled. With a total
// of 0 it has no page buttons and stays hidden.
class OFPaginationFooter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEllipsis = 0; // in pageRange: "…" between pages more than 1 apart
    static constexpr int kButtonSize = 36;

    struct Options {
        qint64 currentPage = 1;
        qint64 totalPages = 1;
        qint64 totalCount = 0;
        qint64 pageSize = 30;
        bool isLoading = false;
        std::function<void(qint64 page)> onPageChanged;
    };

    explicit OFPaginationFooter(Options options, QWidget* parent = nullptr);

    // Every page up to 7 pages; beyond, the first, the last and the pages around the current one, with
    // kEllipsis for every gap.
    static QList<qint64> pageRange(qint64 currentPage, qint64 totalPages);
    // "Showing 61–75 of 75 orders"; "" for a total of 0.
    static QString rangeText(qint64 currentPage, qint64 totalCount, qint64 pageSize = 30);

    const Options& options() const { return options_; }
    QString shownRange() const;
    QList<QToolButton*> pageButtons() const { return pageButtons_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* nextButton() const { return next_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* pageButton(qint64 page);

    Options options_;
    QLabel* range_;
    QToolButton* previous_;
    QToolButton* next_;
    QList<QToolButton*> pageButtons_;
};

} // namespace qv
