/*
 * Provides the process-wide way to ask the user for a picture file. Callers go through instance(),
 * which creates the dialog-based picker on first use unless another was installed, and await
 * pickImage() for the chosen path.
 */
#include "widgets/background/image_file_picker.h"

#include <QCoroSignal>
#include <QFileDialog>

namespace qv {

namespace {
std::shared_ptr<ImageFilePicker>& slot() {
    static std::shared_ptr<ImageFilePicker> picker;
    return picker;
}
} // namespace

const QStringList& ImageFilePicker::imagePatterns() {
    static const QStringList patterns{"*.jpg", "*.jpeg", "*.png",  "*.bmp", "*.webp",
                                      "*.gif", "*.tif",  "*.tiff", "*.apng"};
    return patterns;
}

// The slot owns the picker, so the returned reference is good only until setInstanceForTesting()
// replaces it.
ImageFilePicker& ImageFilePicker::instance() {
    auto& picker = slot();
    if (!picker) {
        picker = std::make_shared<DialogImageFilePicker>();
    }
    return *picker;
}

void ImageFilePicker::setInstanceForTesting(std::shared_ptr<ImageFilePicker> picker) {
    slot() = std::move(picker);
}

QCoro::Task<std::optional<QString>> DialogImageFilePicker::pickImage() {
    // No parent: the dialog must not be deleted under the awaiting coroutine by a closing window.
    auto dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Choose a picture"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Images (%1)").arg(imagePatterns().join(QLatin1Char(' '))));
    dialog->setWindowModality(Qt::ApplicationModal);
    // open() returns at once; the coroutine then sleeps until finished arrives, and its frame
    // keeps the dialog alive meanwhile.
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QDialog::finished);
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        co_return std::nullopt;
    }
    co_return dialog->selectedFiles().constFirst();
}

} // namespace qv
