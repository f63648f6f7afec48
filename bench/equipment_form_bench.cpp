// The add-equipment form holding three 12-megapixel pictures: one character typed into
// "Equipment Name", with the form's checks and the repaint it causes.
#include "core/state/provider_container.h"
#include "features/equipment_maintenance/presentation/em_equipment_add.h"
#include "features/equipment_maintenance/providers/equipment_add.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// A 4000 × 3000 photo-like JPEG (a gradient with noise, so it does not compress to nothing).
QString twelveMegapixelJpeg(int salt) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = qRgb((x + salt * 40) % 256, (y * 3) % 256, ((x ^ y) + salt) % 256);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return QString::fromLatin1(bytes.toBase64());
}

void BM_EquipmentNameKeystrokeWithThreeLargePictures(benchmark::State& state) {
    auto page = std::make_unique<qv::EmEquipmentAdd>();
    auto& draft = qv::ProviderContainer::instance().read(qv::equipmentAddProvider);
    // A draft left by an earlier run that is not disposed yet starts over.
    draft.setState(qv::EmEquipmentModel::empty());
    for (int i = 0; i < 3; ++i) {
        qv::EMImageModel image = qv::EMImageModel::empty();
        image.uuid = QStringLiteral("bench-%1").arg(i);
        image.fileName = QStringLiteral("photo%1.jpg").arg(i);
        image.fileData = twelveMegapixelJpeg(i);
        draft.addImage(image);
    }
    page->resize(1280, 900);
    page->show();
    QApplication::processEvents();
    auto* name = page->findChild<QLineEdit*>(QStringLiteral("equipmentNameField"));
    name->setFocus();
    QApplication::processEvents();
    int typed = 0;
    for (auto _ : state) {
        if (++typed % 40 == 0) {
            name->clear();
        }
        QTest::keyClick(name, Qt::Key_A);
        QApplication::processEvents();
    }
    state.counters["pictures"] = double(draft.state().imageList.size());
}
BENCHMARK(BM_EquipmentNameKeystrokeWithThreeLargePictures)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
