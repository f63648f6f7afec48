#pragma once

#include <QColor>
#include <QImage>

namespace qv {

// The outline icons of the procedure blocks, their editors and the recurrence card.
enum class PmIcon {
    Title, Notes, Checklist, Picture, Announcement, Ruler, NumberedList, HorizontalRule, Block,
    CheckBoxBlank, Info, Note, Caution, Warning, Danger, ZoomIn, BrokenImage, AddPhoto, DragHandle, Close,
    Repeat, Add
};

// The icon at the logical size in the colour, drawn once per size, colour and pixel ratio.
QImage pmIcon(PmIcon icon, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace qv
