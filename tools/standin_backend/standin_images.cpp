/*
 * Answers picture requests from one folder and leaves other requests to the caller by returning
 * nullopt. The name is taken from the full path, not the route, and must pass a pattern check
 * before a file is opened.
 */
#include "standin_backend/standin_images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace qv::standin {

namespace {

const QString kPrefix = QStringLiteral("/Images/");

// The first character may not be a dot and slashes are not in the set, so ".a.png" and "sub/a.png"
// fail. "a..png" fits the pattern and is refused by the second test.
bool isPlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return plain.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

// Only the last suffix counts, in any case: "a.b.PNG" is a PNG.
QByteArray contentTypeOf(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        return "image/png";
    }
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        return "image/jpeg";
    }
    if (suffix == QLatin1String("svg")) {
        return "image/svg+xml";
    }
    return "application/octet-stream";
}

} // namespace

StandinImages::StandinImages(QString folder) : folder_(std::move(folder)) {}

std::optional<StandinReply> StandinImages::answer(const RecordedRequest& request) const {
    if (request.method != "GET" || !request.path.startsWith(kPrefix, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const QString name = request.path.mid(kPrefix.size());
    QFile file(QDir(folder_).filePath(name));
    // The order matters: a refused name short-circuits before open, so its path is built but never
    // touched.
    if (!isPlainName(name) || !file.open(QIODevice::ReadOnly)) {
        return StandinReply::text("no such picture", 404);
    }
    return picture(file.readAll(), name);
}

StandinReply StandinImages::picture(const QByteArray& bytes, const QString& name) {
    StandinReply reply;
    reply.body = bytes;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), contentTypeOf(name)));
    return reply;
}

} // namespace qv::standin
