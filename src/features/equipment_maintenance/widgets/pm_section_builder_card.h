#pragma once

#include "features/equipment_maintenance/model/em_pm_section_model.h"

#include <QFrame>
#include <QIcon>
#include <QList>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace qv {

class PlainLabel;
class PmBlockTile;
class ReorderableColumn;

// The card in which a procedure is composed of blocks: one tile per block with its kind's editors
// and preview, the eight add buttons in the rows "Content" and "Data Capture", and the count in the
// header bar. The card copies `sections` once, when it is made, and after every add, move, removal
// and edit (each keystroke) hands its whole list to onChanged. A new block gets the count + 1 as its
// sequence, an edited block its position + 1, and a move or a removal renumbers all 1..n. It checks
// nothing and refuses nothing.
class PmSectionBuilderCard : public QFrame {
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QList<EmPMSectionModel>&)>;

    PmSectionBuilderCard(QList<EmPMSectionModel> sections, OnChanged onChanged, const QString& title,
                         const QIcon& icon, QWidget* parent = nullptr);
    ~PmSectionBuilderCard() override;

    const QList<EmPMSectionModel>& sections() const { return _sections; }
    QList<PmBlockTile*> tiles() const { return tiles_; }

    void _add(const QString& type);
    // As a drag ends: the new position counts in the list before the block is taken out.
    void _reorder(int oldIndex, int newIndex);
    ReorderableColumn* column() const { return column_; }
    void _remove(int index);

private:
    void onMoved(int from, int gap);
    void _update(int index, const EmPMSectionModel& section);
    void _reindex();
    PmBlockTile* makeTile(int index);
    void refresh();
    void notify();

    QList<EmPMSectionModel> _sections;
    OnChanged onChanged_;
    QList<PmBlockTile*> tiles_;
    QLabel* count_;
    PlainLabel* hint_;
    ReorderableColumn* column_;
};

} // namespace qv
