#pragma once

#include "core/json/json.h"
#include "core/models/api_result.h"
#include "features/equipment_maintenance/model/em_pm_section_model.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qv {

class LabeledField;
class RootWindow;

// What the work-order pages share: the assignment rights, the form parts and the two-column card flow.

inline const QString kWorkOrderManageCode = QStringLiteral("EQM_WORK_ORDER_MANAGE");
inline const QString kWorkOrderAssignAnyCode = QStringLiteral("EQM_WORK_ORDER_ASSIGN_ENABLE");
inline const QString kWorkOrderAssignSelfCode = QStringLiteral("EQM_WORK_ORDER_ASSIGN_TOSELF");

// The edit right of assigning anyone.
bool emWorkOrderCanAssignAny();
// The self-assignment right while the status is "open" (any case), else the right of assigning anyone.
bool emWorkOrderCanAssignSelf(const QString& status);

// A value held as received as the pages show it: a text as it is, a number in its shortest decimal form,
// nothing for null.
QString emJsonText(const ordered_json& value);

// Awaits the work with the window's loading overlay showing the text.
QCoro::Task<BaseResult> emUnderOverlay(QPointer<RootWindow> root, QString text, QCoro::Task<BaseResult> work);

// The blocks in their order, numbered 1..n.
QList<EmPMSectionModel> emNumberedSections(const QList<EmPMSectionModel>& sections);

// A drop-down whose entries are the texts themselves, the current one chosen (the first when it is
// none of them); a closed drop-down without focus lets the wheel scroll the page.
QComboBox* emWorkOrderCombo(const QString& name, const QStringList& entries, const QString& current, QWidget* parent);

// The strip under a work-order form: a text at the left and the save button at the right.
struct EmWorkOrderStrip {
    QWidget* strip = nullptr;
    QLabel* text = nullptr;
    QPushButton* save = nullptr;
};
EmWorkOrderStrip emWorkOrderStrip(const QString& text, const QString& saveText, QWidget* parent);

// Cards in one column below a width, or from it in two: a left column taking the rest of the width
// and a right one of a fixed width, with cards across the whole width under both. The cards are
// moved between the columns, never built again, so what they hold (and the focus) stays.
class EmWorkOrderCardFlow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTwoColumnsFrom = 900;
    static constexpr int kGap = 16;

    struct Cards {
        QList<QWidget*> left;
        QList<QWidget*> right;
        QList<QWidget*> under;
        QList<QWidget*> oneColumn; // the order in one column
    };

    EmWorkOrderCardFlow(int rightWidth, QWidget* parent = nullptr);

    // Takes the cards over; replaces those held before (which are deleted).
    void setCards(Cards cards);
    // Arranges the cards for the width available to them.
    void setAvailableWidth(int width);
    bool isTwoColumns() const { return twoColumns_; }

private:
    void arrange();
    void detach();

    int rightWidth_;
    Cards cards_;
    QVBoxLayout* column_;
    QHBoxLayout* row_;
    QVBoxLayout* left_;
    QVBoxLayout* right_;
    bool twoColumns_ = false;
    bool arranged_ = false;
};

} // namespace qv
