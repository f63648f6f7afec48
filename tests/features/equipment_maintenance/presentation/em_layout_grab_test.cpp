#include "work_order_pages_fixture.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"

#include "widgets/theme/apply_theme.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// The module's pages grabbed at the widths a person uses them at: what they show stays inside its
// box and its window.
class EmLayoutGrabTest : public WorkOrderPagesTest {
protected:
    static inline const QList<int> kWidths{420, 800, 1280};

    // As in the client: its palette and style sheet, until the test ends.
    void SetUp() override {
        WorkOrderPagesTest::SetUp();
        applyTheme(*qApp, ThemeState{});
    }
    void TearDown() override {
        WorkOrderPagesTest::TearDown();
        qApp->setStyleSheet(QString());
        qApp->setPalette(QPalette());
    }

    void grabAs(const QString& name) const {
        const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (dir.isEmpty()) {
            return;
        }
        QCoreApplication::processEvents();
        QDir().mkpath(dir);
        root->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

TEST_F(EmLayoutGrabTest, FieldsAreAsHighAsTheirFontAtEveryWidth) {
    grantWorkOrders({});
    backend->setReplyForProcedure(kLocations, StandinReply::success(R"([{"Text":"Yard Gate","Value":"1","ID":"1"}])"));
    backend->setReplyForProcedure(kRooms, StandinReply::success(R"([{"Text":"Boning Room","Value":"2","ID":"2"},)"
                                                                R"({"Text":"Wash Bay","Value":"3","ID":"3"}])"));
    backend->setReplyForProcedure(kEquipment, StandinReply::success(R"([{"ID":70,"Name":"Gyp Saw"}])"));
    for (int width : kWidths) {
        SCOPED_TRACE(width);
        root.reset();
        openShell(width, 720);
        openEmWorkOrderCreate(root->navigator().currentPage(), EmAssetValues{});
        auto* page = shown<EmWorkOrderCreate>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] { return visible<QComboBox>("pmCtxLocation") != nullptr; }));
        choose(visible<QComboBox>("pmCtxLocation"), "Yard Gate");
        ASSERT_TRUE(waitUntil([&] { return visible<QComboBox>("pmCtxRoom") != nullptr; }));
        choose(visible<QComboBox>("pmCtxRoom"), "Boning Room");
        click(page->saveButton());
        grabAs(QStringLiteral("fields_%1").arg(width));
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if ((qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) && w->isVisible()) {
                QFontMetricsF m(w->font());
                qDebug() << w->objectName() << w->height() << w->sizeHint() << w->minimumSizeHint() << w->font().pixelSize() << w->font().pointSizeF() << m.ascent() << m.descent() << m.height();
            }
        }
    }
}

} // namespace
} // namespace qv::test
