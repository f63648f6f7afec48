#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <list>
#include <memory>

namespace qv {

class ImageFetcher;

// The pictures shown by URL, one cache for the whole run. Each URL is fetched once however many
// widgets or list rows wait for it; decoded pictures are kept up to a bound in bytes, the least
// recently used dropped first. Pictures are decoded on worker threads; the URL stays loading until its
// picture is handed back. A failure is remembered for a short while, so rows that rebind while
// scrolling do not ask again, yet a passing fault does not leave the picture broken for the whole
// run; a picture refused for its size is remembered for the run, as it would be refused again.
// URLs that are not http or https fail at once, without a request.
class PictureCache : public QObject {
    Q_OBJECT
public:
    enum class Status { Loading, Ready, Failed };
    struct Lookup {
        Status status = Status::Loading;
        QImage picture; // set when Ready
    };

    static constexpr qint64 kDefaultByteBound = 96LL * 1024 * 1024;
    // Larger pictures are scaled down to this longest side when decoded.
    static constexpr int kMaxSide = 2048;
    // How long a failed URL answers Failed before the next request fetches it again.
    static constexpr std::chrono::milliseconds kFailureMemory{60'000};
    // Milliseconds of a steady clock; tests drive their own.
    using Clock = std::function<qint64()>;

    explicit PictureCache(std::unique_ptr<ImageFetcher> fetcher, qint64 byteBound = kDefaultByteBound,
                          QObject* parent = nullptr);
    ~PictureCache() override;

    // The bytes as a picture, scaled down to kMaxSide, within the image reader's allocation limit;
    // null when they do not decode.
    static QImage decode(const QByteArray& bytes);

    // The run's cache, fetching over Qt Network unless a test installed another.
    static PictureCache& instance();
    // Replaces the run's cache (nullptr: a fresh one over Qt Network on next use).
    static void setInstanceForTesting(std::unique_ptr<PictureCache> cache);
    void setClockForTesting(Clock clock) { clock_ = std::move(clock); }

    // The state of the URL, starting its fetch when nothing is known of it yet. A ready picture
    // counts as used now.
    Lookup request(const QString& url);
    // The state without starting anything or touching the order of use.
    Lookup peek(const QString& url) const;
    // Forgets the URL's picture and its remembered failure (a refusal for size too), so the next request fetches it again (after
    // the back end changed what stands behind it). A fetch already under way is left to finish.
    // Reported by `evicted`, so what shows the picture can ask for it again.
    void evict(const QString& url);

    qint64 byteBound() const { return bound_; }
    qint64 bytesUsed() const { return used_; }
    qsizetype pictureCount() const { return static_cast<qsizetype>(order_.size()); }

signals:
    // The URL is no longer loading: its picture is ready or it failed.
    void settled(const QString& url);
    // evict() forgot the URL (also when nothing was known of it).
    void evicted(const QString& url);

private:
    struct Entry {
        QImage picture;
        std::list<QString>::iterator use;
    };

    void onFetched(const QString& url, const QByteArray& bytes, bool ok);
    void onDecoded(const QString& url, const QImage& picture);
    void keep(const QString& url, QImage picture);
    void fail(const QString& url);
    void refuseForSize(const QString& url);
    bool stillFailed(const QString& url) const;
    void trim();

    std::unique_ptr<ImageFetcher> fetcher_;
    qint64 bound_;
    qint64 used_ = 0;
    std::list<QString> order_; // most recently used first
    QHash<QString, Entry> pictures_;
    QSet<QString> loading_;
    QHash<QString, qint64> failedUntil_;
    QSet<QString> tooLarge_;
    Clock clock_;
    // Last member: destroyed first, so no decode outlives what it reports to.
    QThreadPool decoders_;
};

} // namespace qv
