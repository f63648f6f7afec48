/*
 * Checks the scanner functions against a fake platform: the compatibility answer, the decoding of
 * scan events and their delivery. The platform instance is shared by the whole process, so the
 * test that installs a fake takes it out again at its end.
 */
#include "core/platform/barcode_scanner.h"

#include "core/json/json.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(BarcodeScanner, CompatibilityAnswerOrAnErrorText) {
    EXPECT_TRUE(test::runTask(isDataLogicDevice()).startsWith("Error: ")); // no scanner service on a PC
    auto fake = std::make_shared<FakeBarcodeScannerPlatform>();
    BarcodeScannerPlatform::setInstanceForTesting(fake);
    EXPECT_EQ(test::runTask(isDataLogicDevice()), "SUPPORTED");
    fake->compatibility = "supported";
    EXPECT_EQ(test::runTask(isDataLogicDevice()), "supported"); // callers compare exactly
    // With no answer set, the caller still gets a text starting with "Error: " and not an
    // exception.
    fake->compatibility.reset();
    EXPECT_TRUE(test::runTask(isDataLogicDevice()).startsWith("Error: "));
    BarcodeScannerPlatform::setInstanceForTesting(nullptr);
}

TEST(BarcodeScanner, ScanEventsDecode) {
    const QString event = R"({"code":"Code 128","text":")" + QString::fromLatin1(QByteArray("AbC-12").toBase64()) + R"("})";
    // The text travels as Base64 and is lowercased after decoding, so AbC-12 arrives as abc-12.
    EXPECT_EQ(decodeScanEvent(event), (BarCodeScanResultModel{"Code 128", "abc-12"}));
    // In turn: no JSON, no object, no text, no code, and a text that is not Base64.
    for (const char* bad : {"not json", "[]", R"({"code":"QR"})", R"({"text":"QUI="})", R"({"code":"QR","text":"@@"})"}) {
        EXPECT_THROW(decodeScanEvent(bad), JsonReadError) << bad;
    }
}

TEST(BarcodeScanner, FakeDeliversToTheNewestListenerOnly) {
    FakeBarcodeScannerPlatform fake;
    QStringList first, second;
    auto a = fake.listenScans([&](const QString& e) { first << e; });
    auto b = fake.listenScans([&](const QString& e) { second << e; });
    fake.emitScan("x");
    a.reset(); // an older subscription ending does not silence the newer one
    fake.emitScan("y");
    b.reset();
    fake.emitScan("z");
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second, QStringList({"x", "y"}));
    EXPECT_FALSE(fake.hasScanListener());
}
