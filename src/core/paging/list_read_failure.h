#pragma once

#include <QString>
#include <exception>

namespace qv {

// What a list keeps of a read that failed, to show under the screen's own sentence: the back end's
// own words about it (the message of a reply it refused, the text of an HTTP error, the gateway's
// words for a transport failure), or "" when the failure brought none. A reply that did not read
// keeps "": its reader's text means nothing to a user, so it goes to the application log as a warning
// naming the procedure the list called.
QString listReadFailure(const std::exception& error, const QString& procedure);
QString listReadFailure(std::exception_ptr error, const QString& procedure);

// The tag of those log entries.
inline const QString kListLogTag = QStringLiteral("List");

} // namespace qv
