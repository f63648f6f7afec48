#pragma once

#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "widgets/lists/selection_fade.h"
#include "widgets/lists/table_row.h"

#include <QFrame>

class QLabel;

namespace qv {

class ElidedLabel;
class EmThumbnail;

// "3 rooms  ·  12 equipment"
QString emLocationSubtitle(const EmLocationModel& location);
// "Main Plant  ·  4 equipment"
QString emRoomSubtitle(const EmRoomModel& room);

// A row of the location and room lists: a 48 by 48 thumbnail, the name in bold, a subtitle line and a
// chevron. The selected row is tinted, its name and chevron in the primary colour; the change fades.
class EmPlaceListTile : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 72;

    explicit EmPlaceListTile(QWidget* parent = nullptr);
    void bind(qint64 id, const QString& thumbUrl, const QString& name, const QString& subtitle, bool selected);

    bool isSelected() const { return fade_.isSelected(); }
    QString nameText() const;
    QString subtitleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmThumbnail* thumb_;
    ElidedLabel* name_;
    ElidedLabel* subtitle_;
    QLabel* chevron_;
    SelectionFade fade_;
};

// A card of the location and room grids (as wide as 0.82 of its height): the thumbnail over its
// upper part, a divider, the name in bold, and a line of facts, each an icon and a text, then an
// optional smaller text cut with an ellipsis.
class EmPlaceGridTile : public QFrame {
    Q_OBJECT
public:
    static constexpr double kAspect = 0.82;

    struct Fact {
        EmGlyph glyph;
        QString text;
    };

    explicit EmPlaceGridTile(QWidget* parent = nullptr);
    void bind(const QString& thumbUrl, const QString& name, const QList<Fact>& facts, const QString& trailing = {});

    QString nameText() const;
    // The facts' texts and the trailing text, in their order.
    QStringList factTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmThumbnail* picture_;
    ElidedLabel* name_;
    QList<std::pair<EmGlyphIcon*, ElidedLabel*>> facts_;
    ElidedLabel* trailing_;
};

// A line of the location and room tables: a 28 by 28 thumbnail, then text cells, each of a look.
class EmPlaceTableRow : public TableRow {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr int kThumbColumn = 48;
    enum class Look { bold, muted, plain };

    EmPlaceTableRow(QList<Look> cells, QWidget* parent = nullptr);
    void bind(const QString& thumbUrl, const QStringList& texts);

    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmThumbnail* thumb_;
    QList<ElidedLabel*> cells_;
};

// The table columns of a place table: the blank thumbnail column, then (header, share) each.
QList<TableColumn> emPlaceTableColumns(const QList<std::pair<QString, int>>& columns);

// The row kinds of the location and room tables (their cell looks are fixed per list).
class EmLocationTableRow : public EmPlaceTableRow {
    Q_OBJECT
public:
    explicit EmLocationTableRow(QWidget* parent = nullptr);
    void bind(const EmLocationModel& location);
};

class EmRoomTableRow : public EmPlaceTableRow {
    Q_OBJECT
public:
    explicit EmRoomTableRow(QWidget* parent = nullptr);
    void bind(const EmRoomModel& room);
};

} // namespace qv
