#pragma once

#include "features/equipment_maintenance/model/em_pm_section_model.h"
#include "features/equipment_maintenance/widgets/pm_section_icons.h"
#include "features/equipment_maintenance/widgets/pm_section_picture.h"
#include "widgets/theme/app_color_scheme.h"

#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace qv {

class PmImageViewerPopup;

// What a procedure block draws at a width: texts, icons, boxes and rules in the block's own
// coordinates, top to bottom. Worked out again at every paint from the block's content.
struct PmSectionScene {
    enum class Kind { Text, Icon, Box, Rule };
    struct Item {
        Kind kind = Kind::Text;
        QRectF rect;
        QString text;
        QFont font;
        QColor color;  // of a text, an icon or a rule; the fill of a box
        QColor border; // of a box; invalid for none
        qreal borderWidth = 0;
        qreal radius = 0;
        QColor accent;        // a box's bar of 3 along its left edge; invalid for none
        qreal lineHeight = 0; // a wrapped text's line pitch; 0 for the font's own
        bool oneLine = false; // a text kept to one line, cut with an ellipsis and centred
        PmIcon icon{};
    };
    QList<Item> items;
    qreal height = 0;
    QRectF picture; // where an image block's picture is drawn; empty for none

    QStringList texts() const;
    // The first text item holding exactly the text, or null.
    const Item* find(const QString& text) const;
    const Item* firstOf(Kind kind) const;
};

// One procedure block shown read-only by its kind (an unknown kind shows nothing, with no size). Its
// content is read leniently at every paint; an image block's picture is decoded once per value and a
// double click on it opens the viewer. As a builder preview it shows the trimmed callout message or a
// hint, hides an empty measurement or number field and shows "value" faint in the reading box.
class PmSectionRender : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBrokenHeight = 160;
    static constexpr int kMaxPictureHeight = 480;
    // The width of the size hint; layouts ask the height for the width they give.
    static constexpr int kHintWidth = 320;
    static inline const QString kZoomHint = QStringLiteral("Double-tap to zoom");
    static inline const QString kCalloutHint = QStringLiteral("Preview — enter a message above");

    explicit PmSectionRender(EmPMSectionModel section, QWidget* parent = nullptr);
    ~PmSectionRender() override;

    const EmPMSectionModel& section() const { return section_; }
    void setSection(EmPMSectionModel section);
    void setPreview(bool preview);

    PmSectionScene scene(qreal width) const;
    const PmSectionPicture& picture() const { return picture_; }

    // The image viewer while it is open.
    PmImageViewerPopup* viewer() const;
    void openViewer();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The block, its look or the theme changed: heights are worked out anew.
    void contentChanged();

    struct HeightFor {
        int width = -1;
        int height = 0;
    };
    mutable HeightFor heightFor_;
    EmPMSectionModel section_;
    PmSectionPicture picture_;
    bool preview_ = false;
    QPointer<PmImageViewerPopup> viewer_;
};

} // namespace qv
