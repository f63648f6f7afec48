#pragma once

#include "core/json/json.h"
#include "standin_backend/http_request_parser.h"

#include <QByteArray>
#include <QString>
#include <chrono>

namespace qv::standin {

// What the stand-in answers to one request, including the faults a test may ask for.
struct StandinReply {
    enum class Fault {
        None,
        CloseWithoutAnswer, // read the request, then drop the connection
        TruncatedBody,      // announce the whole body, send only `truncateAt` bytes of it, then drop
    };

    int status = 200;
    QByteArray body;
    HeaderList headers; // extra fields; Content-Length is always set by the stand-in
    std::chrono::milliseconds delay{0};
    bool hold = false; // kept back until StandinBackend::releaseHeld
    Fault fault = Fault::None;
    qsizetype truncateAt = 0;

    // A JSON body with Content-Type application/json.
    static StandinReply json(const ordered_json& body, int status = 200);
    // Any text body (Content-Type text/plain unless headers say otherwise).
    static StandinReply text(const QByteArray& body, int status);
    // The reply envelope with status 1 and `apiResponse` as its payload text.
    static StandinReply success(const QString& apiResponse, bool encrypted = false);
    // The reply envelope with status 0 and the given code and message.
    static StandinReply failure(const QString& code, const QString& message);

    StandinReply withDelay(std::chrono::milliseconds d) const;
    StandinReply held() const;
    StandinReply withFault(Fault f, qsizetype truncateAtBytes = 0) const;
};

// The reply envelope as the back end writes it.
ordered_json replyEnvelope(int status, const QString& code, const QString& message,
                           const QString& apiResponse, bool encrypted = false, int httpStatusCode = 200);

} // namespace qv::standin
