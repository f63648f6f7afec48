/*
 * Builds the replies that scripts hand out. Static functions create a complete reply from a body,
 * and the const modifiers return changed copies, so one base reply can serve several scripts and
 * calls can be chained.
 */
#include "standin_backend/standin_reply.h"

namespace qv::standin {

// ordered_json keeps insertion order, so the order of these assignments is the order on the wire.
ordered_json replyEnvelope(int status, const QString& code, const QString& message,
                           const QString& apiResponse, bool encrypted, int httpStatusCode) {
    ordered_json base = ordered_json::object();
    base["Status"] = status;
    base["Code"] = code;
    base["Message"] = message;
    ordered_json out = ordered_json::object();
    out["RUKResposneBase"] = std::move(base);
    out["apiResponse"] = apiResponse;
    out["apiresponseHeader"] = "";
    out["apiScalarresponse"] = 0.0;
    // Only a flag: nothing here encrypts, so the caller must pass apiResponse already encrypted
    // when setting it.
    out["IsAPIResponseEncrypted"] = encrypted;
    out["httpStatusCode"] = httpStatusCode;
    return out;
}

StandinReply StandinReply::json(const ordered_json& body, int status) {
    StandinReply reply;
    reply.status = status;
    reply.body = QByteArray::fromStdString(qv::json::writeCompact(body));
    reply.headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
    return reply;
}

StandinReply StandinReply::text(const QByteArray& body, int status) {
    StandinReply reply;
    reply.status = status;
    reply.body = body;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain; charset=utf-8")));
    return reply;
}

StandinReply StandinReply::success(const QString& apiResponse, bool encrypted) {
    return json(replyEnvelope(1, "SUCCESS", "Success", apiResponse, encrypted));
}

// The failure shows only inside the envelope; the HTTP status stays 200, as for success.
StandinReply StandinReply::failure(const QString& code, const QString& message) {
    return json(replyEnvelope(0, code, message, ""));
}

// Earlier settings survive in the copy: success(x).withDelay(d).held() is both delayed and held.
StandinReply StandinReply::withDelay(std::chrono::milliseconds d) const {
    StandinReply copy = *this;
    copy.delay = d;
    return copy;
}

StandinReply StandinReply::held() const {
    StandinReply copy = *this;
    copy.hold = true;
    return copy;
}

StandinReply StandinReply::withFault(Fault f, qsizetype truncateAtBytes) const {
    StandinReply copy = *this;
    copy.fault = f;
    copy.truncateAt = truncateAtBytes;
    return copy;
}

} // namespace qv::standin
