/*
 * Cuts requests out of a buffer that grows as bytes arrive. next() looks for the blank line that
 * ends the head, checks the request line and header fields, then waits until the announced body is
 * there. Bytes are removed on Complete and on no other result, so after NeedMore the caller
 * appends more and calls again, and the head is parsed afresh.
 */
#include "standin_backend/http_request_parser.h"

namespace qv::standin {

std::optional<QByteArray> findHeader(const HeaderList& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

QByteArray HttpRequest::header(const QByteArray& name) const {
    return findHeader(headers, name).value_or(QByteArray());
}

bool HttpRequest::hasHeader(const QByteArray& name) const {
    return findHeader(headers, name).has_value();
}

// HTTP/1.0 closes unless keep-alive is asked for; later versions stay open unless close is asked
// for.
bool HttpRequest::wantsClose() const {
    const QByteArray connection = header("Connection").toLower();
    if (version == "HTTP/1.0") {
        return !connection.contains("keep-alive");
    }
    return connection.contains("close");
}

namespace {

bool parseRequestLine(const QByteArray& line, HttpRequest& out) {
    const QList<QByteArray> parts = line.split(' ');
    // Exactly three parts are required, so a doubled space yields an empty extra part and fails.
    // The target must be a path; an absolute URL or "*" is rejected.
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[1].startsWith('/') ||
        !parts[2].startsWith("HTTP/1.")) {
        return false;
    }
    out.method = parts[0];
    out.target = parts[1];
    out.version = parts[2];
    return true;
}

bool parseHeaderLines(const QList<QByteArray>& lines, HttpRequest& out) {
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0) {
            return false;
        }
        out.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    return true;
}

} // namespace

HttpRequestParser::Result HttpRequestParser::next(HttpRequest& out) {
    const qsizetype headEnd = buffer_.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return buffer_.size() > kMaxHeaderBytes ? Result::TooLarge : Result::NeedMore;
    }
    if (headEnd > kMaxHeaderBytes) {
        return Result::TooLarge;
    }
    HttpRequest request;
    const QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
    QList<QByteArray> trimmed;
    for (const QByteArray& line : lines) {
        trimmed.append(line.endsWith('\r') ? line.chopped(1) : line);
    }
    if (!parseRequestLine(trimmed.first(), request) || !parseHeaderLines(trimmed, request)) {
        return Result::Malformed;
    }
    // A chunked body would otherwise count as length 0 and its bytes would be read as the next
    // request.
    if (request.header("Transfer-Encoding").size() > 0) {
        return Result::Malformed;
    }
    qsizetype length = 0;
    // Presence is tested apart from the value, so an empty Content-Length fails the number check
    // and is not taken for a missing one.
    if (request.hasHeader("Content-Length")) {
        bool ok = false;
        length = request.header("Content-Length").toLongLong(&ok);
        if (!ok || length < 0) {
            return Result::Malformed;
        }
        if (length > kMaxBodyBytes) {
            return Result::TooLarge;
        }
    }
    // With headEnd 50 and length 10 the body starts at 54 and the request ends at 64; a 70-byte
    // buffer keeps its last 6 bytes for the next call.
    const qsizetype bodyStart = headEnd + 4;
    if (buffer_.size() - bodyStart < length) {
        return Result::NeedMore;
    }
    request.body = buffer_.mid(bodyStart, length);
    buffer_.remove(0, bodyStart + length);
    out = std::move(request);
    return Result::Complete;
}

} // namespace qv::standin
