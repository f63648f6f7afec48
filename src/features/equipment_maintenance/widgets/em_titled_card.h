#pragma once

#include "features/equipment_maintenance/widgets/em_glyphs.h"

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace qv {

class EmCardHeader;
class PlainLabel;

// A card of the maintenance forms and detail pages: a header bar with an icon, a title and, at its
// right end, an optional short text (a count, "* Location required"), above the card's own content.
//
//     auto* card = new EmTitledCard(EmGlyph::info, "Schedule Information", {}, 10, this);
//     card->body()->addWidget(row);
class EmTitledCard : public QFrame {
    Q_OBJECT
public:
    // `spacing`: between the widgets of the body.
    EmTitledCard(EmGlyph icon, const QString& title, const QString& trailing = {}, int spacing = 14,
                 QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }
    QString title() const;
    void setTitle(const QString& text);
    QString trailing() const;
    void setTrailing(const QString& text);
    // The header bar on the theme's primary container colour, its icon and title in the colour that
    // reads on it, rather than the light primary tint.
    void setContainerHeader(bool on);
    bool hasContainerHeader() const { return containerHeader_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* trailing_;
    EmCardHeader* header_ = nullptr;
    PlainLabel* title_ = nullptr;
    QVBoxLayout* body_;
    bool containerHeader_ = false;
};

} // namespace qv
