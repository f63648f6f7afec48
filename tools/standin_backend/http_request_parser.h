#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <optional>

namespace qv::standin {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// The first field of that name (case-insensitive); nullopt when there is none.
std::optional<QByteArray> findHeader(const HeaderList& headers, const QByteArray& name);

// One HTTP/1.1 request as it arrived: header fields in their order and spelling, the raw body.
struct HttpRequest {
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray version;
    HeaderList headers;
    QByteArray body;

    // The first field of that name (case-insensitive), or an empty array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    bool wantsClose() const;
};

// Cuts requests out of a byte stream. Bodies are framed by Content-Length only (no chunked bodies).
class HttpRequestParser {
public:
    enum class Result { NeedMore, Complete, Malformed, TooLarge };

    static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
    static constexpr qsizetype kMaxBodyBytes = 64 * 1024 * 1024;

    void append(const QByteArray& bytes) { buffer_.append(bytes); }
    // Complete: `out` holds the next request and its bytes are consumed.
    Result next(HttpRequest& out);

private:
    QByteArray buffer_;
};

} // namespace qv::standin
