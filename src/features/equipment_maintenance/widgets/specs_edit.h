#pragma once

#include "features/equipment_maintenance/model/em_electrical_specs_model.h"
#include "features/equipment_maintenance/model/em_mechanical_specs_model.h"
#include "features/equipment_maintenance/widgets/em_form_glyphs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace qv {

class ReorderableColumn;

// One input of a specs dialog, in dialog order.
struct SpecField {
    enum class Kind { whole, decimal, text, toggle };
    Kind kind = Kind::text;
    QString name;    // the editor's object name: the row's JSON key
    QString label;   // the dialog's label
    QString invalid; // shown under a number that does not read
    EmFormGlyph icon = EmFormGlyph::numbers;
};

// One line of a row's card: "label: value".
struct SpecLine {
    QString label;
    QString value;
};

// The electrical or mechanical specs rows of one equipment as cards: an add button while there are none, a dialog to
// add or edit a row (checked only on Save), a delete after a confirmation and drag to reorder. After
// every change the typed editor hands its whole list to its host. The editor never calls the back end.
class SpecsEditBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelWidth = 140;
    static constexpr int kDialogWidth = 560;
    static constexpr int kWideDialogFrom = 800;

    QPushButton* addButton() const { return add_; }
    ReorderableColumn* column() const { return column_; }
    // The dialog of an add (no index) or of an edit of the row at `index`; one at a time.
    void showDialog(std::optional<int> index = std::nullopt);

protected:
    // `noun`: "Electrical" or "Mechanical", which names the button, the dialog and the question.
    SpecsEditBase(QString noun, QList<SpecField> fields, QWidget* parent);

    virtual int rowCount() const = 0;
    // The dialog texts of the row, in field order (a toggle as "1" or "0").
    virtual QStringList rowTexts(int index) const = 0;
    virtual QList<SpecLine> rowLines(int index) const = 0;
    // Writes checked dialog texts into the row at `index`, or appends a new row; throws when they do
    // not read.
    virtual void applyRow(std::optional<int> index, const QStringList& texts) = 0;
    virtual void removeRow(int index) = 0;
    virtual void moveRow(int from, int to) = 0;
    virtual void report() = 0;

    // Rebuilds the cards and the add button from the rows.
    void redraw();

private:
    QWidget* buildCard(int index);
    void askDelete(QWidget* card);
    void onDialogSave(QWidget* frame, std::optional<int> index);

    QString noun_;
    QList<SpecField> fields_;
    QPushButton* add_;
    ReorderableColumn* column_;
    QPointer<QWidget> dialog_;
};

template <class Row> struct SpecRows;

// The editor of one row type. `equipmentId` goes into every row made here; `onChanged` gets the whole
// list after a saved dialog, a confirmed delete and a finished drag.
template <class Row> class SpecsEdit final : public SpecsEditBase {
public:
    using OnChanged = std::function<void(const QList<Row>&)>;

    SpecsEdit(qint64 equipmentId, QList<Row> specs, OnChanged onChanged, QWidget* parent = nullptr);

    const QList<Row>& specs() const { return rows_; }

protected:
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QStringList rowTexts(int index) const override;
    QList<SpecLine> rowLines(int index) const override;
    void applyRow(std::optional<int> index, const QStringList& texts) override;
    void removeRow(int index) override { rows_.removeAt(index); }
    void moveRow(int from, int to) override { rows_.move(from, to); }
    void report() override {
        if (onChanged_) {
            onChanged_(rows_);
        }
    }

private:
    qint64 equipmentId_;
    QList<Row> rows_;
    OnChanged onChanged_;
};

extern template class SpecsEdit<EmElectricalSpecsModel>;
extern template class SpecsEdit<EmMechanicalSpecsModel>;

using ElectricalSpecsEdit = SpecsEdit<EmElectricalSpecsModel>;
using MechanicalSpecsEdit = SpecsEdit<EmMechanicalSpecsModel>;

} // namespace qv
