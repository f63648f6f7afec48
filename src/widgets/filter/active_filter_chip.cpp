/*
 * A label and a tool button stand in a styled frame, and a click on the button only calls the
 * given callback; taking the chip away is left to that callback.
 */
#include "widgets/filter/active_filter_chip.h"

#include "widgets/elements/plain_label.h"
#include "widgets/filter/filter_icons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace qv {

ActiveFilterChip::ActiveFilterChip(const QString& label, std::function<void()> onDeleted, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("activeFilterChip"));
    // The selector names this frame, so the border does not spread to the label and button inside.
    setStyleSheet(QStringLiteral(
        "#activeFilterChip { border: 1px solid palette(mid); border-radius: 8px; background: palette(base); }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 2, 4, 2);
    row->setSpacing(4);
    auto* text = new PlainLabel(label, this);
    text->setObjectName(QStringLiteral("activeFilterChipLabel"));
    row->addWidget(text);
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("activeFilterChipDelete"));
    remove->setIcon(filter_icons::close());
    remove->setIconSize(QSize(14, 14));
    remove->setAutoRaise(true);
    remove->setToolTip(QStringLiteral("Remove"));
    // The callback runs within the button's click, so code that removes the chip must delete it
    // later, not at once. An empty function is skipped, because calling one throws.
    connect(remove, &QToolButton::clicked, this, [onDeleted = std::move(onDeleted)] {
        if (onDeleted) {
            onDeleted();
        }
    });
    row->addWidget(remove);
}

} // namespace qv
