#include "core/network/https_api_gateway.h"

#include "core/async/run_in_background.h"
#include "core/logging/app_logger.h"
#include "core/logging/readable_type_name.h"
#include "core/models/da_service_request.h"
#include "core/models/generic_api_json_request.h"
#include "core/network/certificate_policy.h"
#include "core/platform/freed_memory.h"
#include "core/platform/large_pages.h"
#include "core/time/timer.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QIODevice>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace qv {

namespace {

const QString kApiTag = QStringLiteral("API");
constexpr qsizetype kLoggedBodyChars = 500;
// Replies from this size on are read on a worker thread, so the window keeps turning meanwhile.
constexpr qsizetype kReadOffThreadFrom = 1 << 20;
// What the network may hold for a reply before it is taken. Unbounded, a reply arriving while the UI
// thread is busy piles up, and taking it is then one long copy on the UI thread.
constexpr qint64 kReplyBufferBytes = 256 * 1024;

// The reply's header fields as the JSON text of an object (names in lower case, repeated fields
// joined with ",").
QString headerText(const QNetworkReply& reply) {
    ordered_json headers = ordered_json::object();
    for (const auto& [name, value] : reply.rawHeaderPairs()) {
        const std::string key = name.toLower().toStdString();
        const std::string text = QString::fromUtf8(value).toStdString();
        if (headers.contains(key)) {
            headers[key] = headers[key].get<std::string>() + "," + text;
        } else {
            headers[key] = text;
        }
    }
    return json::writeCompactText(headers);
}

QString cutForLog(const QString& body) {
    return body.size() > kLoggedBodyChars ? body.left(kLoggedBodyChars) + QChar(0x2026) : body;
}

// The scheme and authority of a URL: what an outage is remembered by.
QString serverOf(const QString& url) {
    return QUrl(url).adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString();
}

// What the user reads for a status outside 2xx: a plain-text body as the server wrote it; an error
// page (HTML) would show its markup, so it goes to the log alone and the status is named instead.
QString errorMessage(const QNetworkReply& reply, int status, const QString& body) {
    const bool html = reply.header(QNetworkRequest::ContentTypeHeader)
                          .toString()
                          .contains(QStringLiteral("html"), Qt::CaseInsensitive) ||
                      body.trimmed().startsWith(QLatin1Char('<'));
    return html ? QStringLiteral("The server answered HTTP %1.").arg(status) : body;
}

struct RequestFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A failed exchange by the network error's name, with Qt's text when it says more ("Unknown error"
// does not): a dropped connection reads "RemoteHostClosedError: Connection closed".
std::string networkErrorText(const QNetworkReply& reply) {
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError) {
        return "NoReply: the connection ended before a reply";
    }
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    std::string text = name ? name : ("NetworkError " + std::to_string(int(error)));
    const QString detail = reply.errorString();
    if (!detail.isEmpty() && detail != QStringLiteral("Unknown error")) {
        text += ": " + detail.toStdString();
    }
    return text;
}

// A body that ended before the length its header announced: the connection closed midway, whatever
// Qt made of it. A compressed body is announced at its compressed length, and not compared.
std::optional<std::string> cutShort(const QNetworkReply& reply, qsizetype received) {
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!announced.isValid() || !(encoding.isEmpty() || encoding == "identity") ||
        received >= announced.toLongLong()) {
        return std::nullopt;
    }
    return "ShortBody: the connection closed after " + std::to_string(received) + " of the " +
           std::to_string(announced.toLongLong()) + " bytes announced";
}

// One network client for every request, so connections are kept alive between requests. It ends
// while the application object still stands: the connections it keeps close on its own thread, and
// closing a TLS connection after the application object has gone makes Qt warn of a null connect.
QPointer<QNetworkAccessManager>& sharedNetworkSlot() {
    static QPointer<QNetworkAccessManager> network;
    return network;
}

QNetworkAccessManager& sharedNetwork() {
    QPointer<QNetworkAccessManager>& network = sharedNetworkSlot();
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
        qAddPostRoutine([] { delete sharedNetworkSlot().data(); });
    }
    return *network;
}

// The body of one POST. Qt's HTTP layer sends a request again by itself when the server drops the
// connection before answering, after rewinding the body: refusing the rewind once any byte has
// gone out turns that resend into an error, so a login or a save reaches the server at most once.
class SendOnceBody : public QIODevice {
public:
    explicit SendOnceBody(QByteArray bytes)
        : bytes_(std::move(bytes)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }
    bool seek(qint64 pos) override {
        if (handedOut_ && pos != offset_) {
            return false;
        }
        if (!QIODevice::seek(pos)) {
            return false;
        }
        offset_ = pos;
        return true;
    }
    bool atEnd() const override { return offset_ >= bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min<qint64>(maxSize, bytes_.size() - offset_);
        if (n <= 0) {
            return 0;
        }
        std::memcpy(data, bytes_.constData() + offset_, static_cast<size_t>(n));
        offset_ += n;
        handedOut_ = true;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 offset_ = 0;
    bool handedOut_ = false;
};

// Deletes the reply at the end of the request unless the network client went first.
struct ReplyOwner {
    QPointer<QNetworkReply> reply;
    ~ReplyOwner() { delete reply.data(); }
};

} // namespace

// The servers that gave no answer to their last request. A server that stays down is logged at the
// first failure of the outage and when it answers again, not at every retry (the sign-in page checks
// the server every few seconds while it is unreachable).
class HttpsApiGateway::Outages {
public:
    // Whether this failure begins an outage of the server (the ones after it are not logged).
    bool begins(const QString& server) {
        if (down_.contains(server)) {
            return false;
        }
        down_.insert(server);
        return true;
    }
    // The server answered: an outage, if there was one, has ended.
    void answered(const QString& server) {
        if (down_.remove(server)) {
            AppLogger::info(kApiTag, QStringLiteral("Server answers again: ") + server);
        }
    }

private:
    QSet<QString> down_;
};

HttpsApiGateway::HttpsApiGateway()
    : outages_(std::make_shared<Outages>()) {}

HttpsApiGateway::HttpsApiGateway(GatewayContext context)
    : context_(std::move(context))
    , outages_(std::make_shared<Outages>()) {}

HttpsApiGateway::~HttpsApiGateway() = default;

ApiResult HttpsApiGateway::readReply(QByteArray body) {
    // The payload goes from the body to its own bytes once, where the rows are read from; the body goes
    // as soon as it is read.
    QByteArray payload;
    const ordered_json envelope = json::parseTakingText(std::move(body), "apiResponse", payload);
    ApiResult result = ApiResult::fromJson(json::requireObject(envelope, "reply"));
    if (!payload.isNull()) {
        result.apiResponse = std::move(payload);
    }
    return result;
}

ApiResult HttpsApiGateway::readLargeReply(ReceivedBody body) {
    QByteArray whole = std::move(body).join();
    // The pieces it came in are freed now, and are not kept while the reply is read.
    returnFreedMemory();
    return readReply(std::move(whole));
}

void HttpsApiGateway::ReceivedBody::append(QByteArray piece) {
    size_ += piece.size();
    if (!piece.isEmpty()) {
        pieces_.append(std::move(piece));
    }
}

QByteArray HttpsApiGateway::ReceivedBody::join() && {
    if (pieces_.size() == 1) {
        QByteArray only = std::move(pieces_.front());
        pieces_.clear();
        return only;
    }
    QByteArray whole;
    whole.reserve(size_ + json::kReadPadding); // read where it lies
    adviseLargePages(whole.data(), std::size_t(size_));
    for (QByteArray& piece : pieces_) {
        whole += std::exchange(piece, {});
    }
    pieces_.clear();
    return whole;
}

ApiResult HttpsApiGateway::failure(const QString& code, const QString& message, const QString& header) {
    return ApiResult{BaseResult{0, code, message}, QByteArray(), header, 0.0, false, 0};
}

QCoro::Task<ApiResult> HttpsApiGateway::sendGenericAPIRequest(QString procedure, QString jsonText) {
    const QString url = context_.url(QStringLiteral("/DAService/PostData"));
    const SessionFacts facts = context_.facts();
    GenericApiJsonRequest inner;
    inner.LoginID = facts.loginId;
    inner.IPAddress = facts.ipAddress;
    inner.DeviceInfo = facts.deviceInfo;
    inner.JSONString = std::move(jsonText);
    ordered_json body = DaServiceRequest::forProcedure(procedure, inner).toJson();
    ApiResult result = co_await postJson(std::move(body), url, kDefaultTimeoutSeconds);
    co_return result;
}

QCoro::Task<ApiResult> HttpsApiGateway::postJson(ordered_json body, QString url, int iduration) {
    QString text = json::writeCompactText(body);
    ApiResult result = co_await sendPostRequest(std::move(text), std::move(url), std::chrono::seconds(iduration));
    co_return result;
}

QCoro::Task<ApiResult> HttpsApiGateway::sendPostRequest(QString body, QString url, std::chrono::milliseconds timeout) {
    const std::shared_ptr<Outages> outages = outages_;
    const QString server = serverOf(url);
    // Sent and not answered: the server is unreachable (or stopped answering).
    bool sent = false;
    bool answered = false;
    QString header;
    try {
        const QUrl target(url, QUrl::StrictMode);
        if (!target.isValid() || target.host().isEmpty()) {
            throw RequestFailed("invalid URL");
        }
        const QByteArray bytes = body.toUtf8();
        QNetworkRequest request(target);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        // A 3xx answer is a failure like any other status outside 2xx, never followed.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        SendOnceBody upload(bytes);
        applyCertificatePolicy();
        ReplyOwner owner{sharedNetwork().post(request, &upload)};
        QNetworkReply* reply = owner.reply;
        reply->setReadBufferSize(kReplyBufferBytes);
        sent = true;

        bool timedOut = false;
        bool tooLarge = false;
        ReceivedBody received;
        const std::unique_ptr<Timer> deadline = makeTimer(); // gone before the reply it would stop
        // Read as it arrives, so that a reply past the bound is dropped before it is held whole.
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
            if (reply->bytesAvailable() + received.size() > kMaxReplyBytes) {
                tooLarge = true;
                reply->abort();
                return;
            }
            received.append(reply->readAll());
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
            if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxReplyBytes) {
                tooLarge = true;
                reply->abort();
            }
        });
        deadline->start(timeout, [&timedOut, reply] {
            if (reply->error() != QNetworkReply::NoError) {
                return; // it failed already and finishes of itself; aborting it now fails it twice
            }
            timedOut = true;
            reply->abort();
        });
        if (!reply->isFinished()) {
            co_await qCoro(reply, &QNetworkReply::finished);
        }
        deadline->stop();

        if (timedOut) {
            if (outages->begins(server)) {
                AppLogger::error(kApiTag, QStringLiteral("Timeout: ") + url);
            }
            co_return failure(QStringLiteral("NET-408"), QStringLiteral("Request timed out. Please try again."));
        }
        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        answered = statusAttr.isValid();
        if (answered) {
            outages->answered(server);
        }
        if (tooLarge) {
            received.clear();
            AppLogger::error(kApiTag, QStringLiteral("Reply too large: ") + url);
            co_return failure(QStringLiteral("NET-999"), QStringLiteral("An error occurred while processing the request."));
        }
        if (!answered || reply->error() == QNetworkReply::ContentReSendError) {
            throw RequestFailed(networkErrorText(*reply));
        }
        header = headerText(*reply);
        const int status = statusAttr.toInt();
        received.append(reply->readAll());
        if (const std::optional<std::string> cut = cutShort(*reply, received.size())) {
            received.clear();
            throw RequestFailed(*cut);
        }
        if (status < 200 || status > 299) {
            const QString text = QString::fromUtf8(std::move(received).join());
            AppLogger::error(kApiTag, QStringLiteral("HTTP %1: %2").arg(status).arg(url), cutForLog(text));
            co_return failure(QStringLiteral("HTTP-%1").arg(status), errorMessage(*reply, status, text), header);
        }
        ApiResult result;
        if (received.size() < kReadOffThreadFrom) {
            result = readReply(std::move(received).join());
        } else {
            // The body moves to the worker, which joins, reads and frees it. A named function: g++ 12
            // destroys a temporary in a co_await expression twice.
            std::function<ApiResult()> read = [body = std::move(received)]() mutable {
                return readLargeReply(std::move(body));
            };
            result = co_await runInBackground<ApiResult>(std::move(read));
        }
        result.apiResponseHeader = header;
        co_return result;
    } catch (const std::exception& e) {
        // Our own readers name the kind of failure and where, never a piece of the reply.
        if (!sent || answered || outages->begins(server)) {
            AppLogger::error(kApiTag, QStringLiteral("Request failed: ") + url,
                             QString::fromUtf8(e.what()) + QLatin1Char('\n') + readableTypeName(typeid(e)));
        }
    } catch (...) {
        AppLogger::error(kApiTag, QStringLiteral("Request failed: ") + url, QStringLiteral("unknown error\n"));
    }
    co_return failure(QStringLiteral("NET-999"), QStringLiteral("An error occurred while processing the request."),
                      header);
}

} // namespace qv
