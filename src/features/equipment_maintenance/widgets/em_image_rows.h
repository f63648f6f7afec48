#pragma once

#include "core/models/em_image_model.h"
#include "core/models/image_upload_model.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace qv {

class ReorderableColumn;

// The pictures part of the maintenance forms: "Add Image" while there is room, then one row per picture
// (thumbnail, file name, a caption, delete, drag handle) on a reorderable column that scrolls past its
// height. A double click on a thumbnail replaces the picture. Adding and replacing go through the image
// upload page. The element holds no list of its own beyond what it shows: it reports each action and the
// host, which owns the list, applies it and hands the new list to setImages.
class EmImageRows : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int thumbnailSize = 50;
        int maxImages = 3;
        int maxListHeight = 300;
        // The line under a picture's file name (empty: none), by its position.
        std::function<QString(int index)> caption = [](int index) {
            return index == 0 ? QStringLiteral("Default image") : QString();
        };
        // The title of a picture without a file name: this text and its position counted from 1
        // (empty: the empty file name).
        QString unnamedTitle;
        // A line above the list while it holds pictures (empty: none).
        QString hint;
        // Without the question a delete removes the picture at once.
        bool askBeforeRemove = true;
        QString removeTitle = QStringLiteral("Remove Image");
        QString removeMessage = QStringLiteral("Are you sure you want to remove this image?");
    };

    explicit EmImageRows(Options options, QWidget* parent = nullptr);
    EmImageRows()
        : EmImageRows(Options{}) {}

    // Shows these pictures in this order. A picture shown before keeps its decoded thumbnail.
    void setImages(const QList<EMImageModel>& images);
    const QList<EMImageModel>& images() const { return images_; }

    QPushButton* addButton() const { return add_; }
    ReorderableColumn* column() const { return column_; }

    // A picture saved on the upload page: a new one (UUID v4, Base64 data, empty description) or the
    // picture at `index` with the new data, its other fields kept.
    static EMImageModel newImage(const ImageUploadModel& upload);
    static EMImageModel replacedImage(EMImageModel image, const ImageUploadModel& upload);
    // The thumbnail of Base64 picture data, cropped to fill the square; the broken-picture asset when the
    // data do not decode.
    static QImage thumbnail(const QString& base64, int size, qreal devicePixelRatio);

    // Opens the upload page to add a picture, or to replace the one at `index`.
    void openAdd();
    void openReplace(int index);

signals:
    void added(const EMImageModel& image);
    void replaced(int index, const EMImageModel& image);
    // After the user confirmed.
    void removed(int index);
    // The picture at `from` now stands at `to` (counted after it was taken out).
    void moved(int from, int to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildRow(int index);
    QImage thumbnailOf(const EMImageModel& image);
    void askRemove(QWidget* row);

    Options options_;
    QPushButton* add_;
    QLabel* hint_ = nullptr;
    ReorderableColumn* column_;
    QList<EMImageModel> images_;
    // Decoded thumbnails by the picture data they came from; the data are held too, so their address
    // stays theirs while the entry lives.
    struct Decoded {
        QString data;
        QImage thumbnail;
    };
    QHash<const void*, Decoded> decoded_;
};

} // namespace qv
