/*
 * Turns exceptions that escape spawned tasks into a message and details, and passes them to one
 * process-wide handler. A mutex guards the handler, so it can be replaced while other threads
 * report errors. Until one is set, reports go to stderr.
 */
#include "core/async/spawn.h"

#include "core/logging/readable_type_name.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>
#include <typeinfo>

namespace qv {

namespace {

QMutex& handlerMutex() {
    static QMutex m;
    return m;
}

UncaughtErrorHandler& handlerSlot() {
    static UncaughtErrorHandler h;
    return h;
}

void printToStderr(const QString& message, const QString& details) {
    std::fprintf(stderr, "Uncaught error: %s\n%s\n", qPrintable(message), qPrintable(details));
}

} // namespace

void setUncaughtErrorHandler(UncaughtErrorHandler handler) {
    QMutexLocker lock(&handlerMutex());
    handlerSlot() = std::move(handler);
}

// The pointer must hold an exception, since rethrowing a null one is undefined.
QString describeError(std::exception_ptr error, QString* details) {
    QString message;
    QString kind;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
        // typeid on the reference gives the dynamic type, so a std::runtime_error is named as such
        // and not as std::exception.
        kind = readableTypeName(typeid(e));
    } catch (...) {
        message = QStringLiteral("unknown error");
        kind = QStringLiteral("non-standard exception");
    }
    if (details) {
        *details = QStringLiteral("exception type: ") + kind;
    }
    return message;
}

void reportUncaughtError(std::exception_ptr error) {
    QString details;
    const QString message = describeError(error, &details);
    // The handler is copied under the lock and called after its release. A handler that itself
    // sets a new handler would otherwise deadlock on the non-recursive mutex.
    UncaughtErrorHandler handler;
    {
        QMutexLocker lock(&handlerMutex());
        handler = handlerSlot();
    }
    if (handler) {
        handler(message, details);
    } else {
        printToStderr(message, details);
    }
}

} // namespace qv
