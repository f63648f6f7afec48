// The location module: the device's position through the positioning framework, loaded the first
// time a page asks for a position.
#include "core/platform/location_platform.h"

#include <QCoroSignal>
#include <QGeoPositionInfoSource>

#include <memory>

namespace qv {

namespace {

// Qt 6.4 has no location permission model on Linux: a position source that exists may be used.
class PositioningLocationPlatform : public LocationPlatform {
public:
    bool isServiceEnabled() override { return source() != nullptr; }
    Permission permission() override { return Permission::granted; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::granted; }

    QCoro::Task<std::optional<GpsPosition>> currentPosition(std::chrono::milliseconds timeout) override {
        QGeoPositionInfoSource* src = source();
        if (src == nullptr) {
            co_return std::nullopt;
        }
        src->requestUpdate(static_cast<int>(timeout.count()));
        const auto info = co_await qCoro(src, &QGeoPositionInfoSource::positionUpdated, timeout);
        if (!info || !info->isValid()) {
            co_return std::nullopt;
        }
        GpsPosition p{info->coordinate().latitude(), info->coordinate().longitude(), 0};
        if (info->hasAttribute(QGeoPositionInfo::HorizontalAccuracy)) {
            p.accuracy = info->attribute(QGeoPositionInfo::HorizontalAccuracy);
        }
        co_return p;
    }

private:
    QGeoPositionInfoSource* source() {
        if (!probed_) {
            probed_ = true;
            source_.reset(QGeoPositionInfoSource::createDefaultSource(nullptr));
        }
        return source_.get();
    }

    bool probed_ = false;
    std::unique_ptr<QGeoPositionInfoSource> source_;
};

} // namespace

} // namespace qv

extern "C" Q_DECL_EXPORT qv::LocationPlatform* quarvelLocationPlatform() {
    return new qv::PositioningLocationPlatform;
}
