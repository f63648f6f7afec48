#include "features/order_fulfillment/widgets/non_ruk_products_widget.h"
#include "features/order_fulfillment/widgets/tracking_fixture.h"
#include "widgets/notices/dialog_popup.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Record = NonRUKTrackingModel;

class TrackingNonRukTest : public TrackingFieldTest {
protected:
    void SetUp() override {
        TrackingFieldTest::SetUp();
        saved = lotNumberPages();
        lotNumberPages() = {
            [this]() -> QCoro::Task<QString> { co_return scannerAnswer; },
            [this](QWidget*) -> QCoro::Task<std::optional<QString>> {
                ++scannerPageOpened;
                co_return scannedLot;
            },
            [](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
        };
    }
    void TearDown() override {
        lotNumberPages() = saved;
        TrackingFieldTest::TearDown();
    }
    void make(const Record& value) {
        field = new NonRUKProductsWidget(value, [this](const Record& r) { passed << r; });
        place(field, "nonRuk");
    }
    QLineEdit* lot() const { return inDialog<QLineEdit>("nonRukLot"); }
    QPushButton* dateButton() const { return inDialog<QPushButton>("nonRukDate"); }

    LotNumberPages saved;
    QString scannerAnswer = "Error: no channel";
    std::optional<QString> scannedLot = QString("LOT-9");
    int scannerPageOpened = 0;
    NonRUKProductsWidget* field = nullptr;
    QList<Record> passed;
};

TEST_F(TrackingNonRukTest, ADateRecordOpensAtItsTypeAndReadsOnTheChip) {
    for (const auto& [type, entry, chip] : {std::tuple{2, "Best Before", "BB: 2024-11-02"},
                                            std::tuple{1, "Production Date", "Prod: 2024-11-02"}}) {
        SCOPED_TRACE(entry);
        make({0, type, "", "2024-11-02", ""});
        EXPECT_EQ(chipText(), chip);
        open();
        EXPECT_EQ(box("CodeType")->currentText(), entry);
        EXPECT_EQ(dateButton()->text(), "2024-11-02");
        EXPECT_FALSE(lot()->isVisible());
        apply();
        ASSERT_TRUE(closed());
        ASSERT_EQ(passed.size(), 1);
        EXPECT_EQ(passed[0], Record({0, type, "", "2024-11-02", ""}));
        passed.clear();
    }
}

TEST_F(TrackingNonRukTest, ApplyGivesOneMessageAndAnyChangeClearsIt) {
    make({});
    EXPECT_EQ(chipText(), "Tap to select");
    open();
    EXPECT_EQ(box("CodeType")->currentText(), "— None Selected —");
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Please select a code type.");
    choose("CodeType", "Best Before");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(dateButton()->text(), "Select Date");
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Please select a date.");
    choose("CodeType", "Lot Number");
    lot()->setFocus();
    QTest::keyClicks(lot(), "   ");
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Lot / Serial # is required.");
    QTest::keyClick(lot(), Qt::Key_Backspace);
    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(passed.isEmpty());

    lot()->setText(" LX-5 ");
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    EXPECT_EQ(passed[0], Record({1, 0, "", "", "LX-5"}));
    EXPECT_EQ(chipText(), "LX-5");
}

TEST_F(TrackingNonRukTest, APickedDateIsStoredAndSwitchingTypeEmptiesIt) {
    make({1, 0, "", "", "L-4471"});
    open();
    EXPECT_EQ(box("CodeType")->currentText(), "Lot Number");
    EXPECT_EQ(lot()->text(), "L-4471");
    choose("CodeType", "Production Date");
    ModalPopup* capture = popup();
    click(dateButton());
    ASSERT_TRUE(waitUntil([&] { return popup() != capture; }));
    root->dialogHost().topPopup()->finish(QVariant(QDate(2025, 3, 1)));
    ASSERT_TRUE(waitUntil([&] { return dateButton() && dateButton()->text() == "2025-03-01"; }));
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    EXPECT_EQ(passed[0], Record({0, 1, "", "2025-03-01", ""}));
    EXPECT_EQ(chipText(), "Prod: 2025-03-01");
}

TEST_F(TrackingNonRukTest, TheBarcodeButtonAsksHowOnlyWhenTheDeviceScannerIsThere) {
    make({1, 0, "", "", "OLD"});
    open();
    lot()->clear();
    apply();
    ASSERT_EQ(messages(), "Please fix the following:|• Lot / Serial # is required.");
    click(inDialog<QPushButton>("nonRukBarcode"));
    ASSERT_TRUE(waitUntil([&] { return lot()->text() == "LOT-9"; }));
    EXPECT_EQ(scannerPageOpened, 1);
    EXPECT_EQ(messages(), "");

    scannerAnswer = "SUPPORTED";
    click(inDialog<QPushButton>("nonRukBarcode"));
    DialogPopup* ask = waitForDialog("Scan Method");
    ASSERT_NE(ask, nullptr);
    ask->dismissByScrim();
    ASSERT_TRUE(waitUntil([&] { return inDialog("nonRukDialog") != nullptr; }));
    EXPECT_EQ(scannerPageOpened, 1);

    scannedLot = QString("LOT-10");
    click(inDialog<QPushButton>("nonRukBarcode"));
    ask = waitForDialog("Scan Method");
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->press("Use Device Scanner"));
    ASSERT_TRUE(waitUntil([&] { return lot() && lot()->text() == "LOT-10"; }));
    EXPECT_EQ(scannerPageOpened, 2);
    EXPECT_TRUE(passed.isEmpty());
}

} // namespace
} // namespace qv::test
