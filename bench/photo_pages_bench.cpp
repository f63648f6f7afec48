// The upload page and the image editor with large pictures: how long the work takes and the longest
// time the UI thread went without turning its event loop meanwhile (counter "ui_gap_ms").
#include "core/platform/camera_platform.h"
#include "widgets/background/image_file_picker.h"
#include "widgets/image_editor/image_editor_page.h"
#include "widgets/image_upload/picture_box.h"
#include "widgets/image_upload/ruk_image_upload.h"
#include "widgets/navigation/root_window.h"
#include "ui_gap.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace qv;
using qv::bench::noisyJpeg;
using qv::bench::runWatchingGaps;

// Drives the upload page and the image editor through button clicks and page methods, and records
// the longest stall of the event loop while they work. FixedPicker answers a pick with a path set
// beforehand, and Window supplies a navigator and a fake camera. Slow steps are started and then
// waited for with runWatchingGaps, which turns the event loop until its condition holds; the next
// step must not start earlier. The gap and save counters keep the worst value over the iterations.
class FixedPicker : public ImageFilePicker {
public:
    QString path;
    // A copy: QCoro's promise moves from an lvalue that is co_returned.
    QCoro::Task<std::optional<QString>> pickImage() override { co_return QString(path); }
};

struct Window {
    Window() {
        CameraPlatform::setInstanceForTesting(camera);
        root.resize(1280, 800);
        root.show();
    }
    // The body runs before the members are destroyed, so the fake is withdrawn while root still
    // exists; root, declared last, then goes before camera does.
    ~Window() { CameraPlatform::setInstanceForTesting(nullptr); }
    std::shared_ptr<FakeCameraPlatform> camera = std::make_shared<FakeCameraPlatform>();
    RootWindow root;
};

void BM_UploadPageLoadsAndSavesA20MbPicture(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.jpg");
    {
        // The inner scope closes the file, and so flushes it, before the page reads it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(noisyJpeg(3900, 2700, 100)); // about 20 MB
    }
    auto picker = std::make_shared<FixedPicker>();
    picker->path = path;
    ImageFilePicker::setInstanceForTesting(picker);
    Window window;
    double gap = 0;
    double saveMs = 0;
    qint64 savedBytes = 0;
    for (auto _ : state) {
        auto* page = new RUKImageUpload(ImageUploadModel{}, [&](const ImageUploadModel& m) {
            savedBytes = m.base64String->size();
            return BaseResult{1, {}, {}};
        });
        window.root.navigator().push(page, RUKImageUpload::kRouteName, PageTransition::none());
        page->findChild<QPushButton*>("uploadBox")->click();
        runWatchingGaps([] { return true; }); // the page's first paint is not part of the load
        gap = std::max(gap, runWatchingGaps([&] {
                           return page->finalImage() && !page->isLoading() && !page->pictureBox()->showsSpinner();
                       }));
        QElapsedTimer save;
        save.start();
        page->findChild<QPushButton*>("saveButton")->click();
        saveMs = std::max(saveMs, double(save.elapsed()));
        // Objects given to deleteLater are freed here, so one iteration's pictures do not add to
        // the memory of the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["ui_gap_ms"] = gap;
    state.counters["save_ms"] = saveMs; // "Save" runs on the UI thread: onSave answers at once
    state.counters["file_mb"] = double(QFileInfo(path).size()) / (1024 * 1024);
    benchmark::DoNotOptimize(savedBytes);
    // The picker is global, so it is taken back before another benchmark runs.
    ImageFilePicker::setInstanceForTesting(nullptr);
}
BENCHMARK(BM_UploadPageLoadsAndSavesA20MbPicture)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EditorRotatesAndEncodesA12MegapixelJpeg(benchmark::State& state) {
    const QByteArray jpeg = noisyJpeg(4000, 3000, 90);
    Window window;
    double gap = 0;
    for (auto _ : state) {
        QByteArray out;
        auto* editor = new ImageEditorPage(jpeg);
        // Connected before done is called, so the signal cannot be missed; out belongs to this
        // iteration and stays empty until the encoded bytes arrive.
        QObject::connect(editor, &ImageEditorPage::editingComplete, [&](const QByteArray& b) { out = b; });
        window.root.navigator().push(editor, ImageEditorPage::kRouteName, PageTransition::none());
        // The editor first has to finish with the picture it was given; rotating starts after
        // that.
        gap = std::max(gap, runWatchingGaps([&] { return !editor->isBusy(); }));
        editor->rotateRight();
        gap = std::max(gap, runWatchingGaps([&] { return !editor->isBusy(); }));
        editor->done();
        gap = std::max(gap, runWatchingGaps([&] { return !out.isEmpty(); }));
        window.root.navigator().pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["ui_gap_ms"] = gap;
}
BENCHMARK(BM_EditorRotatesAndEncodesA12MegapixelJpeg)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
