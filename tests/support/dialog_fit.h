#pragma once

#include "widgets/notices/dialog_popup.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qv::test {

// What a person sees of an open dialog: a scroll bar only when the
// card could not grow any more (the window is lower than its content), and, unless it scrolls,
// every line of its message inside the card that shows.
inline void expectDialogFits(DialogPopup* dialog) {
    ASSERT_NE(dialog, nullptr);
    const QWidget* card = dialog->findChild<QWidget*>(QStringLiteral("dialogCard"));
    ASSERT_NE(card, nullptr);
    // The room the card has: the window less the margins it keeps (a card may not need them all).
    const int room = dialog->height() - 80;
    bool scrolls = false;
    for (const QScrollArea* scroll : dialog->findChildren<QScrollArea*>(QStringLiteral("dialogScroll"))) {
        if (scroll->verticalScrollBar()->isVisible()) {
            scrolls = true;
            EXPECT_GE(card->height(), room)
                << "a scroll bar in a card of " << card->height() << " with room for " << room;
        }
    }
    const auto* message = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"));
    if (!message || scrolls) {
        return;
    }
    SCOPED_TRACE(message->text().toStdString());
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "lines cut below the label";
    const QRect shown(message->mapTo(card, QPoint(0, 0)), message->size());
    EXPECT_TRUE(card->rect().contains(shown))
        << "message at " << shown.y() << "+" << shown.height() << " in a card " << card->height() << " high";
    EXPECT_EQ(message->visibleRegion().boundingRect(), message->rect());
}

} // namespace qv::test
