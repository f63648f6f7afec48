/*
 * Builds the parts of a settings panel: a scrolling column, cards with a header that stack in it,
 * wrapped notes, and the icon and text of an empty panel. settingsScrollingPanel() returns the
 * column that addSettingsCard() appends to, and a caller puts its rows into the column of the card
 * it gets back. Both functions that fill a panel install a layout on it, so a panel takes one of
 * them, once.
 */
#include "features/system_settings/widgets/settings_panel.h"

#include "features/system_settings/widgets/settings_section_header.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/tinted_svg.h"
#include "widgets/theme/follow_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

QVBoxLayout* settingsScrollingPanel(QWidget* panel) {
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so wrapped texts reflow instead of keeping the
    // width of their size hint.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(0);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return column;
}

SettingsCard addSettingsCard(QVBoxLayout* panelColumn, const QString& section, QWidget* headerControl) {
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the heading all spare width, which pushes the control to the right
    // end.
    headerRow->addWidget(new SettingsSectionHeader(section), 1, Qt::AlignBottom);
    if (headerControl) {
        headerRow->addWidget(headerControl, 0, Qt::AlignBottom);
    }
    // The header and the card are made without a parent; the column's widget takes ownership when
    // they are added.
    panelColumn->addWidget(header);
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("settingsCard"));
    // A child widget does not paint its Window colour unless it fills its background.
    card->setAutoFillBackground(true);
    followThemeColor(card, QPalette::Window, [](const AppTheme& theme) { return theme.card.color; });
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(0, 4, 0, 4);
    inner->setSpacing(0);
    panelColumn->addWidget(card);
    return {header, card, inner};
}

QWidget* settingsNote(const QString& text) {
    auto* note = new PlainLabel(text);
    note->setWordWrap(true);
    note->setPadding({16, 10, 16, 6});
    followThemeColor(note, QPalette::WindowText, [](const AppTheme& theme) { return theme.colors.onSurfaceVariant; });
    return note;
}

void fillEmptySettingsPanel(QWidget* panel, const QByteArray& glyph, const QString& text) {
    auto* column = new QVBoxLayout(panel);
    column->addStretch(1);
    auto* icon = new QLabel(panel);
    icon->setAlignment(Qt::AlignCenter);
    // The colour is drawn into the pixmap, so a palette change would not reach it; the icon has to
    // be drawn again.
    followTheme(icon, [icon, glyph] {
        icon->setPixmap(strokedGlyph(glyph, 48, AppTheme::current().colors.outlineVariant, icon->devicePixelRatioF()));
    });
    auto* label = new QLabel(text, panel);
    label->setObjectName(QStringLiteral("emptyPanelText"));
    label->setAlignment(Qt::AlignCenter);
    followThemeColor(label, QPalette::WindowText, [](const AppTheme& theme) { return theme.colors.onSurfaceVariant; });
    column->addWidget(icon);
    column->addWidget(label);
    column->addStretch(1);
}

} // namespace qv
