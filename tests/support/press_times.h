#pragma once

#include "support/run_task.h"
#include "support/snack_texts.h"
#include "widgets/forms/press_clock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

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

// Two bursts of three presses 30 ms apart on a button whose operation the back end refuses at once.
// The window is busy: it hands the later two of a burst over only after the failure showed, though
// they were made before it. They start nothing; the next burst, made after it, is a new try.
struct RefusedBursts {
    QWidget* button = nullptr;
    std::function<qsizetype()> failuresShown;
    std::function<qsizetype()> requests;           // what reached the back end
    std::function<void()> afterFirstPress = [] {}; // a delete's question answered
    std::function<void()> afterLatePresses = [] {};
};

inline void expectOneRequestPerBurst(const RefusedBursts& run) {
    constexpr qint64 kStart = 5'000'000;
    TestPressClock clock(kStart);
    const qsizetype before = run.requests();
    for (int burst = 0; burst < 2; ++burst) {
        SCOPED_TRACE(burst);
        const qint64 first = kStart + 1000 * burst;
        const qsizetype failures = run.failuresShown();
        clock.now = first;
        pressMadeAt(run.button, first);
        run.afterFirstPress();
        clock.now = first + 61; // the failure shows after the burst's last press was made
        ASSERT_TRUE(waitUntil([&] { return run.failuresShown() == failures + 1; }, std::chrono::seconds(20)));
        pressMadeAt(run.button, first + 30);
        pressMadeAt(run.button, first + 60);
        QCoreApplication::processEvents();
        run.afterLatePresses();
        EXPECT_EQ(run.requests(), before + burst + 1);
    }
}

} // namespace qv::test
