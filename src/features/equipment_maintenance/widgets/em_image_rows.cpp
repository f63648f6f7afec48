/*
 * Shows a list of pictures as draggable rows and turns clicks, drags and uploads into signals.
 * setImages is the centre: it takes the host's list, drops cached thumbnails no longer needed,
 * rebuilds the rows and decides whether there is room for another picture. Adding, replacing and
 * removing change nothing here until the host answers with a new list; a drag alone reorders the
 * local list before it is reported. Answers from dialogs and upload pages can come late, so each
 * one checks that the widget still exists and looks up the position afresh.
 */
#include "features/equipment_maintenance/widgets/em_image_rows.h"

#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "widgets/camera/photo_glyphs.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/plain_label.h"
#include "widgets/image_upload/ruk_image_upload.h"
#include "widgets/images/picture_painting.h"
#include "widgets/lists/reorderable_column.h"
#include "widgets/navigation/navigator.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QBuffer>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace qv {

namespace {

// In points; rounded multiplies it by the pixel ratio.
constexpr int kCornerRadius = 6;
// The property under this key holds a pointer to the row widget, not a number. The position is
// asked of the column at the moment of use, so it stays right after a drag.
const char* const kRowIndex = "emImageRow";

// Paints the picture through a rounded clip onto a transparent square, so the corners outside the
// clip stay see-through. All the geometry is in device pixels: size 50 at ratio 1.5 gives a
// 75-pixel image.
QImage rounded(const QImage& source, int size, qreal dpr) {
    const int px = qRound(size * dpr);
    QImage out(px, px, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, px, px), kCornerRadius * dpr, kCornerRadius * dpr);
    painter.setClipPath(clip);
    paintFitted(painter, QRectF(0, 0, px, px), source, PictureFit::Cover);
    painter.end();
    // Set only after the painting. With the ratio set earlier, the painter would count in points
    // and the pixel rectangles above would come out too large.
    out.setDevicePixelRatio(dpr);
    return out;
}

// Decodes only as many pixels as the square needs: a 12-megapixel photo is read at thumbnail size.
QImage decodeCovering(const QString& base64, int px) {
    // The strict option makes a stray character fail the whole decoding; by default Qt skips it
    // and returns bytes that differ from the picture.
    const auto bytes = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || bytes.decoded.isEmpty()) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes.decoded);
    // The reader opens the buffer itself and reads from it until read() is done, so the buffer is
    // declared first and outlives it.
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file, so a photo taken with the camera turned is shown
    // upright.
    reader.setAutoTransform(true);
    // Taken from the header without decoding the pixels. Where the format cannot tell, the size is
    // invalid and the picture is read in full.
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > px || full.height() > px)) {
        // Expanding makes the shorter side reach px and lets the longer one exceed it: 4000 x 3000
        // for px 50 becomes 66 x 50. The target is square, so a later quarter turn still covers
        // it.
        reader.setScaledSize(full.scaled(px, px, Qt::KeepAspectRatioByExpanding));
    }
    return reader.read();
}

} // namespace

EmImageRows::EmImageRows(Options options, QWidget* parent)
    : QWidget(parent)
    , options_(std::move(options))
    , add_(emOutlinedButton(QStringLiteral("addImageButton"), EmFormGlyph::image, QStringLiteral("Add Image"), this))
    , column_(new ReorderableColumn(this)) {
    setObjectName(QStringLiteral("emImageRows"));
    add_->setIcon(photoGlyphIcon(PhotoGlyph::addPhoto, 20, AppTheme::current().colors.primary));
    add_->setFixedHeight(44);
    column_->setObjectName(QStringLiteral("imageRowsColumn"));
    column_->setSpacing(8);
    column_->setMaximumListHeight(options_.maxListHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(add_);
    // Without a hint text hint_ stays null, which setImages has to test for.
    if (!options_.hint.isEmpty()) {
        hint_ = new PlainLabel(options_.hint, this);
        hint_->setObjectName(QStringLiteral("imageRowsHint"));
        hint_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
        hint_->setWordWrap(true);
        hint_->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().colors.onSurfaceVariant.name()));
        layout->addWidget(hint_);
    }
    layout->addWidget(column_);
    connect(add_, &QPushButton::clicked, this, &EmImageRows::openAdd);
    connect(column_, &ReorderableColumn::moved, this, [this](int from, int gap) {
        // No value means the drop changes nothing, and the host is not told. Otherwise the local
        // list moves first, so the positions in images_ are already the new ones when the host
        // gets the signal. From 0 to 2 turns A, B, C into B, C, A.
        if (const auto to = reorderedIndex(from, gap, static_cast<int>(images_.size()))) {
            images_.move(from, *to);
            emit moved(from, *to);
        }
    });
    // Brings the add button and the hint into the state for an empty list.
    setImages({});
}

// Rebuilds all the rows, so pointers to earlier row widgets must not be kept across a call.
void EmImageRows::setImages(const QList<EMImageModel>& images) {
    images_ = images;
    QHash<const void*, Decoded> kept;
    for (const EMImageModel& image : images_) {
        // The key is the address of the string's shared buffer. Copies of a model share it and
        // find their thumbnail again, while equal data in a separate buffer are decoded anew.
        const void* key = image.fileData.constData();
        if (const auto it = decoded_.constFind(key); it != decoded_.constEnd()) {
            kept.insert(key, *it);
        }
    }
    // Entries of pictures that left the list go here, which frees both their thumbnail and their
    // Base64 text.
    decoded_ = std::move(kept);
    column_->clear();
    for (int i = 0; i < images_.size(); ++i) {
        QWidget* row = buildRow(i);
        // The handle is found by its object name, which must stay the same as the one set in
        // buildRow.
        column_->addTile(row, row->findChild<QWidget*>(QStringLiteral("imageRowHandle")));
    }
    // With maxImages 3 the button goes away when the third picture arrives and returns when one is
    // removed.
    add_->setVisible(images_.size() < options_.maxImages);
    if (hint_) {
        hint_->setVisible(!images_.isEmpty());
    }
}

QImage EmImageRows::thumbnail(const QString& base64, int size, qreal devicePixelRatio) {
    const QImage picture = decodeCovering(base64, qRound(size * devicePixelRatio));
    // The placeholder goes through the same cropping and rounding, so a row with unreadable data
    // looks like the others in size and shape.
    return rounded(picture.isNull() ? brokenPicturePlaceholder() : picture, size, devicePixelRatio);
}

QImage EmImageRows::thumbnailOf(const EMImageModel& image) {
    const void* key = image.fileData.constData();
    if (const auto it = decoded_.constFind(key); it != decoded_.constEnd()) {
        return it->thumbnail;
    }
    QImage thumb = thumbnail(image.fileData, options_.thumbnailSize, devicePixelRatioF());
    // The entry shares the string's buffer. A later write to the model's string therefore detaches
    // to a new address, and the old thumbnail cannot be found for changed data.
    decoded_.insert(key, {image.fileData, thumb});
    return thumb;
}

// Expects an index inside images_. The row is made without a parent and is handed to the column by
// setImages.
QWidget* EmImageRows::buildRow(int index) {
    const EMImageModel& image = images_.at(index);
    const AppColorScheme& colors = AppTheme::current().colors;
    QFrame* row = emCardFrame(QStringLiteral("imageRow"));
    row->setProperty("uuid", image.uuid);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 8, 8, 8);
    line->setSpacing(12);
    auto* thumb = new QLabel(row);
    thumb->setObjectName(QStringLiteral("imageRowThumbnail"));
    thumb->setFixedSize(options_.thumbnailSize, options_.thumbnailSize);
    thumb->setPixmap(QPixmap::fromImage(thumbnailOf(image)));
    thumb->setToolTip(QStringLiteral("Double-click to replace"));
    thumb->setProperty(kRowIndex, QVariant::fromValue(static_cast<QObject*>(row)));
    thumb->installEventFilter(this);
    line->addWidget(thumb);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The number follows the position at building: with the text "Photo " the second unnamed
    // picture is titled "Photo 2".
    const QString title = image.fileName.isEmpty() && !options_.unnamedTitle.isEmpty()
                              ? options_.unnamedTitle + QString::number(index + 1)
                              : image.fileName;
    auto* name = new ElidedLabel(title, row);
    name->setObjectName(QStringLiteral("imageRowFileName"));
    name->setFont(AppFonts::font(Typeface::nunitoSans, 14, 600));
    texts->addWidget(name);
    // The caption function may be empty, and calling an empty one would throw, so it is tested
    // first.
    if (const QString caption = options_.caption ? options_.caption(index) : QString(); !caption.isEmpty()) {
        auto* note = new PlainLabel(caption, row);
        note->setObjectName(QStringLiteral("imageRowCaption"));
        note->setFont(AppFonts::font(Typeface::nunitoSans, 12));
        note->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onSurfaceVariant.name()));
        texts->addWidget(note);
    }
    line->addLayout(texts, 1);
    auto* remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("imageRowDelete"));
    remove->setIcon(emFormGlyphIcon(EmFormGlyph::trash, 20, colors.error, devicePixelRatioF()));
    remove->setIconSize({20, 20});
    remove->setAutoRaise(true);
    remove->setToolTip(QStringLiteral("Remove"));
    // Captures the row rather than the index, because a drag can change the index while the row
    // lives.
    connect(remove, &QToolButton::clicked, this, [this, row] { askRemove(row); });
    line->addWidget(remove);
    auto* handle = new QToolButton(row);
    handle->setObjectName(QStringLiteral("imageRowHandle"));
    handle->setIcon(emFormGlyphIcon(EmFormGlyph::dragHandle, 20, colors.onSurfaceVariant, devicePixelRatioF()));
    handle->setIconSize({20, 20});
    handle->setAutoRaise(true);
    // Grabbing the handle leaves the keyboard focus where it was.
    handle->setFocusPolicy(Qt::NoFocus);
    line->addWidget(handle);
    return row;
}

bool EmImageRows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // An object without the property yields null here, and its double click goes on to the
        // base class.
        if (auto* row = qobject_cast<QWidget*>(watched->property(kRowIndex).value<QObject*>())) {
            if (const int i = column_->indexOf(row); i >= 0) {
                openReplace(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EmImageRows::askRemove(QWidget* row) {
    QPointer<EmImageRows> self(this);
    QPointer<QWidget> target(row);
    auto remove = [self, target] {
        if (!self || !target) {
            return;
        }
        // The position is looked up when the answer comes, since rows may have been moved
        // meanwhile. A row that has left the column gives a negative index and nothing is
        // reported.
        if (const int i = self->column_->indexOf(target); i >= 0) {
            emit self->removed(i);
        }
    };
    if (options_.askBeforeRemove) {
        confirm(this, options_.removeTitle, options_.removeMessage, std::move(remove));
    } else {
        // After the click returns: the host rebuilds the rows, the pressed button among them.
        QMetaObject::invokeMethod(this, std::move(remove), Qt::QueuedConnection);
    }
}

EMImageModel EmImageRows::newImage(const ImageUploadModel& upload) {
    return EMImageModel::empty().copyWith({
        .uuid = QUuid::createUuid().toString(QUuid::WithoutBraces),
        .fileName = upload.fileName.value_or(QString()),
        .fileType = upload.fileType.value_or(QString()),
        .fileData = upload.base64String.value_or(QString()),
        .description = QString(),
    });
}

// Works on its own copy, so the caller's model is unchanged until the host applies the result. The
// UUID is kept, which lets a later replacement find the picture again.
EMImageModel EmImageRows::replacedImage(EMImageModel image, const ImageUploadModel& upload) {
    image.fileData = upload.base64String.value_or(QString());
    // Cleared with the old data, so a text about the former picture does not stay with the new
    // one.
    image.description = QString();
    image.fileName = upload.fileName.value_or(QString());
    image.fileType = upload.fileType.value_or(QString());
    return image;
}

void EmImageRows::openAdd() {
    Navigator* navigator = Navigator::of(this);
    // Checked here as well as by hiding the button, because openAdd is public.
    if (!navigator || images_.size() >= options_.maxImages) {
        return;
    }
    QPointer<EmImageRows> self(this);
    auto* page = new RUKImageUpload(ImageUploadModel{.bresp = BaseResult{2, {}, {}}, .hasDescription = false},
                                    [self](const ImageUploadModel& upload) {
                                        // The upload page can outlive this widget; the save then
                                        // reports nothing here, and the page still gets its
                                        // result.
                                        if (self) {
                                            emit self->added(newImage(upload));
                                        }
                                        return BaseResult{1, {}, {}};
                                    });
    navigator->push(page, RUKImageUpload::kRouteName);
}

void EmImageRows::openReplace(int index) {
    Navigator* navigator = Navigator::of(this);
    if (!navigator || index < 0 || index >= images_.size()) {
        return;
    }
    // A copy, because setImages may replace the list while the upload page is open.
    const EMImageModel image = images_.at(index);
    ImageUploadModel model{.bresp = BaseResult{2, {}, {}},
                           .base64String = image.fileData,
                           .fileName = image.fileName,
                           .fileType = image.fileType,
                           .hasDescription = false};
    // Data that do not decode leave bytesImage unset, and the page opens all the same.
    if (const auto bytes =
            QByteArray::fromBase64Encoding(image.fileData.toLatin1(), QByteArray::AbortOnBase64DecodingErrors)) {
        model.bytesImage = bytes.decoded;
    }
    // The picture is found again by its UUID at the save (by its place when it has none).
    QPointer<EmImageRows> self(this);
    auto* page = new RUKImageUpload(std::move(model), [self, image, index](const ImageUploadModel& upload) {
        if (self) {
            // With a UUID the search starts at -1 and stops at the first match: a picture opened
            // at 0 and since moved to 2 is reported at 2. Without one, the old position is used if
            // it still exists.
            int at = image.uuid.isEmpty() && index < self->images_.size() ? index : -1;
            for (int i = 0; at < 0 && i < self->images_.size(); ++i) {
                at = self->images_[i].uuid == image.uuid ? i : -1;
            }
            // A picture removed in the meantime is not found, and the save is dropped without a
            // signal.
            if (at >= 0) {
                // Built from the model now in the list, not from the one captured at opening, so
                // changes made to its other fields since then survive.
                emit self->replaced(at, replacedImage(self->images_[at], upload));
            }
        }
        return BaseResult{1, {}, {}};
    });
    navigator->push(page, RUKImageUpload::kRouteName);
}

} // namespace qv
