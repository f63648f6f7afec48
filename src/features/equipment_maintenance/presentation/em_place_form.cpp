/*
 * Lays out the shared form page, keeps its image list in step with the widgets, and runs the save
 * as a coroutine. The EmDraftImages store is the one source for the images: edits from the rows or
 * from the public methods go into the store, and its changed signal brings showImages() to refresh
 * the card title, the rows and the count. A save takes the press guard, checks the form, awaits
 * the derived page's send(), then leaves for another page or reports the refusal. build() has to
 * run before the image or widget methods are used, as they rely on pointers it sets.
 */
#include "features/equipment_maintenance/presentation/em_place_form.h"

#include "core/async/spawn.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_image_rows.h"
#include "features/equipment_maintenance/widgets/em_titled_card.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/form_footer.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/images/picture_cache.h"
#include "widgets/lists/reorderable_column.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

const QColor kSaveGreen(0x2E, 0x7D, 0x32);
const QString kSaving = QStringLiteral("Saving...");

} // namespace

// Works on its own copy, so the caller's list keeps its order. With sequences A=2, B=1, C=1 the
// result is B, C, A: the stable sort keeps B ahead of C.
QList<EMImageModel> imagesBySequence(QList<EMImageModel> images) {
    std::stable_sort(images.begin(), images.end(),
                     [](const EMImageModel& a, const EMImageModel& b) { return a.sequence < b.sequence; });
    return images;
}

void evictThumbnails(const std::optional<QString>& recordThumb, const QList<EMImageModel>& images) {
    PictureCache& cache = PictureCache::instance();
    // Presence is tested before the text is read, since dereferencing an empty optional is
    // undefined; a blank address is skipped as well.
    if (recordThumb && !recordThumb->isEmpty()) {
        cache.evict(*recordThumb);
    }
    for (const EMImageModel& image : images) {
        if (image.imageThumbURL && !image.imageThumbURL->isEmpty()) {
            cache.evict(*image.imageThumbURL);
        }
    }
}

// Stores the look and the return page and makes no widgets: the detail fields come from the
// derived class, whose constructor calls build() once it has them.
EmPlaceForm::EmPlaceForm(EmPlaceFormLook look, PageDescriptor returnPage, QWidget* parent)
    : QWidget(parent)
    , look_(std::move(look))
    , returnPage_(std::move(returnPage)) {}

void EmPlaceForm::build(const QList<QWidget*>& detailFields, EmDraftImages* images) {
    // The store isn't owned through this pointer. images() dereferences it unchecked, so the store
    // has to live for as long as the form uses it.
    images_ = images;
    connect(images_, &NotifierBase::changed, this, &EmPlaceForm::showImages);

    AppBarSubPage::Parts parts;
    if (look_.backArrow) {
        back_ = emBarButton(QStringLiteral("emPlaceBackButton"), EmGlyph::arrowBack, QStringLiteral("Back"));
        connect(back_, &QToolButton::clicked, this, &EmPlaceForm::goBack);
        parts.leading = back_;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(look_.title, look_.subtitle, parts, this));

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("emPlaceBody"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (look_.editImageCard) {
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    auto* content = new QWidget;
    auto* centred = new QHBoxLayout(content);
    centred->setContentsMargins(16, 16, 16, 16);
    auto* cards = new QWidget(content);
    // Caps the cards, not the scrolled content: in a 1000 px wide content widget the two 16 px
    // margins leave 968, of which the cards take 800.
    cards->setMaximumWidth(kBodyWidth);
    auto* cardColumn = new QVBoxLayout(cards);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(16);
    cardColumn->addWidget(buildDetailsCard(detailFields));
    cardColumn->addWidget(buildImagesCard());
    cardColumn->addStretch(1);
    centred->addWidget(cards, 1);
    // The scroll area takes ownership of the parentless content widget. Its layout is set before
    // this call, because one added afterwards would leave the content invisible.
    scroll_->setWidget(content);
    column->addWidget(scroll_, 1);
    column->addWidget(buildFooter());
    // The first fill is made by hand, since images already in the store cause no signal. It comes
    // last because it writes to the card, the rows and the count label built above.
    showImages();
}

QWidget* EmPlaceForm::buildDetailsCard(const QList<QWidget*>& fields) {
    auto* card = new EmTitledCard(look_.detailsGlyph, look_.detailsTitle, {}, 14, this);
    card->setObjectName(QStringLiteral("emPlaceDetailsCard"));
    card->setContainerHeader(true);
    for (QWidget* field : fields) {
        // Fields from textField() have no parent yet; this hands them to the card, which then
        // deletes them with the page.
        field->setParent(card);
        card->body()->addWidget(field);
    }
    return card;
}

QWidget* EmPlaceForm::buildImagesCard() {
    imagesCard_ = new EmTitledCard(EmGlyph::camera, QString(), {}, 14, this);
    imagesCard_->setObjectName(QStringLiteral("emPlaceImagesCard"));
    imagesCard_->setContainerHeader(true);
    EmImageRows::Options options{.maxImages = kMaxImages, .askBeforeRemove = false};
    if (look_.editImageCard) {
        options.thumbnailSize = 56;
        options.unnamedTitle = QStringLiteral("Image ");
        options.hint = QStringLiteral("Drag to reorder · Double-tap an image to replace it");
        options.askBeforeRemove = true;
        options.removeTitle = QStringLiteral("Remove Image");
        options.removeMessage = QStringLiteral("Remove this image from the list?");
    }
    rows_ = new EmImageRows(std::move(options), imagesCard_);
    // The rows only report what the user did. Each handler changes the store, and the new list
    // returns to the rows through showImages().
    connect(rows_, &EmImageRows::added, this, &EmPlaceForm::appendImage);
    // The row index is ignored, as updateImage() is handed the image alone.
    connect(rows_, &EmImageRows::replaced, this,
            [this](int, const EMImageModel& image) { images_->updateImage(image); });
    connect(rows_, &EmImageRows::removed, this, [this](int index) { removeImage(index); });
    connect(rows_, &EmImageRows::moved, this, &EmPlaceForm::placeImage);
    imagesCard_->body()->addWidget(rows_);
    return imagesCard_;
}

QWidget* EmPlaceForm::buildFooter() {
    const AppColorScheme& colors = AppTheme::current().colors;
    // Stays null until formFooterBar() sets it through its reference parameter, so the row can be
    // filled only after that call.
    QHBoxLayout* row = nullptr;
    QWidget* bar = formFooterBar(QStringLiteral("emPlaceFooter"), row, this);
    countChip_ = new PlainLabel(bar);
    countChip_->setObjectName(QStringLiteral("emPlaceImageCount"));
    // The 14 px corner radius below is half this height, which gives the label round ends; change
    // the two together.
    countChip_->setFixedHeight(28);
    countChip_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3;"
                                             " border-radius: 14px; padding: 0 12px; }")
                                  .arg(colors.surfaceContainerHighest.name(), colors.onSurface.name(),
                                       colors.outlineVariant.name()));
    row->addWidget(countChip_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    save_ = formFooterButton(look_.saveText, QStringLiteral("emPlaceSaveButton"), kSaveGreen, Qt::white, bar);
    connect(save_, &QPushButton::clicked, this, &EmPlaceForm::startSave);
    row->addWidget(save_);
    return bar;
}

// Makes the editor and its labelled field without a parent; build() places them later through the
// details card.
LabeledField* EmPlaceForm::textField(const QString& objectName, const QString& label, const QString& hint,
                                     int lines, std::function<QString(const QString&)> rule) {
    QWidget* editor = nullptr;
    if (lines > 1) {
        auto* box = new QPlainTextEdit;
        // Tab moves on to the next field instead of typing a tab character.
        box->setTabChangesFocus(true);
        box->setPlaceholderText(hint);
        const int lineHeight = box->fontMetrics().lineSpacing();
        // Room for the text lines, the document margin above and below, and 12 px more: 4 lines of
        // 16 px with a margin of 4 give 64 + 8 + 12 = 84.
        box->setFixedHeight(lines * lineHeight + 2 * int(box->document()->documentMargin()) + 12);
        editor = box;
    } else {
        auto* line = new QLineEdit;
        line->setPlaceholderText(hint);
        emFitInputHeight(line);
        editor = line;
    }
    editor->setObjectName(objectName);
    auto* field = new LabeledField(label, editor);
    if (rule) {
        field->setTextRule(std::move(rule));
    }
    // save() checks the fields through form_, so a field has to be added here to take part.
    form_.add(field);
    return field;
}

// The match is exact. After "Dock" is refused, "Dock" gets the message and "Dock 2" gets an empty
// string, meaning no error; typing "Dock" again brings the message back, because the refused name
// is kept until another refusal replaces it.
QString EmPlaceForm::rejectedMessage(const QString& text, const QString& message) const {
    return !rejectedName_.isEmpty() && text == rejectedName_ ? message : QString();
}

void EmPlaceForm::showImages() {
    const QList<EMImageModel>& shown = images();
    const qsizetype count = shown.size();
    // Two images give "Images (2/3)" and "2 images", one gives "1 image", none "0 images". The 3
    // is fixed text here, so a new kMaxImages needs a change in this line too.
    imagesCard_->setTitle((look_.editImageCard ? QStringLiteral("Images  (") : QStringLiteral("Images ("))
                          + QString::number(count) + QStringLiteral("/3)"));
    rows_->setImages(shown);
    countChip_->setText(QString::number(count) + (count == 1 ? QStringLiteral(" image") : QStringLiteral(" images")));
}

QPushButton* EmPlaceForm::addImageButton() const {
    return rows_->addButton();
}

void EmPlaceForm::openImagePage(const std::optional<QString>& replaceUuid) {
    if (!replaceUuid) {
        rows_->openAdd();
        return;
    }
    // The position found in the store is also the row number, as showImages() passes the rows the
    // whole list in the same order. An unknown UUID opens nothing.
    for (int i = 0; i < images().size(); ++i) {
        if (images()[i].uuid == *replaceUuid) {
            rows_->openReplace(i);
            return;
        }
    }
}

void EmPlaceForm::appendImage(const EMImageModel& image) {
    // The rows' added signal and takeImage() both come through here, so the limit holds for either
    // route.
    if (images().size() >= kMaxImages) {
        return;
    }
    images_->addImage(image);
}

void EmPlaceForm::takeImage(const std::optional<QString>& replaceUuid, const ImageUploadModel& picked) {
    if (!replaceUuid) {
        appendImage(EmImageRows::newImage(picked));
        return;
    }
    for (const EMImageModel& held : images()) {
        if (held.uuid == *replaceUuid) {
            images_->updateImage(EmImageRows::replacedImage(held, picked));
            // Returns at once after the update: `held` refers into the list being walked, which
            // updateImage() may change.
            return;
        }
    }
}

void EmPlaceForm::removeImage(qsizetype position) {
    // Edits a copy and hands it back through setState(), rather than changing the store's list
    // behind its back.
    QList<EMImageModel> list = images();
    if (position < 0 || position >= list.size()) {
        return;
    }
    list.removeAt(position);
    images_->setState(images_->state().copyWith({.imageList = std::move(list)}));
}

// With A, B, C, dragging A (0) into gap 2, between B and C, means position 1 once A is taken out:
// B, A, C. No resulting index leaves the order alone.
void EmPlaceForm::moveImage(int from, int gap) {
    if (const std::optional<int> to = reorderedIndex(from, gap, int(images().size()))) {
        placeImage(from, *to);
    }
}

void EmPlaceForm::placeImage(int from, int to) {
    QList<EMImageModel> list = images();
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size()) {
        return;
    }
    // Moving 0 to 2 turns A, B, C into B, C, A. The images' own sequence values aren't renumbered
    // here.
    list.move(from, to);
    images_->setState(images_->state().copyWith({.imageList = std::move(list)}));
}

void EmPlaceForm::leaveTo(const PageDescriptor& page) {
    spawn(selectedAppDrawerMenu().moveToWidget(page));
}

void EmPlaceForm::goBack() {
    leaveTo(returnPage_.isNull() ? savedPage() : returnPage_);
}

void EmPlaceForm::startSave() {
    spawn(save());
}

QCoro::Task<> EmPlaceForm::save() {
    // Later paths release the guard with cancel(), succeeded() or failed(); the exception is a
    // page destroyed during the send, whose guard went with it.
    if (!saving_.tryBegin()) {
        co_return;
    }
    // The page may be destroyed while send() is awaited. The root is looked up now, while the page
    // surely exists, and the overlay function captures the root instead of the page so that it
    // still works afterwards.
    QPointer<EmPlaceForm> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    const auto overlay = [root](bool shown) {
        if (!root) {
            return;
        }
        if (shown) {
            root->loading().show(kSaving);
        } else {
            root->loading().dismiss();
        }
    };
    if (look_.overlayFromStart) {
        overlay(true);
    }
    if (!form_.validateAndReveal()) {
        // Frees the guard so that the user can press save again after correcting the fields.
        saving_.cancel();
        overlay(true);
        // After the frame that shows the fields' messages. The root is the timer's context: the
        // overlay must come down even when the page is gone by then.
        if (root) {
            QTimer::singleShot(0, root, [root, self, overlay] {
                if (self) {
                    CCNotifiers(self).showErrorMessage(kValidationToast);
                }
                overlay(false);
            });
        }
        co_return;
    }
    if (look_.overlayWhileSending) {
        overlay(true);
    }
    const BaseResult result = co_await send();
    // With the page gone no member may be touched, so the result is dropped and only the overlay
    // is taken down.
    if (!self) {
        overlay(false);
        co_return;
    }
    if (result.status == 1) {
        saving_.succeeded();
        // The hook and the toast text come before leaveTo(), since leaving may destroy the page;
        // the toast is then shown on the root for the same reason.
        beforeLeaving();
        const QString text = savedText();
        leaveTo(savedPage());
        if (root) {
            CCNotifiers(root).showSuccessMessage(text);
        }
        overlay(false);
        co_return;
    }
    // The result and the overlay function are captured by value, so the callback doesn't depend on
    // this coroutine's frame.
    saving_.failed([this, result, overlay] {
        // Status 0 shows the reply's own message; a status other than 0 or 1 gets the general
        // text.
        if (result.status == 0) {
            if (result.message.contains(look_.duplicateReply)) {
                // Set before revalidate(), because a name rule that ends in rejectedMessage()
                // compares the text with this value.
                rejectedName_ = nameText();
                form_.revalidate();
            }
            CCNotifiers(this).showErrorMessage(result.message);
        } else {
            CCNotifiers(this).showErrorMessage(kOtherFailure);
        }
        overlay(false);
    });
}

} // namespace qv
