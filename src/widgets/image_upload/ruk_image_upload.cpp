/*
 * Builds the upload page and carries a picture from camera or file to the save handler. The page's
 * state is gFinalImage, gFileName and isLoading_: a click starts a coroutine that obtains a file,
 * _processPickedFile() reads it in the background and stores the bytes, and rebuild() brings the
 * widgets into line. The image editor replaces the bytes by the same last step, and _save() packs
 * them into a new model for onSave_. The page can be destroyed while a coroutine waits, so the
 * ones that use it afterwards hold a QPointer and test it before touching members.
 */
#include "widgets/image_upload/ruk_image_upload.h"

#include "core/async/run_in_background.h"
#include "core/async/spawn.h"
#include "core/logging/console_log.h"
#include "core/platform/camera_platform.h"
#include "widgets/background/background_decoration_box.h"
#include "widgets/background/image_file_picker.h"
#include "widgets/camera/native_camera_picker.h"
#include "widgets/camera/photo_app_bar.h"
#include "widgets/camera/photo_glyphs.h"
#include "widgets/elements/plain_label.h"
#include "widgets/image_editor/image_editor_page.h"
#include "widgets/image_upload/picture_box.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/theme/app_theme.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>

namespace qv {

namespace {

// The sheet's answers, carried as a QVariant from the clicked row to _showPickerOptions(), which
// tests for the gallery and takes any other answer as the camera.
const QString kCameraChoice = QStringLiteral("camera");
const QString kGalleryChoice = QStringLiteral("gallery");

// The background is written with its alpha because outlined buttons pass Qt::transparent: HexArgb
// gives #00000000, while the plain name() would give #000000, a solid black button.
QString buttonStyle(const QColor& background, const QColor& foreground, const QColor& border) {
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
               " padding: 8px 18px; font-weight: 600; }"
               "QPushButton:focus { border: 2px solid %3; }")
        .arg(background.name(QColor::HexArgb), foreground.name(), border.name());
}

// The theme's colours are written into the style sheet as text, so a button keeps the colours that
// were current when it was made.
QPushButton* makeButton(const QString& objectName, const QString& text, bool filled, QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(filled ? buttonStyle(colors.primary, colors.onPrimary, colors.primary)
                                 : buttonStyle(Qt::transparent, colors.primary, colors.primary));
    return button;
}

// The dashed box shown without a picture; the whole box is one button.
QPushButton* makeUploadBox(QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* box = new QPushButton(parent);
    box->setObjectName(QStringLiteral("uploadBox"));
    box->setCursor(Qt::PointingHandCursor);
    // The height goes in the style sheet: the application's button rule would otherwise set the
    // box's least height to its own, below the picture's, once polished.
    constexpr int border = 2;
    // Style sheet heights leave out the border: 300 - 2 * 2 = 296 for the content, and the two 2px
    // borders bring the box back to 300. It is then as high as the picture that takes its place,
    // and the form below does not jump.
    box->setStyleSheet(
        QStringLiteral("QPushButton#uploadBox { background: %1; border: %4px dashed %2; border-radius: 10px;"
                       " min-height: %5px; max-height: %5px; padding: 0; }"
                       "QPushButton#uploadBox:focus { border-color: %3; }")
            .arg(colors.surfaceContainerHighest.name(), colors.outline.name(), colors.primary.name())
            .arg(border)
            .arg(RUKImageUpload::kPictureHeight - 2 * border));
    box->setFixedHeight(RUKImageUpload::kPictureHeight);
    // The labels lie on top of the button, but a plain QLabel ignores mouse presses, so a click on
    // the icon or the text still reaches the button.
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(6);
    auto* icon = new QLabel(box);
    icon->setPixmap(photoGlyph(PhotoGlyph::addPhoto, 56, colors.primary, box->devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Click to upload"), box);
    title->setObjectName(QStringLiteral("uploadPrompt"));
    QFont f = title->font();
    f.setPixelSize(18);
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* hint = new QLabel(QStringLiteral("Camera or Gallery"), box);
    hint->setObjectName(QStringLiteral("uploadHint"));
    QPalette pal = hint->palette();
    pal.setColor(QPalette::WindowText, colors.onSurfaceVariant);
    hint->setPalette(pal);
    column->addWidget(hint, 0, Qt::AlignHCenter);
    return box;
}

// The sheet's content: a grab handle over the "Camera" and "Gallery" rows; a row answers its choice.
QWidget* makePickerSheet() {
    const AppColorScheme& colors = AppTheme::current().colors;
    // Has no parent yet, because it is built before the popup that will show it.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("imageSourceSheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(12, 10, 12, 16);
    column->setSpacing(4);
    auto* handle = new QWidget(sheet);
    handle->setObjectName(QStringLiteral("sheetGrabHandle"));
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 2px;").arg(colors.outlineVariant.name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    // Capturing by reference is fine here because addRow is called only before this function
    // returns.
    const auto addRow = [&](const QString& name, const QString& text, PhotoGlyph glyph,
                            const QString& choice) {
        auto* row = new QPushButton(photoGlyphIcon(glyph, 24, colors.onSurface, sheet->devicePixelRatioF()),
                                    text, sheet);
        row->setObjectName(name);
        row->setIconSize(QSize(24, 24));
        row->setMinimumHeight(48);
        row->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 0 16px; border: none; font-size: 16px; }"
                           "QPushButton:hover, QPushButton:focus { background: %1; border-radius: 8px; }")
                .arg(colors.surfaceContainerHighest.name()));
        // This handler outlives addRow, so it copies row and choice. The popup is looked up at the
        // click, since the sheet is not inside one while its rows are being made.
        QObject::connect(row, &QPushButton::clicked, row, [row, choice] {
            if (ModalPopup* popup = ModalPopup::of(row)) {
                popup->finish(choice);
            }
        });
        column->addWidget(row);
    };
    addRow(QStringLiteral("sheetCameraRow"), QStringLiteral("Camera"), PhotoGlyph::camera, kCameraChoice);
    addRow(QStringLiteral("sheetGalleryRow"), QStringLiteral("Gallery"), PhotoGlyph::photoLibrary,
           kGalleryChoice);
    return sheet;
}

// Runs on a background thread for _processPickedFile(), so it must not touch widgets; it reports
// failure by throwing. A readable but empty file is no failure and gives empty bytes.
QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(
            QStringLiteral("Cannot read the picture %1: %2").arg(path, file.errorString()).toStdString());
    }
    QByteArray bytes = file.readAll();
    // readAll() has no failure result of its own: after an error it returns what it got so far,
    // which would pass for a shorter picture without this test.
    if (file.error() != QFileDevice::NoError) {
        throw std::runtime_error(
            QStringLiteral("Cannot read the picture %1: %2").arg(path, file.errorString()).toStdString());
    }
    return bytes;
}

} // namespace

// The widget pointers have no initial values, so updateCounter() and rebuild() may run only once
// the widgets they use have been made. That fixes the order of the steps below.
RUKImageUpload::RUKImageUpload(ImageUploadModel model, SaveHandler onSave, QWidget* parent)
    : QWidget(parent)
    , model_(std::move(model))
    , onSave_(std::move(onSave)) {
    setObjectName(QStringLiteral("rukImageUpload"));
    setAutoFillBackground(true);
    const AppTheme& theme = AppTheme::current();

    // A missing or empty string leaves gFinalImage unset, which is what makes rebuild() show the
    // upload box instead of the picture.
    if (model_.base64String && !model_.base64String->isEmpty()) {
        gFinalImage = QByteArray::fromBase64(model_.base64String->toLatin1());
    }
    gFileName = model_.fileName;
    // Kept apart from the text field so that _save() can hand back the description exactly as it
    // came when the field is not shown.
    startDescription_ = model_.description.value_or(QString());

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("uploadCard"));
    card->setMaximumWidth(kCardWidth);
    // The Maximum policy keeps the card from growing above the height its content asks for; spare
    // height goes to the stretch below it.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    card->setStyleSheet(QStringLiteral("QFrame#uploadCard { background: %1; border-radius: %2px; }")
                            .arg(theme.card.color.name())
                            .arg(theme.card.radius));
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(24, 24, 24, 20);
    form->setSpacing(16);

    auto* uploadBox = makeUploadBox(card);
    uploadBox_ = uploadBox;
    connect(uploadBox, &QPushButton::clicked, this, [this] { spawn(_showPickerOptions()); });
    form->addWidget(uploadBox_);

    picture_ = new PictureBox(card);
    picture_->setFixedHeight(kPictureHeight);
    form->addWidget(picture_);

    pictureActions_ = new QWidget(card);
    auto* actions = new QHBoxLayout(pictureActions_);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(12);
    changeImage_ = makeButton(QStringLiteral("changeImageButton"), QStringLiteral("Change Image"), false,
                              pictureActions_);
    editImage_ =
        makeButton(QStringLiteral("editImageButton"), QStringLiteral("Edit Image"), false, pictureActions_);
    connect(changeImage_, &QPushButton::clicked, this, [this] { spawn(_showPickerOptions()); });
    connect(editImage_, &QPushButton::clicked, this, [this] {
        if (gFinalImage) {
            openImageEditor(this, *gFinalImage);
        }
    });
    actions->addStretch(1);
    actions->addWidget(changeImage_);
    actions->addWidget(editImage_);
    actions->addStretch(1);
    form->addWidget(pictureActions_);

    description_ = new QLineEdit(card);
    description_->setObjectName(QStringLiteral("descriptionField"));
    description_->setPlaceholderText(QStringLiteral("Enter image description"));
    description_->setMaxLength(kDescriptionLength);
    description_->setMinimumHeight(44);
    description_->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 10px; padding: 0 12px; }"
                       "QLineEdit:focus { border: 2px solid %2; }")
            .arg(theme.colors.outline.name(), theme.colors.primary.name()));
    // The length limit is already set, so a longer text is cut: of 160 characters the field takes
    // the first 150, while startDescription_ keeps all 160.
    description_->setText(startDescription_);
    counter_ = new QLabel(card);
    counter_->setObjectName(QStringLiteral("descriptionCounter"));
    counter_->setAlignment(Qt::AlignRight);
    connect(description_, &QLineEdit::textChanged, this, &RUKImageUpload::updateCounter);
    // The text was set before textChanged was connected, so the first count has to be made by
    // hand.
    updateCounter();
    const bool withDescription = model_.hasDescription.value_or(false);
    description_->setVisible(withDescription);
    counter_->setVisible(withDescription);
    form->addWidget(description_);
    form->addWidget(counter_);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(12);
    footer->addStretch(1);
    auto* close = makeButton(QStringLiteral("closeButton"), QStringLiteral("Close"), false, card);
    auto* save = makeButton(QStringLiteral("saveButton"), QStringLiteral("Save"), true, card);
    close->setMinimumWidth(110);
    save->setMinimumWidth(110);
    connect(close, &QPushButton::clicked, this, &RUKImageUpload::closePage);
    connect(save, &QPushButton::clicked, this, &RUKImageUpload::_save);
    footer->addWidget(close);
    footer->addWidget(save);
    form->addLayout(footer);

    // The card takes up to 750 of the width; the stretches either side share the rest.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("uploadContent"));
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 32, 16, 32);
    auto* centring = new QHBoxLayout;
    centring->addStretch(1);
    // With 1000 free, the card stops at its maximum of 750 and the stretches get about 125 each.
    // With 400 free, the factor 1000 against 1 and 1 gives the card nearly all of it.
    centring->addWidget(card, 1000);
    centring->addStretch(1);
    rows->addLayout(centring);
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("uploadScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport; without it the centring above would work
    // on the content's own size hint.
    scroll->setWidgetResizable(true);
    // The scroll area, its viewport and the content each can paint a background, so all three are
    // made transparent to let the decoration behind them show.
    scroll->setStyleSheet(QStringLiteral("QScrollArea#uploadScroll, QScrollArea#uploadScroll > QWidget,"
                                         " QWidget#uploadContent { background: transparent; }"));
    scroll->setWidget(content);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PhotoAppBar(QStringLiteral("Upload Image"), {}, this));
    column->addWidget(new BackgroundDecorationBox(scroll, {.color = theme.colors.primary}, this), 1);

    rebuild();
    spawn(_setupCamera());
}

// Only logs what it finds when the page opens: _showPickerOptions() asks for the cameras again at
// each click. It is static and uses nothing of the page, so it can finish after the page has gone.
// Standard exceptions end in the log here and do not reach the code that spawned it.
QCoro::Task<> RUKImageUpload::_setupCamera() {
    try {
        const QList<CameraDescription> cameras = co_await CameraPlatform::instance().availableCameras();
        if (cameras.isEmpty()) {
            qCDebug(consoleLog).noquote() << "No cameras found on this Windows device.";
        }
    } catch (const CameraError& e) {
        qCDebug(consoleLog).noquote() << QStringLiteral("Camera Error: ") + e.description();
    } catch (const std::exception& e) {
        qCDebug(consoleLog).noquote()
            << QStringLiteral("Native Plugin Error: ") + QString::fromUtf8(e.what());
    }
}

// Picks the source: without a camera there is nothing to choose, so the file picker opens at once;
// otherwise the sheet asks first. Each early return leaves the current picture, name and version
// untouched.
QCoro::Task<> RUKImageUpload::_showPickerOptions() {
    QPointer<RUKImageUpload> self(this);
    const QList<CameraDescription> cameras = co_await CameraPlatform::instance().availableCameras();
    if (!self) {
        co_return;
    }
    if (cameras.isEmpty()) {
        co_await _pickAndEdit();
        co_return;
    }
    RootWindow* root = RootWindow::of(this);
    if (!root) {
        co_return;
    }
    // Tasks and their arguments are made before each co_await: g++ 12 mishandles temporaries in it.
    auto sheet = root->dialogs().showModalBottomSheet({makePickerSheet()});
    const std::optional<QVariant> choice = co_await std::move(sheet);
    // No choice means the sheet was closed without an answer. The page is tested as well, because
    // pick(this) below needs it alive.
    if (!self || !choice) {
        co_return;
    }
    if (choice->toString() == kGalleryChoice) {
        co_await _pickAndEdit();
        co_return;
    }
    const std::optional<QString> file = co_await NativeCameraPicker::pick(this);
    if (!file) {
        co_return;
    }
    // The camera's file belongs to this page, and nobody else would delete it once the page has
    // gone. That is why the file is tested before the page, and not both together.
    if (!self) {
        QFile::remove(*file);
        co_return;
    }
    auto processing = _processPickedFile(*file, true);
    co_await std::move(processing);
}

// Passes false for ownedFile because the file is the user's own and must stay on disk. For the
// same reason nothing is deleted when the page has gone during the wait.
QCoro::Task<> RUKImageUpload::_pickAndEdit() {
    QPointer<RUKImageUpload> self(this);
    const std::optional<QString> picked = co_await ImageFilePicker::instance().pickImage();
    if (!picked || !self) {
        co_return;
    }
    auto processing = _processPickedFile(*picked, false);
    co_await std::move(processing);
}

// The path is taken by value so that the coroutine keeps its own copy across the wait, whatever
// becomes of the caller's string or of the page. A failed read keeps the previous picture and its
// name.
QCoro::Task<> RUKImageUpload::_processPickedFile(QString path, bool ownedFile) {
    QPointer<RUKImageUpload> self(this);
    isLoading_ = true;
    rebuild();
    QByteArray bytes;
    std::exception_ptr failure;
    try {
        // Copies the path and captures nothing of the page, since this runs on another thread and
        // the page may be destroyed meanwhile.
        std::function<QByteArray()> work = [path] { return readWholeFile(path); };
        auto reading = runInBackground<QByteArray>(std::move(work));
        bytes = co_await std::move(reading);
    } catch (...) {
        // Held back so that the file is deleted and the loading state ends after a failure too; it
        // is thrown again as the last step.
        failure = std::current_exception();
    }
    // Stands outside the test for the page, so a camera file goes whether the read worked or not
    // and whether the page is still there or not.
    if (ownedFile) {
        QFile::remove(path);
    }
    if (self) {
        if (!failure) {
            gFinalImage = bytes;
            gFileName = QFileInfo(path).fileName();
            // Must come before rebuild(), which passes the bytes to the picture box only when the
            // version differs from the one shown.
            ++pictureVersion_;
            rebuild();
        }
        // The second rebuild() ends the loading state without passing the picture on again,
        // because its version already counts as shown.
        isLoading_ = false;
        rebuild();
    }
    if (failure) {
        std::rethrow_exception(failure); // to the application's error handler
    }
}

// The context decides which navigator gets the editor. Without one the method returns before the
// editor is made, so no page is left without an owner. An edit changes the bytes but not
// gFileName, so the picture is saved under the name it had.
void RUKImageUpload::openImageEditor(QWidget* context, const QByteArray& bytes) {
    Navigator* nav = Navigator::of(context);
    if (!nav) {
        return;
    }
    auto* editor = new ImageEditorPage(bytes);
    // With this page as the connection's context, the handler is dropped if the page is destroyed
    // before the editor finishes.
    connect(editor, &ImageEditorPage::editingComplete, this,
            [this, editor = QPointer<ImageEditorPage>(editor)](const QByteArray& edited) {
                gFinalImage = edited;
                ++pictureVersion_;
                rebuild();
                if (editor) {
                    Navigator* editorNav = Navigator::of(editor);
                    // pop() takes the topmost page, so without this test a page lying over the
                    // editor would be closed in its place.
                    if (editorNav && editorNav->currentPage() == editor) {
                        editorNav->pop();
                    }
                }
            });
    nav->push(editor, ImageEditorPage::kRouteName);
}

// Needs both a picture and a name that is not empty; if either is missing, the message is shown
// and onSave_ is not called.
void RUKImageUpload::_save() {
    if (!gFileName || gFileName->isEmpty() || !gFinalImage) {
        CCNotifiers(this).showErrorMessage(QStringLiteral("No Image selected"));
        return;
    }
    // The picture goes out twice, as raw bytes and as base64 text, which is a third longer: 3
    // bytes become 4 characters. The field's text counts only if the model asked for a
    // description.
    const ImageUploadModel finished{
        .bresp = BaseResult{1, QString(), QString()},
        .base64String = QString::fromLatin1(gFinalImage->toBase64()),
        .bytesImage = *gFinalImage,
        .fileName = gFileName,
        .fileType = QStringLiteral("jpeg"),
        .description = model_.hasDescription.value_or(false) ? description_->text() : startDescription_,
    };
    // The handler is the caller's code and may destroy this page before it returns, so the page is
    // tested before its members are used again.
    QPointer<RUKImageUpload> self(this);
    const BaseResult answer = onSave_ ? onSave_(finished) : BaseResult{};
    if (!self) {
        return;
    }
    if (answer.status == 1) {
        closePage();
    } else {
        CCNotifiers(this).showErrorMessage(answer.message);
    }
}

// Pops only while this page is on top. If the save handler has already moved on to another page,
// that one stays open.
void RUKImageUpload::closePage() {
    Navigator* nav = Navigator::of(this);
    if (nav && nav->currentPage() == this) {
        nav->pop();
    }
}

// size() counts UTF-16 units, so an emoji outside the basic plane adds 2. An empty field shows
// 0/150.
void RUKImageUpload::updateCounter() {
    counter_->setText(QStringLiteral("%1/%2").arg(description_->text().size()).arg(kDescriptionLength));
}

// Derives what is visible from the state alone, so it can be called at any time and repeatedly.
// Call it after each change to gFinalImage, gFileName or isLoading_, for nothing else updates
// these widgets.
void RUKImageUpload::rebuild() {
    const bool hasPicture = gFinalImage.has_value();
    uploadBox_->setVisible(!hasPicture);
    picture_->setVisible(hasPicture);
    pictureActions_->setVisible(hasPicture);
    // The size is in bytes and the bound itself is excluded: 10 bytes hide the button, 11 show it.
    editImage_->setVisible(hasPicture && gFinalImage->size() > kEditableSize);
    picture_->setLoading(isLoading_);
    picture_->setFileName(gFileName.value_or(QString()));
    // shownVersion_ starts empty and so differs even from version 0, which lets a picture from the
    // model through on the first call. Later calls find 0 and 0 and skip it, until a new picture
    // makes the version 1.
    if (hasPicture && shownVersion_ != pictureVersion_) {
        shownVersion_ = pictureVersion_;
        picture_->setPicture(*gFinalImage);
    }
}

} // namespace qv
