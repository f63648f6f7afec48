/*
 * Presents a choice whose entries arrive asynchronously, stacking a combo box, a progress bar and
 * an error label of which setEntries shows one at a time. The current ID is held apart from the
 * combo box's rows, so it can be set before its entry has loaded and it survives each refill. User
 * picks go out through the chosen signal; selections made by code do not emit it.
 */
#include "features/equipment_maintenance/widgets/em_dropdown.h"

#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

void EmComboBox::showPopup() {
    // The base call comes first because it places the popup, whose geometry is then read and
    // corrected.
    QComboBox::showPopup();
    QWidget* popup = view()->parentWidget();
    const QWidget* frame = window();
    if (!popup || !frame) {
        return;
    }
    const QRect inside(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    QRect placed = popup->geometry();
    placed.setWidth(std::min(placed.width(), inside.width()));
    placed.setHeight(std::min(placed.height(), inside.height()));
    // Far edges are corrected before near ones. With a window spanning 0 to 799, a popup 200 wide
    // at 700 ends at 899 and is moved back to start at 600.
    if (placed.right() > inside.right()) {
        placed.moveRight(inside.right());
    }
    if (placed.left() < inside.left()) {
        placed.moveLeft(inside.left());
    }
    if (placed.bottom() > inside.bottom()) {
        placed.moveBottom(inside.bottom());
    }
    if (placed.top() < inside.top()) {
        placed.moveTop(inside.top());
    }
    popup->setGeometry(placed);
}

void EmComboBox::keyPressEvent(QKeyEvent* event) {
    // Ignoring printable keys keeps the base class from starting its search by typed text. Space
    // is printable too, but is let through to open the list.
    if (!event->text().isEmpty() && event->text().at(0).isPrint() && event->key() != Qt::Key_Space) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

EmDropdown::EmDropdown(const QString& name, const QString& firstEntry, QWidget* parent)
    : QWidget(parent)
    , first_(firstEntry)
    , combo_(new EmComboBox(this))
    , progress_(new QProgressBar(this))
    , error_(new PlainLabel(this)) {
    setObjectName(name);
    combo_->setObjectName(name + QStringLiteral("Combo"));
    emFitInputHeight(combo_);
    progress_->setObjectName(name + QStringLiteral("Progress"));
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    error_->setObjectName(name + QStringLiteral("LoadError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().colors.error.name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combo_);
    layout->addWidget(progress_);
    layout->addWidget(error_);
    combo_->addItem(first_, QStringLiteral("0"));
    progress_->hide();
    error_->hide();
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        QString id = combo_->itemData(index).toString();
        if (id.isEmpty()) {
            id = QStringLiteral("0");
        }
        currentId_ = id;
        emit chosen(id);
    });
}

void EmDropdown::setEntries(const AsyncValue<QList<DropdownItemModel>>& entries) {
    const bool loading = entries.isLoading();
    const bool failed = !loading && entries.hasError();
    progress_->setVisible(loading);
    error_->setVisible(failed);
    combo_->setVisible(!loading && !failed);
    if (failed) {
        error_->setText(QStringLiteral("Error: ") + entries.error());
        return;
    }
    if (loading) {
        return;
    }
    // Clearing drops the combo box's selection but not currentId_, from which select() restores
    // it.
    combo_->clear();
    combo_->addItem(first_, QStringLiteral("0"));
    for (const DropdownItemModel& item : entries.hasValue() ? entries.value() : QList<DropdownItemModel>{}) {
        combo_->addItem(item.text, item.id);
    }
    select();
}

void EmDropdown::setCurrentId(const QString& id) {
    currentId_ = id;
    select();
}

void EmDropdown::select() {
    // An unknown ID gives -1 and shows the first entry, while currentId_ keeps the ID for a later
    // refill.
    const int at = combo_->findData(currentId_);
    combo_->setCurrentIndex(at >= 0 ? at : 0);
}

} // namespace qv
