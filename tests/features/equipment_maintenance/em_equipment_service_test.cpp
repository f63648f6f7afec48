/*
 * Checks that the equipment service is a plain pass-through: each method makes one gateway call,
 * with its own procedure and the caller's text untouched, and hands the gateway's reply back. A
 * recording gateway takes the place of the shared instance for the length of the test.
 */
#include "features/equipment_maintenance/data/em_equipment_service.h"
#include "support/recording_gateway.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(EMEquipmentServiceTest, EachMethodSendsTheCallersTextToItsProcedure) {
    using Method = QCoro::Task<ApiResult> (EMEquipmentService::*)(QString);
    struct Case {
        const char* method;
        Method call;
        const char* procedure;
        const char* text;
    };
    // The texts hold odd spacing, and one is no JSON at all, so a service that parsed and rewrote
    // its input would fail here.
    const Case cases[] = {
        {"equipmentListMainSelect", &EMEquipmentService::equipmentListMainSelect, "dbo.sp_em_Equipment_List_Select",
         R"({"searchKey":"pump", "paging_page":1})"},
        {"equipmentByIDSelect", &EMEquipmentService::equipmentByIDSelect, "dbo.sp_em_Equipment_Select",
         R"({"ID":9})"},
        {"equipmentAdd", &EMEquipmentService::equipmentAdd, "dbo.sp_em_Equipment_Insert", R"({"Name":"Saw  "})"},
        {"equipmentUpdate", &EMEquipmentService::equipmentUpdate, "dbo.sp_em_Equipment_Update", "not even json"},
        {"equipmentDelete", &EMEquipmentService::equipmentDelete, "dbo.sp_em_Equipment_Delete", R"({"ID":9})"},
    };
    auto gateway = std::make_shared<RecordingGateway>();
    ApiGateway::setInstance(gateway);
    gateway->reply = RecordingGateway::failure(QStringLiteral("NET-408"), QStringLiteral("Request timed out."));
    EMEquipmentService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Cleared each round, so that the count of one below speaks for this method alone.
        gateway->calls.clear();
        const ApiResult reply = runTask((service.*c.call)(QString::fromUtf8(c.text)));
        ASSERT_EQ(gateway->calls.size(), 1);
        EXPECT_EQ(gateway->calls[0].target, c.procedure);
        EXPECT_EQ(gateway->calls[0].jsonText, c.text);
        // The canned reply is a failure, which shows that errors too come back as a value,
        // unaltered.
        EXPECT_EQ(reply, gateway->reply);
    }
    // The instance is shared by the whole process, so the recording one is taken out again.
    ApiGateway::setInstance(nullptr);
}

} // namespace
} // namespace qv::test
