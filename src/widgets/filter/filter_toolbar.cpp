/*
 * Lays out a search field, a filters button and a clear-all button in one row, and passes the
 * user's actions on through callbacks that may each be left empty. Nothing here filters or counts:
 * the badge and the clear-all button follow the number given to setActiveCount. The badge sits on
 * the filters button outside any layout, so its size and position are worked out by hand.
 */
#include "widgets/filter/filter_toolbar.h"

#include "widgets/filter/filter_icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace qv {

FilterToolbar::FilterToolbar(Options options, QWidget* parent)
    : QWidget(parent)
    , options_(std::move(options))
    , field_(new QLineEdit(this))
    , filters_(new QToolButton(this))
    , badge_(new QLabel(filters_))
    , clearAll_(new QToolButton(this)) {
    setObjectName(QStringLiteral("filterToolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    field_->setObjectName(QStringLiteral("filterSearchField"));
    field_->setPlaceholderText(options_.hint);
    field_->addAction(filter_icons::search(), QLineEdit::LeadingPosition);
    clearText_ = field_->addAction(filter_icons::close(), QLineEdit::TrailingPosition);
    clearText_->setObjectName(QStringLiteral("filterSearchClear"));
    clearText_->setToolTip(QStringLiteral("Clear"));
    clearText_->setVisible(false);
    // textChanged also fires for text set by the program, so the clear action stays right when the
    // screen fills the field.
    connect(field_, &QLineEdit::textChanged, clearText_,
            [this](const QString& text) { clearText_->setVisible(!text.isEmpty()); });
    // textEdited fires for the user's edits only, so text set through searchField() does not come
    // back to the screen.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (options_.onChanged) {
            options_.onChanged(text);
        }
    });
    // QLineEdit::clear() emits no textEdited, so the callback has to be called here with the empty
    // text.
    connect(clearText_, &QAction::triggered, this, [this] {
        field_->clear();
        if (options_.onChanged) {
            options_.onChanged(QString());
        }
    });
    row->addWidget(field_, 1);

    filters_->setObjectName(QStringLiteral("filtersButton"));
    filters_->setText(QStringLiteral("Filters"));
    filters_->setIcon(filter_icons::tune());
    filters_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    filters_->setStyleSheet(QStringLiteral(
        "#filtersButton { border: 1px solid palette(mid); border-radius: 10px; padding: 6px 14px; }"));
    connect(filters_, &QToolButton::clicked, this, [this] {
        if (options_.onOpenFilters) {
            options_.onOpenFilters();
        }
    });
    badge_->setObjectName(QStringLiteral("filtersBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setStyleSheet(QStringLiteral(
        "#filtersBadge { background: #d32f2f; color: white; border-radius: 8px; font-size: 10px; padding: 0 4px; }"));
    row->addWidget(filters_);

    clearAll_->setObjectName(QStringLiteral("clearAllFiltersButton"));
    clearAll_->setIcon(filter_icons::filterOff());
    clearAll_->setToolTip(QStringLiteral("Clear all filters"));
    clearAll_->setAutoRaise(true);
    connect(clearAll_, &QToolButton::clicked, this, [this] {
        if (options_.onClearAll) {
            options_.onClearAll();
        }
    });
    row->addWidget(clearAll_);
    // Comes last because it needs the badge and both buttons; it gives them their state for the
    // initial count.
    setActiveCount(options_.activeCount);
}

void FilterToolbar::setActiveCount(int count) {
    options_.activeCount = count;
    const bool any = count > 0;
    badge_->setText(QString::number(count));
    badge_->setVisible(any);
    badge_->adjustSize();
    // Never narrower than high: a single digit measuring 12 by 16 becomes 16 by 16.
    badge_->resize(std::max(badge_->width(), badge_->height()), badge_->height());
    placeBadge();
    clearAll_->setVisible(any);
}

// On the button's top right corner, over its border.
void FilterToolbar::placeBadge() {
    // In the button's own coordinates: a 110-wide button and a 16-wide badge give x = 94.
    badge_->move(filters_->width() - badge_->width(), 0);
}

void FilterToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBadge();
}

} // namespace qv
