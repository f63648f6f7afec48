#pragma once

#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"

#include <QList>
#include <QString>
#include <functional>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace qv {

struct EMImageModel;
class EmRecordOpener;

// What the location and room panels share: the tinted action bar whose buttons wrap, the scrolling
// body, the gallery and the details card.

// The first button of the bar: "Close" running onClose when hosted beside a list with a close
// action, else "Back" running onBack.
ActionBtn* emPlaceLeaveButton(bool embedded, const std::function<void()>& onClose, std::function<void()> onBack);
// The bar: the buttons left to right, wrapping 8 px apart, on the tint with a hairline below.
QWidget* emPlaceActionBar(const QList<ActionBtn*>& buttons);
// The body under the bar, scrolling vertically.
QScrollArea* emPlaceBodyScroll(QWidget* content);
// The gallery with its 16 px gap when there are images; nullptr without.
QWidget* emPlaceGallery(QVBoxLayout* column, const QList<EMImageModel>& images);
// A card of rows; rows with an empty value take no space.
DetailsCard* emPlaceDetailsCard(const QList<EmDetailLine>& lines);
QList<EmDetailLine> emPlaceCardLines(const QWidget* card);
// The labels of buttons in order; the button with a label.
QStringList emActionLabels(const QList<ActionBtn*>& buttons);
ActionBtn* emActionButton(const QList<ActionBtn*>& buttons, const QString& label);
// The titles of the section headers under `root`, in order.
QStringList emSectionTitles(const QWidget* root);
// The delete question of a place: `Are you sure you want to delete "<name>"? This cannot be undone.`
QString emPlaceDeleteQuestion(const QString& name);

} // namespace qv
