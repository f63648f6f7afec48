/*
 * Decodes a picture, applies edits to it one after another and reports the encoded result. A tool
 * or a finished canvas stroke becomes a function from image to image; edit() admits it, runEdit()
 * runs it in the background, and the UI thread then stores the full picture and hands the canvas a
 * reduced copy. busy_ spans the background work and reported_ closes the page to further edits
 * once "Done" is accepted; updateTools() derives the buttons' state from both. The coroutines
 * check that the page still exists after waiting, before they touch its members.
 */
#include "widgets/image_editor/image_editor_page.h"

#include "core/async/spawn.h"
#include "widgets/camera/photo_app_bar.h"
#include "widgets/camera/photo_glyphs.h"
#include "core/async/run_in_background.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_theme.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace qv {

namespace {

// The canvas shows a reduced copy: scaling a 12-megapixel picture at every paint would stall.
constexpr int kShownSide = 1600;

// The full picture, which edits and encoding use, and the copy for the canvas; made together so
// that the two match.
struct Edited {
    QImage full;
    QImage shown;
};

Edited withShownCopy(QImage full) {
    // 4000x3000 becomes 1600x1200. A picture within the limit is not scaled, and both members then
    // share its pixels; a null image passes through as null.
    QImage shown = full.width() > kShownSide || full.height() > kShownSide
                       ? full.scaled(kShownSide, kShownSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       : full;
    return {std::move(full), std::move(shown)};
}

// QPainter cannot draw on some formats, indexed ones among them. The listed ones are kept as they
// are; others become 32-bit, with alpha only if they had it.
QImage paintable(QImage image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

// Thick enough to see on any picture size.
qreal penWidthFor(const QSize& picture) {
    // A longest side of 4000 gives 20 pixels; one of 300 would give 1.5 and is raised to 2.
    return qMax(2.0, std::max(picture.width(), picture.height()) / 200.0);
}

// Runs on a background thread; the exception reaches finish() through its co_await.
QByteArray encode(const QImage& image, const QByteArray& format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        throw std::runtime_error("The edited picture could not be encoded: " + writer.errorString().toStdString());
    }
    return bytes;
}

} // namespace

// The spinner is a child of the canvas, so canvas_ has to be initialised first. The canvas gets
// its own parent when it joins the layout.
ImageEditorPage::ImageEditorPage(QByteArray bytes, QWidget* parent)
    : QWidget(parent)
    , original_(std::move(bytes))
    , canvas_(new ImageCanvas)
    , spinner_(new Spinner(AppTheme::current().colors.primary, 40, canvas_)) {
    setObjectName(QStringLiteral("imageEditorPage"));
    setAutoFillBackground(true);
    const QColor fg = AppTheme::current().appBar.foreground;
    const qreal dpr = devicePixelRatioF();
    rotateLeft_ = PhotoAppBar::makeAction(QStringLiteral("rotateLeftButton"), QStringLiteral("Rotate left"),
                                          photoGlyphIcon(PhotoGlyph::rotateLeft, 22, fg, dpr));
    rotateRight_ = PhotoAppBar::makeAction(QStringLiteral("rotateRightButton"), QStringLiteral("Rotate right"),
                                           photoGlyphIcon(PhotoGlyph::rotateRight, 22, fg, dpr));
    crop_ = PhotoAppBar::makeAction(QStringLiteral("cropToolButton"), QStringLiteral("Crop"),
                                    photoGlyphIcon(PhotoGlyph::crop, 22, fg, dpr));
    pen_ = PhotoAppBar::makeAction(QStringLiteral("penToolButton"), QStringLiteral("Draw"),
                                   photoGlyphIcon(PhotoGlyph::pen, 22, fg, dpr));
    applyCrop_ = PhotoAppBar::makeAction(QStringLiteral("applyCropButton"), QStringLiteral("Apply crop"),
                                         photoGlyphIcon(PhotoGlyph::check, 22, fg, dpr));
    done_ = PhotoAppBar::makeAction(QStringLiteral("doneButton"), QStringLiteral("Done"),
                                    photoGlyphIcon(PhotoGlyph::check, 22, fg, dpr));
    // clicked then carries the new checked state, so pressing the active tool again sends false
    // and selects no tool.
    crop_->setCheckable(true);
    pen_->setCheckable(true);
    rotateLeft_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    rotateRight_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    crop_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    pen_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    applyCrop_->setShortcut(QKeySequence(Qt::Key_Return));
    done_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    // Runs after the shortcuts are set, because the tooltips quote them.
    for (QToolButton* b : {rotateLeft_, rotateRight_, crop_, pen_, applyCrop_, done_}) {
        b->setToolTip(b->text() + QStringLiteral(" (") + b->shortcut().toString(QKeySequence::NativeText) +
                      QLatin1Char(')'));
    }

    connect(rotateLeft_, &QToolButton::clicked, this, &ImageEditorPage::rotateLeft);
    connect(rotateRight_, &QToolButton::clicked, this, &ImageEditorPage::rotateRight);
    connect(crop_, &QToolButton::clicked, this,
            [this](bool on) { setTool(on ? ImageCanvas::Tool::crop : ImageCanvas::Tool::none); });
    connect(pen_, &QToolButton::clicked, this,
            [this](bool on) { setTool(on ? ImageCanvas::Tool::pen : ImageCanvas::Tool::none); });
    connect(applyCrop_, &QToolButton::clicked, this, &ImageEditorPage::applyCrop);
    connect(done_, &QToolButton::clicked, this, &ImageEditorPage::done);
    // Keeps "Apply crop" in step with whether anything is selected.
    connect(canvas_, &ImageCanvas::selectionChanged, this, &ImageEditorPage::updateTools);
    connect(canvas_, &ImageCanvas::strokeFinished, this, [this](const QPolygonF& stroke) {
        // The pen is built on the UI thread and captured by value, so the background function
        // never reads the page.
        const QPen pen(kPenColor, penWidthFor(image_.size()), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        edit([stroke, pen](QImage image) {
            // The function owns its image: painting detaches it from the pixels shared with
            // image_, which stays unchanged until the edit is finished.
            image = paintable(std::move(image));
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(pen);
            // A polyline needs two points to show a line, so a lone point is drawn as a dot.
            stroke.size() == 1 ? painter.drawPoint(stroke.first()) : painter.drawPolyline(stroke);
            return image;
        });
    });
    canvas_->setPenColor(kPenColor);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PhotoAppBar(QStringLiteral("Edit Image"),
                                      {rotateLeft_, rotateRight_, crop_, pen_, applyCrop_, done_}, this));
    column->addWidget(canvas_, 1);
    // The page starts busy; decode() lifts that when it ends.
    setBusy(true);
    spawn(decode());
}

QCoro::Task<> ImageEditorPage::decode() {
    QPointer<ImageEditorPage> self(this);
    // The worker gets its own handle on the bytes, because the page may be destroyed while it
    // decodes.
    const QByteArray bytes = original_;
    struct Decoded {
        Edited picture;
        QByteArray format;
    };
    // Tasks and their arguments are made before each co_await: g++ 12 mishandles temporaries in it.
    std::function<Decoded()> work = [bytes] {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        // Applies the orientation stored in the file, so sizes, crops and strokes refer to the
        // upright picture.
        reader.setAutoTransform(true);
        // Asked before read(): once the picture has been read, the reader can report an empty
        // format.
        const QByteArray format = reader.format();
        QImage image = reader.read();
        return Decoded{withShownCopy(std::move(image)), format};
    };
    auto decoding = runInBackground<Decoded>(std::move(work));
    const Decoded decoded = co_await std::move(decoding);
    if (!self) {
        co_return;
    }
    // A format that can be read but not written leaves the default "png" in place.
    if (!decoded.format.isEmpty() && QImageWriter::supportedImageFormats().contains(decoded.format)) {
        format_ = decoded.format;
    }
    // Set before showPicture(), which takes the full size from it. Bytes that do not decode leave
    // it null: the spinner goes, but the tools stay disabled.
    image_ = decoded.picture.full;
    showPicture(decoded.picture.shown);
    setBusy(false);
}

void ImageEditorPage::rotateLeft() {
    // A negative angle turns anticlockwise; 4000x3000 becomes 3000x4000.
    edit([](QImage image) { return image.transformed(QTransform().rotate(-90)); });
}

void ImageEditorPage::rotateRight() {
    edit([](QImage image) { return image.transformed(QTransform().rotate(90)); });
}

void ImageEditorPage::setTool(ImageCanvas::Tool tool) {
    // The canvas changes first, since updateTools() asks it for the tool. setChecked() does not
    // emit clicked, so this does not call itself again.
    canvas_->setTool(tool);
    crop_->setChecked(tool == ImageCanvas::Tool::crop);
    pen_->setChecked(tool == ImageCanvas::Tool::pen);
    updateTools();
}

void ImageEditorPage::applyCrop() {
    const QRect area = canvas_->selection();
    if (area.isEmpty()) {
        return;
    }
    // The canvas has already cut the area to the picture, so copy() adds no empty margin. The new
    // picture clears the selection, while the crop tool stays active.
    edit([area](QImage image) { return image.copy(area); });
}

void ImageEditorPage::edit(std::function<QImage(QImage)> change) {
    // An edit that comes at the wrong time is dropped, not queued.
    if (busy_ || image_.isNull() || reported_) {
        return;
    }
    spawn(runEdit(std::move(change)));
}

QCoro::Task<> ImageEditorPage::runEdit(std::function<QImage(QImage)> change) {
    QPointer<ImageEditorPage> self(this);
    // Set before the wait, so a second edit is refused until this one has stored its result.
    setBusy(true);
    const QImage current = image_;
    // The reduced copy is made in the background too, as smooth scaling of a large picture is
    // slow.
    std::function<Edited()> work = [current, change = std::move(change)] { return withShownCopy(change(current)); };
    auto editing = runInBackground<Edited>(std::move(work));
    const Edited edited = co_await std::move(editing);
    if (!self) {
        co_return;
    }
    image_ = edited.full;
    // Never reset: turning left and then right still counts as edited, and the picture is encoded
    // anew.
    edited_ = true;
    showPicture(edited.shown);
    setBusy(false);
}

void ImageEditorPage::done() {
    if (busy_ || reported_ || image_.isNull()) {
        return;
    }
    spawn(finish());
}

QCoro::Task<> ImageEditorPage::finish() {
    QPointer<ImageEditorPage> self(this);
    // Set before the wait, so a second "Done" cannot report twice.
    reported_ = true;
    // Stays the result when nothing was edited; no encoding takes place then.
    QByteArray bytes = original_;
    if (edited_) {
        setBusy(true);
        const QImage picture = image_;
        const QByteArray format = format_;
        std::exception_ptr failure;
        try {
            std::function<QByteArray()> work = [picture, format] { return encode(picture, format); };
            auto encoding = runInBackground<QByteArray>(std::move(work));
            bytes = co_await std::move(encoding);
        } catch (...) {
            // Kept rather than thrown on at once, so that the page's state is restored first. If
            // the page is gone, the failure is dropped.
            failure = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        setBusy(false);
        if (failure) {
            reported_ = false; // nothing was reported: "Done" may be tried again
            // setBusy(false) ran while reported_ was still set and left the tools disabled; this
            // enables them again.
            updateTools();
            std::rethrow_exception(failure);
        }
    }
    // Comes last: no member is touched after the signal, so a slot may close the page.
    emit editingComplete(bytes);
}

// image_ must already hold the new picture: its size gives the canvas its coordinates and the
// preview pen its width.
void ImageEditorPage::showPicture(const QImage& shown) {
    canvas_->setPicture(shown, image_.size());
    canvas_->setPenWidth(penWidthFor(image_.size()));
}

void ImageEditorPage::setBusy(bool busy) {
    busy_ = busy;
    spinner_->setVisible(busy);
    spinner_->move((canvas_->width() - spinner_->width()) / 2, (canvas_->height() - spinner_->height()) / 2);
    // A disabled canvas gets no mouse input, so no stroke or selection starts during background
    // work.
    canvas_->setEnabled(!busy);
    updateTools();
}

void ImageEditorPage::updateTools() {
    const bool ready = !busy_ && !reported_ && !image_.isNull();
    for (QToolButton* b : {rotateLeft_, rotateRight_, crop_, pen_, done_}) {
        b->setEnabled(ready);
    }
    // Needs a selection as well as a ready page. Outside the crop tool the button is hidden, and
    // its Return shortcut rests with it.
    applyCrop_->setEnabled(ready && !canvas_->selection().isEmpty());
    applyCrop_->setVisible(canvas_->tool() == ImageCanvas::Tool::crop);
}

} // namespace qv
