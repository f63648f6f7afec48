#include "support/qt_warning_check.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <mutex>
#include <vector>

namespace qv::test {
namespace {

struct Expectation {
    const ExpectQtWarning* guard;
    QString fragment;
    int count = 0;
};

struct CheckState {
    std::mutex mutex; // Qt warns from its network and pool threads too
    std::vector<Expectation> expected;
    QtMessageHandler previous = nullptr;
};

CheckState& state() {
    static CheckState s;
    return s;
}

// True when a guard in force takes the message. The offscreen platform of the tests says what it
// cannot do (window size hints, ...); a real display does not, so that is no warning of the client.
bool takeExpected(const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) {
        return true;
    }
    std::lock_guard lock(state().mutex);
    for (auto it = state().expected.rbegin(); it != state().expected.rend(); ++it) {
        if (message.contains(it->fragment)) {
            ++it->count;
            return true;
        }
    }
    return false;
}

void checkMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QtMessageHandler previous = state().previous) {
        previous(type, context, message);
    }
    if (type != QtWarningMsg && type != QtCriticalMsg) {
        return;
    }
    if (!takeExpected(message)) {
        ADD_FAILURE() << "unexpected Qt warning: " << message.toStdString();
    }
}

} // namespace

ExpectQtWarning::ExpectQtWarning(QString fragment, Times times)
    : fragment_(std::move(fragment))
    , times_(times) {
    std::lock_guard lock(state().mutex);
    state().expected.push_back({this, fragment_, 0});
}

ExpectQtWarning::~ExpectQtWarning() {
    const int seen = count();
    {
        std::lock_guard lock(state().mutex);
        std::erase_if(state().expected, [this](const Expectation& e) { return e.guard == this; });
    }
    if (times_ == Times::atLeastOnce) {
        EXPECT_GE(seen, 1) << "expected a Qt warning containing \"" << fragment_.toStdString() << "\"";
    }
}

int ExpectQtWarning::count() const {
    std::lock_guard lock(state().mutex);
    for (const Expectation& e : state().expected) {
        if (e.guard == this) {
            return e.count;
        }
    }
    return 0;
}

void installQtWarningCheck() {
    state().previous = qInstallMessageHandler(checkMessage);
}

void removeQtWarningCheck() {
    qInstallMessageHandler(state().previous);
    state().previous = nullptr;
}

} // namespace qv::test
