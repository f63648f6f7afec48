#pragma once

#include "core/state/provider_container.h"
#include "features/equipment_maintenance/data/em_equipment_service.h"
#include "standin_backend/demo_backend.h"
#include "standin_backend/standin_reply.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "support/test_paths.h"

#include <QCoreApplication>
#include <memory>

namespace qv::test {

// The stand-in serving its demo data, the equipment registry's included (3 locations, 6 rooms, 12
// equipment); nothing signed in.
class EquipmentStandinTest : public StandinTest {
protected:
    static inline const QString kList = EMEquipmentService::kListProcedure;
    static inline const QString kInsert = EMEquipmentService::kInsertProcedure;
    static inline const QString kUpdate = EMEquipmentService::kUpdateProcedure;
    static inline const QString kDelete = EMEquipmentService::kDeleteProcedure;

    void SetUp() override {
        StandinTest::SetUp();
        demo = std::make_unique<standin::DemoBackend>(besideTestExecutable(QV_STANDIN_DEMO_DIR), std::nullopt);
        backend->setHandler([this](const standin::RecordedRequest& r) { return demo->answer(r); });
    }
    void TearDown() override {
        // Nothing may still wait for the stand-in when it goes.
        backend->releaseHeld();
        // Deferred deletes are sent by name here, since no event loop is running that would carry
        // them out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        demo.reset();
        StandinTest::TearDown();
    }

    // The parameter texts the list procedure received, in order.
    QStringList listRequests() const {
        QStringList texts;
        for (const auto& r : requestsFor(kList)) {
            texts << r.jsonString;
        }
        return texts;
    }
    static QString rowsText(int count) {
        // IDs run from 1 to count, and arg fills both places of %1: rowsText(2) gives rows 1 and
        // 2, named "Row 1" and "Row 2", while rowsText(0) gives an empty array.
        ordered_json rows = ordered_json::array();
        for (int i = 1; i <= count; ++i) {
            rows.push_back(json::parse(QStringLiteral(R"({"ID":%1,"LocationID":1,"RoomID":2,"Name":"Row %1",)"
                                                      R"("Description":"","Brand":"B","CreatedDate":"2024-01-02"})")
                                           .arg(i)));
        }
        return json::writeCompactText(rows);
    }

    std::unique_ptr<standin::DemoBackend> demo;
};

} // namespace qv::test
