#pragma once

#include "core/models/base_result.h"
#include "core/models/image_upload_model.h"
#include "features/equipment_maintenance/model/em_pm_section_model.h"
#include "features/equipment_maintenance/widgets/pm_section_icons.h"

#include <QFrame>
#include <QList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace qv {

class PmSectionRender;
class PmTilePicture;

// What the builder knows of each block kind: its add button, the caption of the button's row, the
// tile's label and icon. Unknown kinds are "Block".
struct PmBlockKind {
    const char* type;
    const char* addLabel;
    const char* row;
    const char* label;
    PmIcon icon;
};
inline constexpr PmBlockKind kPmBlockKinds[] = {
    {"header", "+ Header", "Content", "Header", PmIcon::Title},
    {"text", "+ Text", "Content", "Text", PmIcon::Notes},
    {"checklist", "+ Checklist", "Content", "Checklist", PmIcon::Checklist},
    {"image", "+ Image", "Content", "Image", PmIcon::Picture},
    {"callout", "+ Callout", "Content", "Callout", PmIcon::Announcement},
    {"measurement", "+ Measurement", "Data Capture", "Measurement", PmIcon::Ruler},
    {"number_input", "+ Number Field", "Data Capture", "Number Field", PmIcon::NumberedList},
    {"divider", "+ Divider", "Data Capture", "Divider", PmIcon::HorizontalRule},
};
inline constexpr PmBlockKind kPmOtherKind = {"", "", "", "Block", PmIcon::Block};
const PmBlockKind& pmBlockKind(const QString& type);

// One block of the builder card: its kind's icon and label (for callouts the level as a badge), the
// drag handle and the remove button over the kind's editors and live preview. The editors are filled
// from the block once, when the tile is made; every change reports the edited block.
class PmBlockTile : public QFrame {
    Q_OBJECT
public:
    PmBlockTile(EmPMSectionModel section, int index, QWidget* parent = nullptr);
    ~PmBlockTile() override;

    std::function<void(const EmPMSectionModel&)> onChanged;
    std::function<void()> onRemove;

    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    const EmPMSectionModel& section() const { return section_; }
    QWidget* dragHandle() const { return handle_; }

    // Pushes the image page for this block; its save hands the picture to saveImage.
    void openImagePicker();
    // Stores the page's picture in the block (the old one stays when it brings none) with its
    // description, reports the block and answers status 1.
    BaseResult saveImage(const ImageUploadModel& model);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void report(EmPMSectionModel next);
    void notifyContent(const QString& content);
    QWidget* buildHeader();
    void buildEditor(QVBoxLayout* column);
    void buildChecklist(QVBoxLayout* column);
    void addChecklistRow(const QString& text);
    void removeChecklistRow(QLineEdit* ctrl);
    void syncChecklist();
    void buildCallout(QVBoxLayout* column);
    void syncCallout();
    void updateBadge();
    void buildMeasurement(QVBoxLayout* column);
    void syncMeasurement();
    void buildNumberInput(QVBoxLayout* column);
    void syncNumberInput();
    void buildImage(QVBoxLayout* column);
    void showImage();
    // The preview shows what the editors hold, written as the block would be.
    void refreshPreview(const QString& content);

    EmPMSectionModel section_;
    int index_;
    QWidget* handle_ = nullptr;
    QToolButton* remove_ = nullptr;
    QLabel* badge_ = nullptr;
    PmSectionRender* preview_ = nullptr;

    QLineEdit* _contentCtrl = nullptr;
    QPlainTextEdit* _textCtrl = nullptr;
    QLineEdit* _imgDescCtrl = nullptr;
    QList<QLineEdit*> _checklistCtrls;
    QVBoxLayout* checklistRows_ = nullptr;
    QPlainTextEdit* _calloutTextCtrl = nullptr;
    QComboBox* calloutLevelBox_ = nullptr;
    QString _calloutLevel = QStringLiteral("info");
    QLineEdit *_measureLabelCtrl = nullptr, *_measureExpectedCtrl = nullptr, *_measureUnitCtrl = nullptr,
              *_measureNoteCtrl = nullptr;
    QLineEdit *_numLabelCtrl = nullptr, *_numUnitCtrl = nullptr, *_numMinCtrl = nullptr, *_numMaxCtrl = nullptr;
    QPushButton* addImage_ = nullptr;
    QWidget* imageShown_ = nullptr;
    PmTilePicture* picture_ = nullptr;
};

} // namespace qv
