#pragma once

#include "core/models/base_result.h"
#include "core/models/image_upload_model.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class PictureBox;

// The page on which a picture is taken with the camera or chosen from a file, optionally edited, given
// a description and handed to onSave, which answers at once: status 1 closes the page, any other shows
// its message and keeps the page. The caller pushes it as a full page; it returns no value.
class RUKImageUpload : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("RUKImageUpload");
    static constexpr int kCardWidth = 750;
    static constexpr int kPictureHeight = 300;
    static constexpr int kDescriptionLength = 150;
    static constexpr qsizetype kEditableSize = 10; // larger pictures can be edited

    using SaveHandler = std::function<BaseResult(const ImageUploadModel&)>;

    RUKImageUpload(ImageUploadModel model, SaveHandler onSave, QWidget* parent = nullptr);

    // Pushes the image editor on the bytes; its finished picture replaces the current one.
    void openImageEditor(QWidget* context, const QByteArray& bytes);

    const std::optional<QByteArray>& finalImage() const { return gFinalImage; }
    const std::optional<QString>& fileName() const { return gFileName; }
    bool isLoading() const { return isLoading_; }
    PictureBox* pictureBox() const { return picture_; }

private:
    static QCoro::Task<> _setupCamera();
    QCoro::Task<> _showPickerOptions();
    QCoro::Task<> _pickAndEdit();
    // Reads the file into the picture; a file of ours (from the camera) is deleted once read.
    QCoro::Task<> _processPickedFile(QString path, bool ownedFile);
    void _save();
    void closePage();
    void rebuild();
    void updateCounter();

    ImageUploadModel model_;
    SaveHandler onSave_;
    std::optional<QByteArray> gFinalImage;
    std::optional<QString> gFileName;
    bool isLoading_ = false;
    QString startDescription_;
    // Bumps with every new picture, so the box decodes each picture once.
    quint64 pictureVersion_ = 0;
    std::optional<quint64> shownVersion_;

    QWidget* uploadBox_;
    PictureBox* picture_;
    QWidget* pictureActions_;
    QPushButton* changeImage_;
    QPushButton* editImage_;
    QLineEdit* description_;
    QLabel* counter_;
};

} // namespace qv
