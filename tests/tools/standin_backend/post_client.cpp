/*
 * Sends one JSON POST, waits until the reply finishes or the timeout runs out, and copies what has
 * arrived into a PostOutcome.
 */
#include "post_client.h"

#include "support/run_task.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <memory>

namespace qv::standin::test {

PostOutcome postJson(const QString& url, const QByteArray& body, std::chrono::milliseconds timeout) {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QElapsedTimer clock;
    clock.start();
    // Declared after the manager so that it is destroyed first; the manager owns its replies and
    // would otherwise delete this one too.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
    PostOutcome out;
    out.finished = qv::test::waitUntil([&] { return reply->isFinished(); }, timeout);
    out.elapsed = std::chrono::milliseconds(clock.elapsed());
    out.error = reply->error();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    // Aborting comes last because it would set a cancellation error. After a timeout `error` can
    // still be NoError, so callers must look at `finished`.
    if (!out.finished) {
        reply->abort();
    }
    return out;
}

} // namespace qv::standin::test
