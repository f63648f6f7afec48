#pragma once

#include "core/deviceinfo/device_info.h"
#include "core/platform/barcode_scanner.h"
#include "core/platform/camera_platform.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/holiday/holiday_pages_fixture.h"
#include "features/home/widgets/scaffold_responsive.h"
#include "my_app.h"
#include "support/scripted_gateway.h"

#include <QPointer>

namespace qv::test {

// The real gateway, with every request kept back while holding and the requests still on their way
// counted, so a page can be swept while its first reply is pending and again once all are in.
class HoldingGateway : public ApiGateway {
public:
    explicit HoldingGateway(std::shared_ptr<ApiGateway> real)
        : real_(std::move(real)) {}

    QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) override {
        const Pending pending(*this);
        co_await waitWhileHolding();
        co_return co_await real_->sendGenericAPIRequest(std::move(procedure), std::move(jsonText));
    }
    QCoro::Task<ApiResult> postJson(ordered_json body, QString url, int iduration) override {
        const Pending pending(*this);
        co_await waitWhileHolding();
        co_return co_await real_->postJson(std::move(body), std::move(url), iduration);
    }

    void hold() { holding_ = true; }
    void release() {
        holding_ = false;
        emit gate_.opened();
    }
    int inFlight() const { return inFlight_; }

private:
    struct Pending {
        explicit Pending(HoldingGateway& g)
            : gateway(g) {
            ++gateway.inFlight_;
        }
        ~Pending() { --gateway.inFlight_; }
        HoldingGateway& gateway;
    };
    QCoro::Task<> waitWhileHolding() {
        if (holding_) {
            co_await qCoro(&gate_, &Gate::opened);
        }
    }

    std::shared_ptr<ApiGateway> real_;
    Gate gate_;
    bool holding_ = false;
    int inFlight_ = 0;
};

// No location service, as on a headless machine: a real position request would outlive the test.
class NoLocationService : public LocationPlatform {
public:
    bool isServiceEnabled() override { return false; }
    Permission permission() override { return Permission::denied; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::denied; }
    QCoro::Task<std::optional<GpsPosition>> currentPosition(std::chrono::milliseconds) override {
        co_return std::nullopt;
    }
};

// The root window with every route of the app and a stand-in serving its demo data, its requests
// going through a gateway that can hold them.
class ShellPagesTest : public HolidayPagesTest {
protected:
    static constexpr int kHeight = 800;

    void SetUp() override {
        HolidayPagesTest::SetUp();
        // No real camera or scanner: the machine may have neither, and their libraries outlive the test.
        CameraPlatform::setInstanceForTesting(std::make_shared<FakeCameraPlatform>());
        BarcodeScannerPlatform::setInstanceForTesting(std::make_shared<NoBarcodeScannerPlatform>());
        LocationPlatform::setInstanceForTesting(std::make_shared<NoLocationService>());
        gateway = std::make_shared<HoldingGateway>(ApiGateway::instance());
        ApiGateway::setInstance(gateway);
        root = std::make_unique<RootWindow>();
        WindowCloseGuard::attach(root.get());
        MyApp::registerRoutes(root->routes());
        root->resize(1400, kHeight);
        root->show();
    }
    void TearDown() override {
        gateway->release();
        waitUntil([&] { return gateway->inFlight() == 0; }, std::chrono::seconds(30));
        HolidayPagesTest::TearDown();
        ApiGateway::setInstance(nullptr);
        CameraPlatform::setInstanceForTesting(nullptr);
        BarcodeScannerPlatform::setInstanceForTesting(nullptr);
        LocationPlatform::setInstanceForTesting(nullptr);
    }

    void resizeThrough(const QList<int>& widths) {
        for (int width : widths) {
            SCOPED_TRACE(width);
            root->resize(width, kHeight);
            ASSERT_TRUE(waitUntil([&] { return root->width() == width; }, std::chrono::seconds(30)));
            QCoreApplication::processEvents();
        }
    }
    void settle() {
        gateway->release();
        ASSERT_TRUE(waitUntil([&] { return gateway->inFlight() == 0; }, std::chrono::seconds(30)));
        QCoreApplication::processEvents();
    }
    QWidget* shellPage() const {
        auto* scaffold = root->findChild<ScaffoldResponsive*>();
        return scaffold && scaffold->currentLayout() ? scaffold->currentLayout()->page() : nullptr;
    }
    std::shared_ptr<HoldingGateway> gateway;
};

// The maintenance records the swept pages and their dialogs are opened with: one demo equipment, and a
// location with a room in it, each holding the pictures given.
inline EmEquipmentModel sweepEquipment() {
    EmEquipmentModel equipment;
    equipment.id = 1;
    equipment.name = QStringLiteral("Bowl Grinder");
    equipment.locationId = 1;
    equipment.roomId = 2;
    return equipment;
}
inline EmLocationModel sweepLocation(QList<EMImageModel> images) {
    EmLocationModel location = EmLocationModel::empty();
    location.id = 2;
    location.name = QStringLiteral("Cold Storage");
    location.code = QStringLiteral("CS-1");
    location.imageList = std::move(images);
    return location;
}
inline EmRoomModel sweepRoom(QList<EMImageModel> images) {
    return EmRoomModel::empty().copyWith({.id = 4,
                                          .locationId = 2,
                                          .locationName = QStringLiteral("Cold Storage"),
                                          .name = QStringLiteral("Freezer 1"),
                                          .imageList = std::move(images)});
}

} // namespace qv::test
