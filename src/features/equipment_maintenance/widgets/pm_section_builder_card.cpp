/*
 * Edits an ordered list of blocks through one tile per block. _sections, tiles_ and the tiles in
 * column_ run in parallel: index i means the same block in all three, and an operation that adds,
 * moves or removes must treat them alike. Such an operation changes the lists, renumbers where
 * positions shift, calls refresh to give the tiles their new indexes, and last calls notify, so
 * the callback sees a finished list. Edits inside a tile take the shorter path through _update.
 */
#include "features/equipment_maintenance/widgets/pm_section_builder_card.h"

#include "features/equipment_maintenance/widgets/pm_block_tile.h"
#include "features/equipment_maintenance/widgets/em_card_header.h"
#include "widgets/layout/flow_layout.h"
#include "widgets/elements/plain_label.h"
#include "widgets/lists/reorderable_column.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/theme_kind.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {


PmSectionBuilderCard::PmSectionBuilderCard(QList<EmPMSectionModel> sections, OnChanged onChanged,
                                           const QString& title, const QIcon& icon, QWidget* parent)
    : QFrame(parent)
    , _sections(std::move(sections))
    , onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("pmSectionBuilderCard"));
    setThemeKind(this, ThemeKind::card);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("builderCount"));
    count_->setFont(AppFonts::font(Typeface::nunitoSans, 12, 600));
    outer->addWidget(new EmCardHeader(
        QStringLiteral("builderHeader"), [icon](const QColor&, qreal) { return icon.pixmap(20, 20); }, title, count_,
        emEditorCardHeaderLook(), this));

    auto* body = new QWidget(this);
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(16, 12, 16, 16);
    content->setSpacing(10);
    hint_ = new PlainLabel(
        QStringLiteral("No sections added yet. Use the buttons below to build your maintenance procedure."), body);
    hint_->setObjectName(QStringLiteral("builderEmptyHint"));
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    hint_->setPadding({0, 16, 0, 16});
    content->addWidget(hint_);
    column_ = new ReorderableColumn(body);
    column_->setObjectName(QStringLiteral("builderTiles"));
    column_->setSpacing(10);
    content->addWidget(column_);
    // The tiles for the given blocks are added without a report; the callback first runs on a
    // user's change.
    for (int i = 0; i < _sections.size(); ++i) {
        PmBlockTile* tile = makeTile(i);
        column_->addTile(tile, tile->dragHandle());
    }
    connect(column_, &ReorderableColumn::moved, this, &PmSectionBuilderCard::onMoved);
    for (const char* row : {"Content", "Data Capture"}) {
        auto* caption = new PlainLabel(QString::fromLatin1(row), body);
        caption->setObjectName(QStringLiteral("builderCaption"));
        caption->setFont(AppFonts::font(Typeface::nunitoSans, 12, 700));
        content->addWidget(caption);
        auto* buttons = new QWidget(body);
        auto* wrap = new FlowLayout(buttons);
        for (const PmBlockKind& kind : kPmBlockKinds) {
            // Compares the characters, since equal literals need not share an address. A kind
            // whose row is neither of the two captions gets no button.
            if (qstrcmp(kind.row, row) != 0) {
                continue;
            }
            auto* add = new QPushButton(QString::fromLatin1(kind.addLabel), buttons);
            add->setObjectName(QStringLiteral("builderAdd_") + QString::fromLatin1(kind.type));
            setThemeKind(add, ThemeKind::elevatedButton);
            // The click handler needs its own copy of the type, as it runs long after the loop.
            const QString type = QString::fromLatin1(kind.type);
            connect(add, &QPushButton::clicked, this, [this, type] { _add(type); });
            wrap->addWidget(add);
        }
        content->addWidget(buttons);
    }
    outer->addWidget(body);
    refresh();
}

PmSectionBuilderCard::~PmSectionBuilderCard() = default;

PmBlockTile* PmSectionBuilderCard::makeTile(int index) {
    auto* tile = new PmBlockTile(_sections[index], index, this);
    // The callbacks ask the tile for its index when they run instead of capturing it here, because
    // adding, moving and removing shift positions. This works only as long as refresh follows each
    // such change.
    tile->onChanged = [this, tile](const EmPMSectionModel& section) { _update(tile->index(), section); };
    tile->onRemove = [this, tile] { _remove(tile->index()); };
    tiles_.insert(index, tile);
    return tile;
}

void PmSectionBuilderCard::_add(const QString& type) {
    // The sequence counts from 1, so with two blocks present the new one gets 3. The block must be
    // in the list before makeTile reads it.
    _sections.append(EmPMSectionModel::ofType(type, _sections.size() + 1));
    PmBlockTile* tile = makeTile(int(_sections.size()) - 1);
    column_->addTile(tile, tile->dragHandle());
    refresh();
    notify();
}

void PmSectionBuilderCard::_reorder(int oldIndex, int newIndex) {
    column_->move(oldIndex, newIndex); // reports moved, which orders the blocks
}

void PmSectionBuilderCard::onMoved(int from, int gap) {
    // The signal gives the gap where the tile was dropped, which is not yet a list index. When no
    // target index results, the order stays as it is and nothing is reported.
    const std::optional<int> to = reorderedIndex(from, gap, int(_sections.size()));
    if (!to) {
        return;
    }
    // Both lists make the same move, so the tiles keep their widgets and whatever is typed in
    // them.
    _sections.move(from, *to);
    tiles_.move(from, *to);
    _reindex();
    refresh();
    notify();
}

void PmSectionBuilderCard::_remove(int index) {
    if (index < 0 || index >= _sections.size()) {
        return;
    }
    // The same index is removed from both lists and then from the column. Leaving one out would
    // make later callbacks act on the wrong block.
    _sections.removeAt(index);
    tiles_.removeAt(index);
    // The remove button that asked is inside the tile: it goes once the click is over.
    column_->takeTile(index)->deleteLater();
    _reindex();
    refresh();
    notify();
}

void PmSectionBuilderCard::_update(int index, const EmPMSectionModel& section) {
    if (index < 0 || index >= _sections.size()) {
        return;
    }
    // The sequence is set from the position, whatever number the tile's section carried. Count and
    // order are unchanged, so no refresh is needed and the tile being edited is not touched.
    _sections[index] = section.copyWith({.sequence = index + 1});
    notify();
}

void PmSectionBuilderCard::_reindex() {
    for (int i = 0; i < _sections.size(); ++i) {
        // Closes the holes after a move or removal: when the first of three blocks goes, sequences
        // 2 and 3 become 1 and 2.
        _sections[i] = _sections[i].copyWith({.sequence = i + 1});
    }
}

void PmSectionBuilderCard::refresh() {
    const qsizetype n = _sections.size();
    count_->setText(QString::number(n) + QStringLiteral(" block") + (n == 1 ? QString() : QStringLiteral("s")));
    hint_->setVisible(n == 0);
    // These indexes are what the tile callbacks pass to _update and _remove, so this loop is
    // needed for correct edits as well as for display.
    for (int i = 0; i < tiles_.size(); ++i) {
        tiles_[i]->setIndex(i);
    }
}

void PmSectionBuilderCard::notify() {
    if (onChanged_) {
        // Passes the whole list, so the receiver can replace its copy without tracking single
        // changes.
        onChanged_(_sections);
    }
}

} // namespace qv
