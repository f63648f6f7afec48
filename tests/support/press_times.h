#pragma once

#include "core/network/api_gateway.h"
#include "support/passing_gateway.h"
#include "support/run_task.h"
#include "support/snack_texts.h"
#include "widgets/forms/press_clock.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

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

// A press and release at `at` (the window's own coordinates) made at `stamp`, handed to the window as
// the window system does: it reaches whatever lies there now, and a second press soon after makes
// a double click.
inline void pressInWindowMadeAt(QWindow* window, QPoint at, qint64 stamp) {
    const QPoint global = window->mapToGlobal(at);
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, int(stamp));
    qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, int(stamp));
}

// The application's gateway while it lives: counts the calls of one procedure as the page makes them,
// before any reply and before the back end has seen them, and passes every call on to the gateway
// before it.
class SentCalls : public PassingGateway {
public:
    explicit SentCalls(QString procedure)
        : procedure_(std::move(procedure)) {}

    static std::shared_ptr<SentCalls> install(const QString& procedure) {
        return PassingGateway::install(std::make_shared<SentCalls>(procedure));
    }
    qsizetype count() const { return count_; }

    QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) override {
        if (procedure == procedure_) {
            ++count_;
        }
        ApiResult result =
            co_await PassingGateway::sendGenericAPIRequest(std::move(procedure), std::move(jsonText));
        co_return result;
    }

private:
    QString procedure_;
    qsizetype count_ = 0;
};

// Counts the mouse presses, releases and double clicks that reach, from now on, the widget at `at`
// in `window` (its own coordinates) or a widget it lies in.
class PressesReaching : public QObject {
public:
    PressesReaching(QWidget* window, QPoint at) {
        for (QWidget* w = window->childAt(at); w; w = w->parentWidget()) {
            w->installEventFilter(this);
        }
    }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++count_;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};

// The notices shown so far and those waiting for their turn: a toast waits while the one before it shows.
inline QStringList noticesShownOrWaiting(RootWindow& root) {
    QStringList texts = shownSnackTexts(root);
    for (const auto& waiting : root.snackBarHost().queued()) {
        texts << waiting.text;
    }
    return texts;
}

// Two bursts of three presses 30 ms apart on a button whose operation the back end refuses at once,
// the second a second after the failure showed. The later two of a burst are handed over while the
// operation runs, or, by a busy window, only after the failure showed (even past the double-click
// interval), though they were made before it. They start nothing; the next burst is a new try. So it
// goes whether the platform stamps with our clock, handles the first press of the run 6 s late, or
// stamps 3 s behind our clock.
struct RefusedBursts {
    QWidget* button = nullptr;
    // In place of `button`, one that closes its dialog: the dialog's button, opened anew before each
    // burst. The presses come through the window at its place, so those handed over once it closed
    // go to whatever lies there then; none may reach it.
    std::function<QWidget*()> dialogButton;
    QString procedure; // what the operation calls: counted as it is sent, as the presses come
    std::function<qsizetype()> failuresShown;
    std::function<qsizetype()> requests;           // what reached the back end
    std::function<void()> afterFirstPress = [] {}; // a delete's question answered
    std::function<void()> afterLatePresses = [] {};
};

inline void expectOneRequestPerBurst(const RefusedBursts& run) {
    enum class Stamps { OurClock, FirstHandledLate, Lagging };
    // Past the double-click interval: the handling times of a burst's presses are no gesture.
    const qint64 pastInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    const struct {
        const char* name;
        Stamps stamps;
        bool lateAfterFailure;
        qint64 busy; // how long after the failure showed the window hands the later presses over
    } cases[] = {
        {"our clock, late presses handed over before the failure", Stamps::OurClock, false, 0},
        {"our clock, late presses handed over after the failure", Stamps::OurClock, true, 0},
        {"our clock, late presses handed over past the interval", Stamps::OurClock, true, pastInterval},
        {"first press handled 6 s late, before the failure", Stamps::FirstHandledLate, false, 0},
        {"first press handled 6 s late, after the failure", Stamps::FirstHandledLate, true, 0},
        {"first press handled 6 s late, after the failure past the interval", Stamps::FirstHandledLate, true,
         pastInterval},
        {"stamps 3 s behind, before the failure", Stamps::Lagging, false, 0},
        {"stamps 3 s behind, after the failure", Stamps::Lagging, true, 0},
        {"stamps 3 s behind, after the failure past the interval", Stamps::Lagging, true, pastInterval},
    };
    static qint64 start = 5'000'000; // each run later than the last, as the guard remembers its failure
    const std::shared_ptr<SentCalls> sent = SentCalls::install(run.procedure);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start += 100'000;
        TestPressClock clock(start);
        const auto stampOf = [&](qint64 made) { return c.stamps == Stamps::Lagging ? made - 3000 : made; };
        if (c.stamps != Stamps::FirstHandledLate) { // a busy start-up never waited for input
            emit QAbstractEventDispatcher::instance()->aboutToBlock();
        }
        const qsizetype before = run.requests();
        const qsizetype sentBefore = sent->count();
        qint64 made = start + 1;
        for (int burst = 0; burst < 2; ++burst) {
            SCOPED_TRACE(burst);
            const qsizetype failures = run.failuresShown();
            const qint64 late = c.stamps == Stamps::FirstHandledLate && burst == 0 ? 6000 : 0;
            clock.now = made + late;
            std::function<void(qint64)> press = [&](qint64 stamp) { pressMadeAt(run.button, stamp); };
            QWidget* window = nullptr;
            QPoint at;
            if (run.dialogButton) {
                QWidget* button = run.dialogButton();
                ASSERT_NE(button, nullptr);
                window = button->window();
                at = window->mapFromGlobal(button->mapToGlobal(button->rect().center()));
                press = [window, at](qint64 stamp) {
                    pressInWindowMadeAt(window->windowHandle(), at, stamp);
                };
            }
            press(stampOf(made));
            // What lies where the dialog's button was, now that the dialog closed.
            const auto under = window ? std::make_unique<PressesReaching>(window, at) : nullptr;
            run.afterFirstPress();
            const auto latePresses = [&](qint64 handedOverFrom) {
                for (const qint64 after : {30, 60}) {
                    clock.now = std::max(handedOverFrom, made + after + late);
                    press(stampOf(made + after));
                }
            };
            if (!c.lateAfterFailure) {
                latePresses(clock.now);
            }
            clock.now = made + 61 + late; // the failure shows after the burst's last press was made
            ASSERT_TRUE(
                waitUntil([&] { return run.failuresShown() == failures + 1; }, std::chrono::seconds(20)));
            if (c.lateAfterFailure) {
                latePresses(clock.now + c.busy);
            }
            QCoreApplication::processEvents();
            run.afterLatePresses();
            if (under) {
                EXPECT_EQ(under->count(), 0) << "a later press reached what lay under the dialog";
            }
            EXPECT_EQ(sent->count(), sentBefore + burst + 1);
            // The back end sees what was sent, and nothing more once that was answered.
            EXPECT_TRUE(waitUntil([&] { return run.requests() == before + burst + 1; }));
            made = clock.now + 1000;
        }
    }
}

} // namespace qv::test
