#pragma once

#include "support/snack_texts.h"
#include "widgets/forms/press_clock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace qv::test {

// The press clock at a time the test sets, for as long as it lives.
class TestPressClock {
public:
    explicit TestPressClock(qint64 start)
        : now(start) {
        PressClock::setNowForTesting([this] { return now; });
    }
    ~TestPressClock() { PressClock::setNowForTesting(nullptr); }
    TestPressClock(const TestPressClock&) = delete;
    TestPressClock& operator=(const TestPressClock&) = delete;

    qint64 now;
};

// A press on the middle of `button` made at `stamp`, handed over by the window system now.
inline void pressMadeAt(QWidget* button, qint64 stamp) {
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(quint64(stamp));
        QApplication::sendEvent(button, &event);
    }
}

// The notices shown so far and those waiting for their turn: a toast waits while the one before it shows.
inline QStringList noticesShownOrWaiting(RootWindow& root) {
    QStringList texts = shownSnackTexts(root);
    for (const auto& waiting : root.snackBarHost().queued()) {
        texts << waiting.text;
    }
    return texts;
}

} // namespace qv::test
