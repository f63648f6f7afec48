#include "core/network/https_api_gateway.h"

#include "core/logging/app_logger.h"
#include "core/models/da_service_request.h"
#include "core/models/generic_api_json_request.h"
#include "core/utils/ccommon.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <typeinfo>

namespace qv {

namespace {

const QString kApiTag = QStringLiteral("API");
constexpr qsizetype kLoggedBodyChars = 500;

std::shared_ptr<ApiGateway>& gatewaySlot() {
    static std::shared_ptr<ApiGateway> gateway;
    return gateway;
}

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

struct RequestFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

std::shared_ptr<ApiGateway> ApiGateway::instance() {
    auto& gateway = gatewaySlot();
    if (!gateway) {
        gateway = std::make_shared<HttpsApiGateway>();
    }
    return gateway;
}

void ApiGateway::setInstance(std::shared_ptr<ApiGateway> gateway) { gatewaySlot() = std::move(gateway); }

ApiResult HttpsApiGateway::failure(const QString& code, const QString& message, const QString& header) {
    return ApiResult{BaseResult{0, code, message}, QString(), header, 0.0, false, 0};
}

QCoro::Task<ApiResult> HttpsApiGateway::sendGenericAPIRequest(QString procedure, QString jsonText) {
    const QString url = CCommon::getRUKAPI(QStringLiteral("/DAService/PostData"));
    GenericApiJsonRequest inner;
    inner.LoginID = CCommon::currentUser ? CCommon::currentUser->ID : 0;
    inner.IPAddress = CCommon::ipAddress.value_or(QString());
    inner.DeviceInfo = CCommon::deviceInfo.value_or(QString());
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
    QString header;
    try {
        const QUrl target(url, QUrl::StrictMode);
        if (!target.isValid() || target.host().isEmpty()) {
            throw RequestFailed("invalid URL");
        }
        QNetworkAccessManager network;
        QNetworkRequest request(target);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        // A 3xx answer is a failure like any other status outside 2xx, never followed.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(network.post(request, body.toUtf8()));

        bool timedOut = false;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
            timedOut = true;
            r->abort();
        });
        deadline.start(timeout);
        auto awaitable = qCoro(reply.get());
        co_await awaitable.waitForFinished(std::chrono::milliseconds(-1));
        deadline.stop();

        if (timedOut) {
            AppLogger::error(kApiTag, QStringLiteral("Timeout: ") + url);
            co_return failure(QStringLiteral("NET-408"), QStringLiteral("Request timed out. Please try again."));
        }
        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusAttr.isValid()) {
            throw RequestFailed(reply->errorString().toStdString());
        }
        header = headerText(*reply);
        const int status = statusAttr.toInt();
        const QByteArray bytes = reply->readAll();
        if (status < 200 || status > 299) {
            const QString text = QString::fromUtf8(bytes);
            AppLogger::error(kApiTag, QStringLiteral("HTTP %1: %2").arg(status).arg(url), cutForLog(text));
            co_return failure(QStringLiteral("HTTP-%1").arg(status), text, header);
        }
        const ordered_json envelope = json::parse(bytes);
        ApiResult result = ApiResult::fromJson(json::requireObject(envelope, "reply"));
        result.apiResponseHeader = header;
        co_return result;
    } catch (const std::exception& e) {
        AppLogger::error(kApiTag, QStringLiteral("Request failed: ") + url,
                         QString::fromUtf8(e.what()) + QLatin1Char('\n') + QString::fromUtf8(typeid(e).name()));
    } catch (...) {
        AppLogger::error(kApiTag, QStringLiteral("Request failed: ") + url, QStringLiteral("unknown error\n"));
    }
    co_return failure(QStringLiteral("NET-999"), QStringLiteral("An error occurred while processing the request."),
                      header);
}

} // namespace qv
