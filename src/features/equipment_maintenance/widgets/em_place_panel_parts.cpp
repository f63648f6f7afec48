/*
 * Builds the pieces of a place panel and reads their contents back. Most builders return a widget
 * without a parent, which the caller must place in a layout or otherwise own; the gallery is
 * instead added straight to the column passed in. The readers ask the widgets themselves for
 * labels, lines and titles, so no second copy has to be kept in step.
 */
#include "features/equipment_maintenance/widgets/em_place_panel_parts.h"

#include "core/models/em_image_model.h"
#include "widgets/images/qv_photo_gallery.h"
#include "widgets/layout/flow_layout.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/follow_theme.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

ActionBtn* emPlaceLeaveButton(bool embedded, const std::function<void()>& onClose, std::function<void()> onBack) {
    // Close needs both conditions: an embedded panel whose onClose is empty gets Back instead, so
    // the button has an action to run.
    if (embedded && onClose) {
        return new ActionBtn(EmGlyph::clear, QStringLiteral("Close"), onClose);
    }
    return new ActionBtn(EmGlyph::arrowBack, QStringLiteral("Back"), std::move(onBack));
}

QWidget* emPlaceActionBar(const QList<ActionBtn*>& buttons) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("emPlaceActionBar"));
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* buttonsBox = new QWidget(bar);
    buttonsBox->setObjectName(QStringLiteral("emPlaceActionButtons"));
    // A plain child widget does not paint its palette's Window colour unless auto-fill is on, so
    // the tint depends on this.
    buttonsBox->setAutoFillBackground(true);
    followThemeColor(buttonsBox, QPalette::Window, [](const AppTheme& t) {
        // A theme without a valid primaryContainer is tinted with primary instead.
        const QColor tint = t.colors.primaryContainer.isValid() ? t.colors.primaryContainer : t.colors.primary;
        return blendOver(t.colors.surface, withAlpha(tint, 0.15));
    });
    auto* flow = new FlowLayout(buttonsBox, 8);
    flow->setContentsMargins(12, 8, 12, 8);
    // The object name is derived from the label, so rewording a button also changes the name it is
    // found by.
    for (ActionBtn* button : buttons) {
        // "emPlaceWorkOrder" and the like, for finding them.
        button->setObjectName(QStringLiteral("emPlace") + button->text().remove(QLatin1Char(' ')));
        flow->addWidget(button);
    }
    column->addWidget(buttonsBox);
    auto* hairline = new QWidget(bar);
    hairline->setObjectName(QStringLiteral("emPlaceActionHairline"));
    hairline->setFixedHeight(1);
    hairline->setAutoFillBackground(true);
    followThemeColor(hairline, QPalette::Window, [](const AppTheme& t) { return t.colors.outlineVariant; });
    column->addWidget(hairline);
    return bar;
}

QScrollArea* emPlaceBodyScroll(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("emPlaceBodyScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width; with the horizontal bar off, anything with a
    // larger minimum width is cut off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

QWidget* emPlaceGallery(QVBoxLayout* column, const QList<EMImageModel>& images) {
    // Returns before the spacing is added, so a place without images leaves no gap above its
    // details.
    if (images.isEmpty()) {
        return nullptr;
    }
    auto* gallery = new QvPhotoGallery(images);
    gallery->setObjectName(QStringLiteral("emPlaceGallery"));
    column->addWidget(gallery, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    return gallery;
}

DetailsCard* emPlaceDetailsCard(const QList<EmDetailLine>& lines) {
    auto* card = new DetailsCard;
    for (const EmDetailLine& line : lines) {
        card->addRow(new DetailRow(line.label, line.value));
    }
    return card;
}

QList<EmDetailLine> emPlaceCardLines(const QWidget* card) {
    QList<EmDetailLine> lines;
    // The cast gives null for a null card or another widget type, so a panel not yet built yields
    // an empty list.
    if (const auto* details = qobject_cast<const DetailsCard*>(card)) {
        for (const DetailRow* row : details->shownRows()) {
            lines << EmDetailLine{row->label(), row->value()};
        }
    }
    return lines;
}

QStringList emActionLabels(const QList<ActionBtn*>& buttons) {
    QStringList labels;
    for (const ActionBtn* button : buttons) {
        labels << button->text();
    }
    return labels;
}

ActionBtn* emActionButton(const QList<ActionBtn*>& buttons, const QString& label) {
    // The match is exact and case-sensitive, and the first one wins; nullptr also covers a button
    // left out for lack of rights.
    for (ActionBtn* button : buttons) {
        if (button->text() == label) {
            return button;
        }
    }
    return nullptr;
}

QStringList emSectionTitles(const QWidget* root) {
    QStringList titles;
    // The search is recursive, so headers nested inside later sections count too; their order
    // follows the object tree, not screen positions.
    for (const SectionHeader* header : root->findChildren<SectionHeader*>()) {
        titles << header->title();
    }
    return titles;
}

QString emPlaceDeleteQuestion(const QString& name) {
    // Joined rather than filled in with arg(), so a name containing "%1" is shown unchanged.
    return QStringLiteral("Are you sure you want to delete \"") + name + QStringLiteral("\"? This cannot be undone.");
}

} // namespace qv
