#pragma once

#include "core/models/dropdown_item_model.h"
#include "core/state/async_value.h"

#include <QComboBox>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace qv {

// The maintenance forms' drop-down box: picks by arrows, Enter and Space only (a typed letter does
// not jump to an entry); its list opens as wide as the field, or as its longest entry, and stays
// inside the window.
class EmComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A drop-down of back-end entries behind a first entry with ID "0" ("Select a Location"): a thin
// progress bar while its entries load, "Error: " and the error when they failed. Typing does not
// search; the open list is as wide as the field or its longest entry, within the window. It shows
// as chosen the entry whose ID is the current value, else the first.
class EmDropdown : public QWidget {
    Q_OBJECT
public:
    EmDropdown(const QString& name, const QString& firstEntry, QWidget* parent = nullptr);

    void setEntries(const AsyncValue<QList<DropdownItemModel>>& entries);
    void setCurrentId(const QString& id);
    QString currentId() const { return currentId_; }

    QComboBox* comboBox() const { return combo_; }
    QProgressBar* progress() const { return progress_; }
    QLabel* errorLabel() const { return error_; }

signals:
    // The user chose the entry with this ID.
    void chosen(const QString& id);

private:
    void select();

    QString first_;
    QString currentId_ = QStringLiteral("0");
    QComboBox* combo_;
    QProgressBar* progress_;
    QLabel* error_;
};

} // namespace qv
