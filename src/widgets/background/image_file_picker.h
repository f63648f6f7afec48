#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qv {

// Lets the user choose one picture file; nullopt when they cancel.
class ImageFilePicker {
public:
    virtual ~ImageFilePicker() = default;
    virtual QCoro::Task<std::optional<QString>> pickImage() = 0;

    // The file types offered: jpg, jpeg, png, bmp, webp, gif, tif, tiff, apng.
    static const QStringList& imagePatterns();

    // The process-wide picker: the file dialog unless a test installed another.
    static ImageFilePicker& instance();
    // Tests replace it; nullptr restores the file dialog.
    static void setInstanceForTesting(std::shared_ptr<ImageFilePicker> picker);
};

// An open-file dialog for one picture, awaited without a nested event loop.
class DialogImageFilePicker : public ImageFilePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage() override;
};

} // namespace qv
