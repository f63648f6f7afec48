/*
 * Shows which orders of a result are on the page and lets the user pick another page. The
 * constructor builds everything from the options: the range text, two chevrons and the buttons
 * listed by pageRange. A click passes its target page to onPageChanged and changes nothing in the
 * footer itself, so a new page or loading state needs a footer built with new options. The static
 * helpers pageRange and rangeText hold the arithmetic and depend on no widget.
 */
#include "features/order_fulfillment/widgets/of_pagination_footer.h"

#include "features/order_fulfillment/widgets/of_row_style.h"
#include "widgets/theme/current_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

QIcon chevronIcon(bool forward, const QColor& color) {
    // 40 pixels at a ratio of 2 make a 20 by 20 drawing area, the icon size set on the buttons.
    // The points below are in those 20 units.
    QPixmap pixmap(40, 40);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Forward, the tip at 12.5 lies right of the back at 8; otherwise the tip at 7.5 lies left of
    // the back at 12.
    const double tip = forward ? 12.5 : 7.5;
    const double back = forward ? 8 : 12;
    p.drawPolyline(QPolygonF({QPointF(back, 5), QPointF(tip, 10), QPointF(back, 15)}));
    return QIcon(pixmap);
}

} // namespace

// Page 5 of 10 collects 1, 10, 4, 5, 6 and returns 1, 0, 4, 5, 6, 0, 10, where 0 is kEllipsis.
// Real pages start at 1, so the marker cannot be mistaken for one. A total of 0 gives an empty
// list.
QList<qint64> OFPaginationFooter::pageRange(qint64 currentPage, qint64 totalPages) {
    QList<qint64> pages;
    if (totalPages <= 7) {
        for (qint64 page = 1; page <= totalPages; ++page) {
            pages << page;
        }
        return pages;
    }
    QList<qint64> shown{1, totalPages};
    // The neighbours are clamped to the existing pages: on page 1 of 10 this adds 1 and 2, on page
    // 10 it adds 9 and 10.
    for (qint64 page = std::max<qint64>(1, currentPage - 1); page <= std::min(totalPages, currentPage + 1); ++page) {
        shown << page;
    }
    // std::unique drops only adjacent duplicates, so the list must be sorted first. Duplicates
    // arise when the current page is at or next to either end.
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // A difference of 2 already counts as a gap: on page 4 of 10 the marker between 1 and 3
        // stands for page 2 alone.
        if (i > 0 && shown[i] - shown[i - 1] > 1) {
            pages << kEllipsis;
        }
        pages << shown[i];
    }
    return pages;
}

QString OFPaginationFooter::rangeText(qint64 currentPage, qint64 totalCount, qint64 pageSize) {
    if (totalCount <= 0) {
        return {};
    }
    const qint64 first = (currentPage - 1) * pageSize + 1;
    // The last page may be partly filled: page 3 of 75 orders at 30 a page starts at 61 and ends
    // at min(90, 75) = 75.
    const qint64 last = std::min(currentPage * pageSize, totalCount);
    return QStringLiteral("Showing %1–%2 of %3 orders").arg(first).arg(last).arg(totalCount);
}

OFPaginationFooter::OFPaginationFooter(Options options, QWidget* parent)
    : QWidget(parent)
    , options_(std::move(options)) {
    setObjectName(QStringLiteral("ofPaginationFooter"));
    const AppColorScheme& colors = CurrentTheme::instance().theme().colors;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 6);
    column->setSpacing(4);
    // Read from options_, because the `options` parameter has been moved from.
    range_ = new QLabel(rangeText(options_.currentPage, options_.totalCount, options_.pageSize), this);
    range_->setObjectName(QStringLiteral("ofPaginationRange"));
    range_->setTextFormat(Qt::PlainText);
    range_->setAlignment(Qt::AlignCenter);
    QFont small = range_->font();
    small.setPixelSize(12);
    range_->setFont(small);
    of_row_style::setMuted(range_);
    // Nothing found: no range and no page to go to, so no count of an earlier result either.
    const bool paged = options_.totalCount > 0;
    range_->setVisible(paged);
    column->addWidget(range_);

    auto* row = new QHBoxLayout();
    row->setSpacing(4);
    row->addStretch();
    const auto chevron = [&](bool forward) {
        auto* button = new QToolButton(this);
        button->setObjectName(forward ? QStringLiteral("ofPageNext") : QStringLiteral("ofPagePrevious"));
        button->setAccessibleName(forward ? QStringLiteral("Next page") : QStringLiteral("Previous page"));
        button->setIcon(chevronIcon(forward, colors.onSurface));
        button->setIconSize(QSize(20, 20));
        button->setFixedSize(kButtonSize, kButtonSize);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        // The target is fixed when the button is built and captured by value.
        const qint64 target = options_.currentPage + (forward ? 1 : -1);
        // Previous works from page 2 on, next while a later page exists; on page 3 of 3 only
        // previous is enabled. Loading disables both.
        button->setEnabled(!options_.isLoading && (forward ? options_.currentPage < options_.totalPages
                                                           : options_.currentPage >= 2));
        connect(button, &QToolButton::clicked, this, [this, target] {
            if (options_.onPageChanged) {
                options_.onPageChanged(target);
            }
        });
        return button;
    };
    previous_ = chevron(false);
    row->addWidget(previous_);
    // `paged` is tested as well because totalPages is 1 by default, which would give a button for
    // page 1 even without orders.
    for (qint64 page : paged ? pageRange(options_.currentPage, options_.totalPages) : QList<qint64>{}) {
        if (page == kEllipsis) {
            auto* gap = new QLabel(QStringLiteral("…"), this);
            gap->setObjectName(QStringLiteral("ofPageEllipsis"));
            gap->setAlignment(Qt::AlignCenter);
            gap->setFixedWidth(20);
            of_row_style::setMuted(gap);
            row->addWidget(gap);
            continue;
        }
        // Page buttons are also collected for pageButtons(); the ellipsis labels are not.
        QToolButton* button = pageButton(page);
        pageButtons_ << button;
        row->addWidget(button);
    }
    next_ = chevron(true);
    row->addWidget(next_);
    row->addStretch();
    column->addLayout(row);
    if (!paged) {
        // An explicit hide persists when the parent is shown, so an empty footer stays out of
        // sight.
        hide();
    }
}

QToolButton* OFPaginationFooter::pageButton(qint64 page) {
    const AppColorScheme& colors = CurrentTheme::instance().theme().colors;
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ofPage%1").arg(page));
    button->setText(QString::number(page));
    button->setFixedSize(kButtonSize, kButtonSize);
    const bool current = page == options_.currentPage;
    if (current) {
        // The page shown: filled, without an action.
        button->setEnabled(false);
        button->setProperty("current", true);
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: none; "
                                             "border-radius: 8px; font-weight: 700; }")
                                  .arg(colors.primary.name(), colors.onPrimary.name()));
        return button;
    }
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setEnabled(!options_.isLoading);
    // The hover tint is written with its alpha (HexArgb); the plain name() would drop it and give
    // the full primary colour. Since the sheet is a string, the colours stay as they were when the
    // button was made.
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; border-radius: 8px; }"
                                         "QToolButton:hover { background: %2; }"
                                         "QToolButton:disabled { color: %3; }")
                              .arg(colors.primary.name(), of_row_style::highlight().name(QColor::HexArgb),
                                   of_row_style::mutedText().name()));
    connect(button, &QToolButton::clicked, this, [this, page] {
        if (options_.onPageChanged) {
            options_.onPageChanged(page);
        }
    });
    return button;
}

QString OFPaginationFooter::shownRange() const {
    // isVisibleTo(this) ignores whether the footer itself is on screen, so the text is also
    // reported before the window is shown.
    return range_->isVisibleTo(this) ? range_->text() : QString();
}

void OFPaginationFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The divider runs along the top edge, separating the footer from the list above.
    p.setPen(QPen(CurrentTheme::instance().theme().divider.color, 1));
    p.drawLine(0, 0, width(), 0);
}

} // namespace qv
