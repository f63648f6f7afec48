#pragma once

#include "core/models/base_result.h"
#include "core/models/em_image_model.h"
#include "core/models/image_upload_model.h"
#include "features/equipment_maintenance/providers/em_draft_images.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/em_press_guard.h"
#include "features/home/pages/page_descriptor.h"
#include "widgets/forms/form.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace qv {

class EmImageRows;
class EmTitledCard;
class LabeledField;

// What tells the location and room forms apart, besides their fields and what they send.
struct EmPlaceFormLook {
    QString title;
    QString subtitle;
    EmGlyph detailsGlyph = EmGlyph::location;
    QString detailsTitle;
    QString saveText;
    bool backArrow = true;
    // The location edit's image card: "Images  (" with two blanks, 56 px tiles titled "Image <k>"
    // without a file name, the hint line and a question before a delete.
    bool editImageCard = false;
    // The location forms keep the busy overlay up from the check to the reply; the room add
    // shows it while its insert runs, the room edit not at all.
    bool overlayFromStart = false;
    bool overlayWhileSending = false;
    // The text of a refusal that marks the name field.
    QString duplicateReply;
};

// The body the location and room add and edit pages share: the sub-page bar, a scrolling column at
// most 800 wide with the details card and the images card, the footer with the image count and the
// save button, and the save's steps (the check, one send at a time, the refusal that marks the name).
// The images live in an EmDraftImages: the add pages' auto-disposed holder, or the edit pages' own.
class EmPlaceForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxImages = 3;
    static constexpr int kBodyWidth = 800;
    static inline const QString kValidationToast =
        QStringLiteral("Validation error: Please check your inputs and try again.");
    static inline const QString kOtherFailure = QStringLiteral("An error occurred. Please try again later.");

    // Null when the page has no back arrow.
    QToolButton* backButton() const { return back_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* addImageButton() const;
    EmImageRows* imageRows() const { return rows_; }
    QScrollArea* body() const { return scroll_; }
    const QList<EMImageModel>& images() const { return images_->state().imageList; }
    const QString& rejectedName() const { return rejectedName_; }
    bool isSaving() const { return saving_.isBusy(); }

    // Opens the image page to add an image, or to replace the image with that UUID.
    void openImagePage(const std::optional<QString>& replaceUuid = std::nullopt);
    // What the image page's save hands back, as when the user saved there. A new image past the
    // third is dropped.
    void takeImage(const std::optional<QString>& replaceUuid, const ImageUploadModel& picked);
    void removeImage(qsizetype position);
    // The image at `from` dropped into gap `gap`, counted before the move (see reorderedIndex).
    void moveImage(int from, int gap);

protected:
    EmPlaceForm(EmPlaceFormLook look, PageDescriptor returnPage, QWidget* parent);

    // Lays the page out around the details card's fields; called once by the page's constructor,
    // after it made its fields and chose where its images live.
    void build(const QList<QWidget*>& detailFields, EmDraftImages* images);
    // A one-line field, or `lines` high, checked by `rule` on the text as typed.
    LabeledField* textField(const QString& objectName, const QString& label, const QString& hint, int lines,
                            std::function<QString(const QString&)> rule);
    // The name rule's last step: the message when the text is the name the back end refused.
    QString rejectedMessage(const QString& text, const QString& message) const;

    // Sends the record and hands back the reply's result.
    virtual QCoro::Task<BaseResult> send() = 0;
    // After a successful send: the page to show and the toast then.
    virtual PageDescriptor savedPage() const = 0;
    virtual QString savedText() const = 0;
    // Before the page leaves after a successful send.
    virtual void beforeLeaving() {}
    // The back arrow: shows the page to return to, else the page a save shows.
    virtual void goBack();
    // The name editor's current text, remembered when the back end refuses it.
    virtual QString nameText() const = 0;

    const PageDescriptor& returnPage() const { return returnPage_; }
    Form& form() { return form_; }
    EmDraftImages& imageStore() { return *images_; }
    // Shows the page on the shell.
    void leaveTo(const PageDescriptor& page);
    // Starts the save; a press while one runs does nothing.
    void startSave();

private:
    QWidget* buildDetailsCard(const QList<QWidget*>& fields);
    QWidget* buildImagesCard();
    QWidget* buildFooter();
    void showImages();
    // A new image at the end of the list, while there are fewer than three.
    void appendImage(const EMImageModel& image);
    // The image at `from` now stands at `to`, counted after it was taken out.
    void placeImage(int from, int to);
    QCoro::Task<> save();

    EmPlaceFormLook look_;
    PageDescriptor returnPage_;
    Form form_{Validation::onUserInteraction};
    QString rejectedName_;
    EmPressGuard saving_{this};
    QPointer<EmDraftImages> images_;
    QToolButton* back_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    EmTitledCard* imagesCard_ = nullptr;
    EmImageRows* rows_ = nullptr;
    QLabel* countChip_ = nullptr;
    QPushButton* save_ = nullptr;
};

// The images in Sequence order, ties in their order; the Sequence values stay as they are.
QList<EMImageModel> imagesBySequence(QList<EMImageModel> images);
// Drops the record's thumbnail and each image's from the picture cache, so lists and panels fetch
// them afresh after a save.
void evictThumbnails(const std::optional<QString>& recordThumb, const QList<EMImageModel>& images);

} // namespace qv
