#pragma once

#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "widgets/lists/selection_fade.h"
#include "widgets/lists/table_row.h"

#include <QFrame>

namespace qv {

class ElidedLabel;

// A one-line text of a row in the body face, cut with an ellipsis.
ElidedLabel* emRowLabel(int size, int weight, const QColor& color, QWidget* parent);

// An equipment's thumbnail, painted from the picture cache (an absent address is the no-picture case).
class EmThumbnail : public QWidget {
    Q_OBJECT
public:
    explicit EmThumbnail(int radius, QWidget* parent = nullptr);
    void setUrl(const QString& url);
    const QString& url() const { return url_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString url_;
    int radius_;
};

// "LocationName  ·  RoomName"
QString emLocationRoomText(const EmEquipmentModel& equipment);

// A row of the equipment list: picture, name, location and room, chevron. The selected row is tinted
// with a stronger border; the change fades over 150 ms.
class EmEquipmentListTile : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 72;
    static constexpr int kSelectionMs = SelectionFade::kDurationMs;

    explicit EmEquipmentListTile(QWidget* parent = nullptr);
    void bind(const EmEquipmentModel& equipment, bool selected);

    bool isSelected() const { return fade_.isSelected(); }
    QString nameText() const;
    QString placeText() const;
    EmThumbnail* thumbnail() const { return thumb_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmThumbnail* thumb_;
    ElidedLabel* name_;
    ElidedLabel* place_;
    SelectionFade fade_;
};

// A tile of the equipment grid: the picture over its upper part, a divider, the name, the location
// on the left and the room on the right.
class EmEquipmentGridTile : public QFrame {
    Q_OBJECT
public:
    // A tile is as wide as this share of its height.
    static constexpr double kAspect = 0.82;

    explicit EmEquipmentGridTile(QWidget* parent = nullptr);
    void bind(const EmEquipmentModel& equipment);

    QString nameText() const;
    QString locationText() const;
    QString roomText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmThumbnail* picture_;
    ElidedLabel* name_;
    ElidedLabel* location_;
    ElidedLabel* room_;
};

// The columns of the equipment table: picture, "Name", "Brand / Model", "Location · Room", "Serial".
QList<TableColumn> emEquipmentTableColumns();

class EmEquipmentTableRow : public TableRow {
    Q_OBJECT
public:
    static constexpr int kHeight = 52;

    explicit EmEquipmentTableRow(QWidget* parent = nullptr);
    void bind(const EmEquipmentModel& equipment);

    QString nameText() const;
    QString brandText() const; // "" when hidden
    QString modelText() const; // "" when hidden
    QString placeText() const;
    QString serialText() const;
    bool serialIsPlaceholder() const { return serialPlaceholder_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmThumbnail* thumb_;
    ElidedLabel* name_;
    ElidedLabel* brand_;
    ElidedLabel* model_;
    ElidedLabel* place_;
    ElidedLabel* serial_;
    bool serialPlaceholder_ = false;
};

} // namespace qv
