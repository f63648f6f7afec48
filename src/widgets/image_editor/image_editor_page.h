#pragma once

#include "widgets/image_editor/image_canvas.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QWidget>

#include <functional>

class QToolButton;

namespace qv {

class Spinner;

// A full page that edits one picture: rotate left and right by a quarter turn, crop to a dragged
// rectangle, draw free-hand in one colour. "Done" reports the edited picture once, encoded in the
// format it came in when that can be written, else PNG; a picture left unedited is reported with its
// own bytes. Leaving by the back action reports nothing. Decoding, edits and encoding run off the UI
// thread; the tools wait meanwhile.
class ImageEditorPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("ImageEditor");
    static inline const QColor kPenColor = QColor(0xE5, 0x39, 0x35);

    explicit ImageEditorPage(QByteArray bytes, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    // The picture as edited so far (null until decoded, or when the bytes are no picture).
    const QImage& image() const { return image_; }
    // The format "Done" writes: the input's when it can be written, else "png".
    QByteArray outputFormat() const { return format_; }
    ImageCanvas* canvas() const { return canvas_; }

    void rotateLeft();
    void rotateRight();
    void setTool(ImageCanvas::Tool tool);
    void applyCrop();
    void done();

signals:
    void editingComplete(const QByteArray& bytes);

private:
    QCoro::Task<> decode();
    // Applies the edit to the picture on the pool; one edit at a time.
    void edit(std::function<QImage(QImage)> change);
    QCoro::Task<> runEdit(std::function<QImage(QImage)> change);
    QCoro::Task<> finish();
    void setBusy(bool busy);
    void showPicture(const QImage& shown);
    void updateTools();

    QByteArray original_;
    QByteArray format_ = QByteArrayLiteral("png");
    QImage image_;
    bool edited_ = false;
    bool busy_ = true;
    bool reported_ = false;

    ImageCanvas* canvas_;
    Spinner* spinner_;
    QToolButton* rotateLeft_;
    QToolButton* rotateRight_;
    QToolButton* crop_;
    QToolButton* pen_;
    QToolButton* applyCrop_;
    QToolButton* done_;
};

} // namespace qv
