/*
 * Turns a failed list read into text for the user: an ApiException gives its message, while other
 * failures are logged and give an empty text. The pointer overload rethrows to recover the
 * exception and passes standard ones to the reference overload.
 */
#include "core/paging/list_read_failure.h"

#include "core/logging/app_logger.h"
#include "core/logging/readable_type_name.h"
#include "core/models/api_exception.h"

#include <typeinfo>

namespace qv {

QString listReadFailure(const std::exception& error, const QString& procedure) {
    if (const auto* refused = dynamic_cast<const ApiException*>(&error)) {
        return refused->message();
    }
    AppLogger::warning(kListLogTag, QStringLiteral("The list of %1 could not be read").arg(procedure),
                       QString::fromUtf8(error.what()) + QLatin1Char('\n') + readableTypeName(typeid(error)));
    return QString();
}

QString listReadFailure(std::exception_ptr error, const QString& procedure) {
    // Rethrowing a null pointer is undefined behaviour, so it ends here, with no log entry.
    if (!error) {
        return QString();
    }
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return listReadFailure(e, procedure);
    } catch (...) {
        AppLogger::warning(kListLogTag, QStringLiteral("The list of %1 could not be read").arg(procedure),
                           QStringLiteral("unknown error"));
    }
    return QString();
}

} // namespace qv
