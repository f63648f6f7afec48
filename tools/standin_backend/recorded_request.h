#pragma once

#include "standin_backend/http_request_parser.h"

#include <QByteArray>
#include <QString>

namespace qv::standin {

// One request as the stand-in received it, with the stored-procedure envelope taken apart.
struct RecordedRequest {
    QByteArray method;
    QString path;  // as sent, without the query
    QString route; // the path below the API prefix ("/DAService/PostData"), or the whole path outside it
    HeaderList headers;
    QByteArray body;

    // For "/DAService/PostData": "StoredProcedure" and the text of the "@JSONString" parameter
    // (the inner request). Empty when the body is no such envelope.
    QString procedure;
    QString jsonParameter;
    // The inner request's "JSONString" (the procedure's parameters); also read from a body that is
    // itself an inner request, as the rights request is. Empty when absent.
    QString jsonString;
    bool envelopeDecoded = false;

    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;

    // Takes the request apart; `apiPath` is the configured prefix ("/MobileApi/api").
    static RecordedRequest fromHttp(const HttpRequest& request, const QString& apiPath);
};

} // namespace qv::standin
